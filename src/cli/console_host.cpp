/*
 * Gives the command line a Host in which messages go to the error stream and a report "viewer"
 * copies the report file to standard output or to the output path. Every message is counted, and
 * the outcome of a copy is kept in reportWritten_ and outputError_ for the caller to read
 * afterwards.
 */
#include "cli/console_host.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <ostream>

#include "app/app_state.h"
#include "base/file_util.h"

namespace wayglow {

std::string ConsoleHost::FormatMessage(const std::string& title, const std::string& text) {
  std::string out = title + ": ";
  // A lone "\r" or "\n" or a "\r\n" pair each becomes one indented break, so title "T" and text
  // "a\r\rb" give "T: a\n  \n  b".
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\n  ";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

MsgResult ConsoleHost::ShowMessage(MsgIcon, const std::string& title, const std::string& text,
                                   MsgButtons buttons) {
  ++messages_;
  err_ << FormatMessage(title, text) << '\n';
  err_.flush();
  // No question is ever asked on the command line: the first button answers.
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    default: return MsgResult::Yes;
  }
}

void ConsoleHost::ShowReportViewer(AppState& state) {
  std::ifstream in(state.ViewerReportPath, std::ios::binary);
  if (!in) {
    outputError_ = "cannot read the report " + state.ViewerReportPath;
    return;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (outputPath_.empty()) {
    // errno is cleared so that a nonzero value after the write belongs to this write and not to an
    // earlier call.
    errno = 0;
    out_.write(data.data(), static_cast<std::streamsize>(data.size()));
    out_.flush();
    if (!out_) {
      outputError_ = "cannot write to standard output";
      if (errno != 0) outputError_ += ": " + std::generic_category().message(errno);
      return;
    }
  } else if (const WriteResult written = WriteOutputFile(outputPath_, data); !written) {
    outputError_ = "cannot write " + outputPath_ + ": " + written.reason;
    return;
  }
  // Reached only after a full write. On any failure the flag stays false and outputError_ holds
  // the reason.
  reportWritten_ = true;
}

}  // namespace wayglow
