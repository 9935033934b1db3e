#pragma once
// What the three luminaire assessment reports share: how a report command
// ended, the I-table being assessed and the message when it cannot be read.
#include <string>

#include "reports/report_file.h"

namespace wayglow {

struct AppState;
class Host;

// How a report command ended; the values are the exit codes of quillon-cli.
enum class ToolStatus {
  Shown = 0,             // the report was written and handed to ShowReport
  ReportFailed = 1,      // the report file could not be written (message shown)
  CheckFailed = 2,       // an entry was refused (message shown); nothing written
  ItableUnreadable = 3,  // the I-table could not be read (message shown); nothing shown
};

// The file the tools read the assessed I-table from: ItablePath (or the design
// job's stored copy of it), or MultiItablePath in multi file mode.
const std::string& AssessedItablePath(const AppState& state);

// The fatal I-table message: the table the report needs could not be read.
void ShowItableUnreadable(std::string_view productTitle, Host& host);

}  // namespace wayglow
