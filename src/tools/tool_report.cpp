/*
 * Chooses which I-table file the report tools assess, and shows a beep with an error message when
 * that table cannot be read.
 */
#include "tools/tool_report.h"

#include "app/app_state.h"
#include "base/host.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_form.h"
#include "reports/report_file.h"

namespace wayglow {

const std::string& AssessedItablePath(const AppState& state) {
  if (state.MultiFileMode) return state.MultiItablePath;
  // Multi file mode comes first; otherwise the job's stored copy, when non-empty, is used in place
  // of ItablePath.
  return state.JobItableFile.empty() ? state.ItablePath : state.JobItableFile;
}

void ShowItableUnreadable(std::string_view productTitle, Host& host) {
  host.Beep();
  host.ShowMessage(MsgIcon::Error, std::string(productTitle), FatalItableText(kPrepareNotCie));
}

}  // namespace wayglow
