/*
 * Tests the LTP table report. RemoveZeros blanks trailing zeros without moving the decimal point.
 * The report written to the work file must match a stored golden copy, and the host then shows it,
 * gathers it into the multi-file results, or reports an error. ReportState gives each report a
 * fixed name and run time, so the golden comparison can be repeated. RecordingHost captures each
 * message and shown report for the checks.
 */
#include "design/ltp_table.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

TEST(RemoveZeros, KeepsLengthAndPointColumn) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Each trailing zero after the point becomes a blank, so "3.50" gives "3.5 " and "10.00" gives
  // "10.  ". The width and the column of the point stay the same, and text with no point is left
  // as it is.
  const Case cases[] = {
      {"         7.00", "         7.  "}, {"        10.00", "        10.  "}, {"         3.50", "         3.5 "},
      {"         0.85", "         0.85"}, {"         0.70", "         0.7 "}, {"       100.00", "       100.  "},
      {"         n/a", "         n/a"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    RemoveZeros(text);
    EXPECT_EQ(text, c.out);
  }
}

AppState ReportState(const TempFolder& folder) {
  AppState state;
  state.CompanyName = "Lumen Works Pty Ltd";
  // A fixed run time keeps the report's run line the same as in the golden file.
  state.FixedRunDate = RunDateTime{2026, 3, 5, 14, 7, 9};
  state.Files.ReportWorkFile = folder / "report.tmp";
  return state;
}

TEST(LtpTable, ReportMatchesGolden) {
  TempFolder folder;
  AppState state = ReportState(folder);
  RecordingHost host;
  ASSERT_TRUE(ShowLtpTable(state, host));
  EXPECT_EQ(ReadBytes(state.Files.ReportWorkFile), ReadBytes(WAYGLOW_FIXTURES "/design/ltp_table.txt"));
  EXPECT_EQ(state.ReportHelpTopic, 32);
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  EXPECT_TRUE(host.Messages.empty());
}

TEST(LtpTable, MenuCommandConfirmsFirst) {
  TempFolder folder;
  AppState state = ReportState(folder);
  RecordingHost host;
  // The menu command shows exactly one confirmation message and still shows one report.
  ASSERT_TRUE(MnuLtpsClick(state, host));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::None);
  EXPECT_EQ(host.Messages[0].Title, "Wayglow");
  EXPECT_EQ(host.Messages[0].Text, "Too confirm this selection is correct  $$$$$$$$$$$$$$$$$$$$$$$");
  EXPECT_EQ(host.ShownReports.size(), 1u);
}

TEST(LtpTable, MultiFileModeGathersInsteadOfShowing) {
  TempFolder folder;
  AppState state = ReportState(folder);
  state.MultiFileMode = true;
  state.MultiResultsPath = folder / "MultiResults.dat";
  RecordingHost host;
  ASSERT_TRUE(ShowLtpTable(state, host));
  EXPECT_TRUE(host.ShownReports.empty());
  // In multi-file mode nothing is shown; the report text becomes the gathered results, ending with
  // a form feed and CRLF.
  EXPECT_EQ(state.MultiResultsText, ReadBytes(state.Files.ReportWorkFile) + "\f\r\n");
}

TEST(LtpTable, UnwritableReportIsToldAndNotShown) {
  AppState state;
  // A folder that does not exist makes writing fail, so the call returns false and shows one error
  // message.
  state.Files.ReportWorkFile = "/nonexistent-folder/report.tmp";
  RecordingHost host;
  EXPECT_FALSE(ShowLtpTable(state, host));
  EXPECT_TRUE(host.ShownReports.empty());
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
}

TEST(LtpTable, LastSpacingTableShownAgain) {
  AppState state;
  state.Files.LastSpacingTableFile = "/tmp/last.tmp";
  RecordingHost host;
  ShowLastSpacingTable(state, host);
  EXPECT_EQ(state.ReportHelpTopic, 31);
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{"/tmp/last.tmp"});
}

}  // namespace
}  // namespace wayglow
