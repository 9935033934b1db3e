#pragma once
// The table of the categories' limiting light technical parameters, as the
// View menu lists it.
#include <string>

namespace wayglow {

struct AppState;
class Host;

// Trims the trailing zeros of a right-aligned "#########0.00" number text in
// place, keeping its length: "7.00" becomes "7.  ", "3.50" becomes "3.5 ".
void RemoveZeros(std::string& text);

// Writes the LTP table report to `path`; false when it cannot be written.
bool WriteLtpTable(const AppState& state, const std::string& path);

// Writes the report to ReportWorkFile and hands it to ShowReport with help
// topic 32. A report that cannot be written is reported to the user and gives
// false.
bool ShowLtpTable(AppState& state, Host& host);

// The menu command: the confirmation box, then ShowLtpTable.
bool MnuLtpsClick(AppState& state, Host& host);

// Shows the last spacing table report again (help topic 31); the viewer shows
// its placeholder when the file is missing.
void ShowLastSpacingTable(AppState& state, Host& host);

}  // namespace wayglow
