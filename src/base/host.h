#pragma once
// The only way out of the core to a person: message boxes, the beep, letting
// window events run, the progress display of long calculations, the report
// viewer and the help viewer. The desktop program shows real windows, the
// command line writes to standard error, tests record what was asked.
#include <string>

namespace wayglow {

struct AppState;

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class Host {
 public:
  virtual ~Host() = default;

  // A modal message box. A line break inside `text` is a single "\r".
  virtual MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                                MsgButtons buttons = MsgButtons::Ok) = 0;
  virtual void Beep() = 0;
  // Lets pending window events run (repaint) between steps of a long calculation.
  virtual void DoEvents() = 0;

  // Progress display of long calculations: a frame with a caption, two labels
  // and a bar from 0 to 100.
  virtual void ProgressBegin(const std::string& caption) = 0;
  virtual void ProgressLabels(const std::string& label1, const std::string& label2) = 0;
  virtual void ProgressValue(int percent) = 0;
  virtual void ProgressEnd() = 0;

  // Shows a closed report file in the report viewer and returns when the viewer
  // is closed. `state.ViewerReportPath` and `state.ReportHelpTopic` are set.
  virtual void ShowReportViewer(AppState& state) = 0;

  // Shows the results of a multi file batch once it has run: by default the
  // gathered reports in the report viewer (`state.ViewerReportPath`); the
  // desktop opens the table of the files' results (state.LastBatchResults).
  virtual void ShowBatchResults(AppState& state) { ShowReportViewer(state); }

  // Starts the help viewer on `helpFile` at `topic` without waiting for it.
  virtual void ShowHelp(const std::string& helpFile, int topic) = 0;
};

// A host that shows nothing and answers every message with OK: for work done
// out of sight (a reading whose warnings are shown elsewhere, benchmarks,
// fuzzing). Others override what they do show.
class SilentHost : public Host {
 public:
  MsgResult ShowMessage(MsgIcon, const std::string&, const std::string&, MsgButtons) override { return MsgResult::Ok; }
  void Beep() override {}
  void DoEvents() override {}
  void ProgressBegin(const std::string&) override {}
  void ProgressLabels(const std::string&, const std::string&) override {}
  void ProgressValue(int) override {}
  void ProgressEnd() override {}
  void ShowReportViewer(AppState&) override {}
  void ShowHelp(const std::string&, int) override {}
};

}  // namespace wayglow
