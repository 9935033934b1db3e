#pragma once
// A Host that shows the progress of a calculation in one particular window
// (the set-up dialog's frame, the busy notice, the start page's processing
// frame) and passes everything else on to the program's own host. Dialogs
// take any Host, so tests can hand them a recording one.
#include "base/host.h"
#include "ui/qt_host.h"

namespace wayglow {

class RoutedProgressHost : public Host {
 public:
  RoutedProgressHost(Host& host, ProgressView& view) : host_(host), view_(view) {}

  MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                        MsgButtons buttons = MsgButtons::Ok) override {
    return host_.ShowMessage(icon, title, text, buttons);
  }
  void Beep() override { host_.Beep(); }
  void DoEvents() override { host_.DoEvents(); }
  void ProgressBegin(const std::string& caption) override { view_.ProgressBegin(caption); }
  void ProgressLabels(const std::string& label1, const std::string& label2) override {
    view_.ProgressLabels(label1, label2);
  }
  void ProgressValue(int percent) override { view_.ProgressValue(percent); }
  void ProgressEnd() override { view_.ProgressEnd(); }
  void ShowReportViewer(AppState& state) override { host_.ShowReportViewer(state); }
  void ShowBatchResults(AppState& state) override { host_.ShowBatchResults(state); }
  void ShowHelp(const std::string& helpFile, int topic) override { host_.ShowHelp(helpFile, topic); }

 private:
  Host& host_;
  ProgressView& view_;
};

}  // namespace wayglow
