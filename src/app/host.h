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

  // Starts the help viewer on `helpFile` at `topic` without waiting for it.
  virtual void ShowHelp(const std::string& helpFile, int topic) = 0;
};

}  // namespace wayglow
