#pragma once
// The Host of the desktop program: real message boxes, the beep, letting
// window events run, the progress display, the report viewer and the help
// viewer.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/host.h"

namespace wayglow {

// Something that shows the progress of a long calculation: the main window's
// processing frame, or the frame of the dialog that started the calculation.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void ProgressBegin(const std::string& caption) = 0;
  virtual void ProgressLabels(const std::string& label1, const std::string& label2) = 0;
  virtual void ProgressValue(int percent) = 0;
  virtual void ProgressEnd() = 0;
};

class QtHost : public Host {
 public:
  QtHost() = default;

  // The window that message boxes and the viewer belong to when no modal
  // dialog is open (the main window).
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  // The program that shows help topics ("quillon --help-topic N FILE"); no
  // help is started while it is empty.
  void SetHelpProgram(const QString& program) { helpProgram_ = program; }
  // Routes progress to `view` (nullptr: nowhere); returns the previous view.
  ProgressView* SetProgressView(ProgressView* view);

  // The window a new modal window should belong to: the open modal dialog,
  // else the main window.
  QWidget* DialogParent() const;

  MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                        MsgButtons buttons = MsgButtons::Ok) override;
  void Beep() override;
  void DoEvents() override;
  void ProgressBegin(const std::string& caption) override;
  void ProgressLabels(const std::string& label1, const std::string& label2) override;
  void ProgressValue(int percent) override;
  void ProgressEnd() override;
  void ShowReportViewer(AppState& state) override;
  void ShowBatchResults(AppState& state) override;
  void ShowHelp(const std::string& helpFile, int topic) override;

 private:
  QPointer<QWidget> mainWindow_;
  QString helpProgram_;
  ProgressView* progress_ = nullptr;
};

// Text of the core ("\r" or "\r\n" for a line break) as the screen shows it.
QString DisplayText(const std::string& text);

}  // namespace wayglow
