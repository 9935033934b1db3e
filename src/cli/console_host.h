#pragma once
// The Host of quillon-cli: message boxes go to standard error as
// "TITLE: TEXT", the report viewer copies the report to the output.
#include <iosfwd>
#include <string>

#include "base/host.h"

namespace wayglow {

class ConsoleHost : public SilentHost {
 public:
  // `output` is a path, or "" for standard output.
  ConsoleHost(std::ostream& err, std::ostream& out, std::string outputPath)
      : err_(err), out_(out), outputPath_(std::move(outputPath)) {}

  MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                        MsgButtons buttons) override;
  void ShowReportViewer(AppState& state) override;

  // True once a report has been written to the output.
  bool ReportWritten() const { return reportWritten_; }
  // The reason when writing the output failed ("" when it did not).
  const std::string& OutputError() const { return outputError_; }
  int MessageCount() const { return messages_; }

  // "TITLE: TEXT" with each "\r" line break starting a new line indented by two blanks.
  static std::string FormatMessage(const std::string& title, const std::string& text);

 private:
  std::ostream& err_;
  std::ostream& out_;
  std::string outputPath_;
  bool reportWritten_ = false;
  std::string outputError_;
  int messages_ = 0;
};

}  // namespace wayglow
