#include "tools/tool_report.h"

#include "app/app_state.h"
#include "app/host.h"
#include "reports/report_file.h"

namespace wayglow {

const std::string& AssessedItablePath(const AppState& state) {
  return state.MultiFileMode ? state.MultiItablePath : state.ItablePath;
}

void WritePathLines(ReportFile& report, const std::string& label, const std::string& path, int indent) {
  const auto [first, rest] = SplitLongPath(path);
  report.Line(label + first);
  if (!rest.empty()) report.Line(std::string(static_cast<size_t>(indent), ' ') + rest);
}

void ShowItableUnreadable(const AppState& state, Host& host) {
  host.Beep();
  host.ShowMessage(MsgIcon::Error, state.ProductTitle,
                   "Fatal Error occurred in processing selected I-Table file.\r\r"
                   "Check that the data in file is in the CIE/SAASTAN Format.");
}

void ShowReportWriteFailure(const AppState& state, Host& host, const std::string& path) {
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, "The report file could not be written:\r" + path);
}

}  // namespace wayglow
