/*
 * Builds the limiting light technical parameters report and hands it to the report viewer.
 * WriteLtpTable opens the file, writes the title block, the fixed heading, one line per listed
 * category read from Category(), then the car park line, the notes and the run footer, and returns
 * whether Close succeeded. ShowLtpTable always writes to the shared report work file and sets the
 * help topic before showing it. RemoveZeros trims the value columns so that all table lines keep
 * the same width.
 */
#include "design/ltp_table.h"

#include <array>

#include "app/app_state.h"
#include "base/host.h"
#include "design/categories.h"
#include "reports/report_file.h"
#include "tools/tool_report.h"

namespace wayglow {

namespace {

constexpr int16_t kLtpTableHelpTopic = 32;
constexpr int16_t kSpacingTableHelpTopic = 31;
// Every body line except a blank one starts with these six blanks.
const std::string kIndent(6, ' ');

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A right-aligned value with its trailing zeros blanked: 12.3 prints as "12.30", which becomes
// "12.3 ".
std::string ValueText(float value) {
  std::string text = FormatRight("#########0.00", value);
  RemoveZeros(text);
  return text;
}

std::string EpvText(float value, const std::string& marker) {
  std::string text = FormatRight("#########0.00", value);
  // A text ending in "0.00", as a zero Epv gives, becomes the n/a text; RemoveZeros then leaves
  // that text alone, since it ends in neither ".00" nor "0".
  if (EndsWith(text, "0.00")) text = "         n/a";
  RemoveZeros(text);
  return text + marker;
}

// The listed categories in their order: the row, its number and suffix in the
// label, and the marker after its Epv.
struct ListedRow {
  int Row;
  const char* Label;
  const char* EpvMarker;
};
// Rows are category row numbers, not list positions, so P3R (15) and P4R (16) can sit after P3 and
// P4; the # and * markers refer to the notes below the table.
constexpr std::array<ListedRow, 7> kListedRows{{
    {1, "     P1   ", "#"},
    {2, "     P2   ", "#"},
    {3, "     P3   ", "*"},
    {15, "     P3R  ", ""},
    {4, "     P4   ", ""},
    {16, "     P4R  ", ""},
    {5, "     P5   ", ""},
}};

// Body lines; an empty entry is a blank line (one blank, no indent).
constexpr std::array<const char*, 10> kHeading{
    "",
    "                Limiting Light Technical Parameters",
    "                ***********************************",
    "",
    "  Lighting       Minimum      Minimum     Maximum      Minimum",
    "  Category       Average       Point     Horizontal     Point",
    "                Horizontal   Horizontal  Illuminance   Vertical",
    "               Illuminance  Illuminance  Uniformity   Illuminance",
    "                  (Eav)        (Eph)        (Up)        (Epv)",
    "",
};

constexpr std::array<const char*, 14> kNotes{
    "",
    " *  The vertical illuminance requirement only applies when Category",
    "    P3 is selected for application to pathways (ie. does not apply",
    "    for Local Area Roads).",
    "",
    " #  P1 and P2 are not for use on Local Area Roads.",
    "",
    "In New Zealand, when luminaires are to be supported on existing",
    "reticulation poles, Category P3R & P4R above may be applied for",
    "Local Roads.",
    "",
    "Refer to Tables 2.1 to 2.9 of AS/NZS 1158.3.1:2005 for full details",
    "on the Categories & Light Technical Paramaters including any special",
    "requirements or limitations not mentioned above.",
};

void WriteBodyLine(ReportFile& report, const std::string& text) {
  // An empty text gives a line with one blank and no indent.
  report.Line(text.empty() ? " " : kIndent + text);
}

}  // namespace

void RemoveZeros(std::string& text) {
  if (EndsWith(text, ".00")) {
    text.replace(text.size() - 3, 3, ".  ");
  } else if (EndsWith(text, "0")) {
    // Only one trailing zero goes: "3.05" is left unchanged, and "12.30" becomes "12.3 ".
    text.back() = ' ';
  }
}

bool WriteLtpTable(const AppState& state, const std::string& path) {
  auto opened = OpenReport(path);
  // A file that cannot be opened gives false before anything is written.
  if (!opened) return false;
  ReportFile& report = *opened;
  WriteTitleBlock(report, state);
  for (const char* line : kHeading) WriteBodyLine(report, line);
  WriteBodyLine(report, " Local Area Roads & Pathways (including Cycleways) - Table 2.6");
  for (const ListedRow& listed : kListedRows) {
    const CategoryRow& row = Category(listed.Row);
    // Label, the Eav, Eph and Up columns, then the Epv column with its marker, all on one indented
    // line.
    report.Line(kIndent + listed.Label + ValueText(row.Eav) + ValueText(row.Eph) + ValueText(row.Up) +
                EpvText(row.Epv, listed.EpvMarker));
  }
  WriteBodyLine(report, "");
  WriteBodyLine(report, " Indoor Car Parks - Refer to AS1680.2.1");
  for (const char* line : kNotes) WriteBodyLine(report, line);
  WriteRunFooter(report, state);
  // A failure on closing is also reported as false.
  return report.Close();
}

bool ShowLtpTable(AppState& state, Host& host) {
  const std::string& path = state.Files.ReportWorkFile;
  // On failure the user is told, and the help topic and the viewer are left untouched.
  if (!WriteLtpTable(state, path)) {
    ShowReportWriteFailure(state, host, path);
    return false;
  }
  state.ReportHelpTopic = kLtpTableHelpTopic;
  return ShowReport(state, host, path);
}

bool MnuLtpsClick(AppState& state, Host& host) {
  host.ShowMessage(MsgIcon::None, state.ProductTitle,
                   "Too confirm this selection is correct  $$$$$$$$$$$$$$$$$$$$$$$");
  return ShowLtpTable(state, host);
}

void ShowLastSpacingTable(AppState& state, Host& host) {
  state.ReportHelpTopic = kSpacingTableHelpTopic;
  // The viewer's result is not used.
  ShowReport(state, host, state.Files.LastSpacingTableFile);
}

}  // namespace wayglow
