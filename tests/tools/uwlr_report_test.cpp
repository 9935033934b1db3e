/*
 * Tests the upward waste light ratio report over a range of upcast angles. Each test writes an
 * I-table into the temporary folder, sets the range start, finish and increment, runs UwlrReport
 * and checks the host's records and the report bytes. Results are cached in a file derived from
 * UwlrResultStem, and later runs on the same file and angles read from it. Further cases cover
 * per-angle failure messages, unreadable tables, partial cache hits, the range form, multi-file
 * mode and a report that cannot be written.
 */
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "support/recording_host.h"
#include "tools/tool_fixtures.h"
#include "tools/uwlr.h"

namespace wayglow::testing {
namespace {

// Light down and a little above the horizontal, stronger towards azimuth 90.
double SomeUpwardLight(float gamma, float azimuth) {
  // Below or at the horizontal the value is 300 + 2a - gamma: gamma 60 at azimuth 45 gives 330.
  // From just above 90 up to 105 it is 40, and above 105 nothing.
  const float a = azimuth >= 270.0f ? azimuth - 360.0f : azimuth;  // -90 .. 90
  if (gamma > 105.0f) return 0.0;
  return gamma <= 90.0f ? 300.0 + 2.0 * a - gamma : 40.0;
}

class UwlrReportTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AppState state = ToolState(folder);
  RecordingHost host;

  // The range is written straight into the state, bypassing UwlrRangeForm and its checks.
  void SetRange(float start, float finish, float increment) {
    state.UwlrRangeStart = start;
    state.UwlrRangeFinish = finish;
    state.UwlrRangeIncrement = increment;
  }
  std::vector<std::string> ReportLines() { return ReadTextLines(state.Files.ReportWorkFile).value(); }
};

TEST_F(UwlrReportTest, ListsTheRatioOverTheRange) {
  state.ItablePath = folder.Write("upward.cie", ItableText(true, SomeUpwardLight));
  SetRange(0, 10, 2.5f);
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(state.ReportHelpTopic, 61);
  ASSERT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  EXPECT_EQ(host.Events.front(), "progress-begin:Calculating, please wait.......");
  EXPECT_EQ(host.Events.back(), "progress-end");
  ExpectGolden(ReadBytes(state.Files.ReportWorkFile), "uwlr_report.txt", state.ItablePath);

  // A second report on the unchanged file is answered from the cache.
  const std::string first = ReadBytes(state.Files.ReportWorkFile);
  const int computed = host.DoEventsCalls;
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  EXPECT_EQ(ReadBytes(state.Files.ReportWorkFile), first);
  // A cached run gives identical bytes, and its only DoEvents call comes from the busy notice.
  EXPECT_EQ(host.DoEventsCalls, computed + 1);  // only the busy notice's repaint
}

TEST_F(UwlrReportTest, AFailingCalculationPrintsZeroAndTheReportCompletes) {
  // 50 characters: the file-name line is split before the 50th.
  state.ItablePath = "/nowhere/" + std::string(33, 'x') + "/abc.cie";
  ASSERT_EQ(state.ItablePath.size(), 50u);
  SetRange(0, 5, 5);
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  // A two-angle range yields three copies of the message, and the report still shows DLOR 100.0 %,
  // ULOR 0.0 % and 0.0 % at each angle.
  EXPECT_EQ(host.Texts(), std::vector<std::string>(3, "Error 3 encountered during calculation of UWLR"));
  const auto lines = ReportLines();
  const std::vector<std::string> expected = {
      "      I-table Filename: " + state.ItablePath.substr(0, 49),
      std::string(31, ' ') + "e",
      "",
      " Luminaire Description: TEST LUMINAIRE",
      "",
      "   Lamp Wattage & Type: 150W HPS",
      "",
      " Downward Light",
      "    Ouput Ratio (DLOR): 100.0 %",
      "",
      " Upward Light",
      "    Ouput Ratio (ULOR): 0.0 %",
      "",
      "             Upcast Angle              Upward Waste Light Ratio(UWLR)",
      " ",
      "                 0.0°                              0.0 %",
      "                 5.0°                              0.0 %",
      "",
  };
  ASSERT_GE(lines.size(), 7 + expected.size());
  // Only the lines from index 7 on are compared, skipping the report's first seven lines.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 7 + expected.size()), expected);
}

// The table is read once for the range only when it can be read: a table
// that cannot be read gives its message at every angle, as it always has.
TEST_F(UwlrReportTest, ATableThatCannotBeReadGivesItsMessageAtEveryAngle) {
  std::string text = ItableText(true, SomeUpwardLight);
  const struct {
    std::string file, content, message;
  } cases[] = {
      {"iesna.ies", "IESNA:LM-63-1995\r\nTILT=NONE\r\n", "Error 5 encountered during calculation of UWLR"},
      {"short.cie", text.substr(0, text.find("\r\n", 20 * 70) + 2), "Error 6 encountered during calculation of UWLR"},
  };
  for (const auto& c : cases) {
    // Messages are cleared between cases, so each file's three messages are counted on their own.
    host.Messages.clear();
    state.ItablePath = folder.Write(c.file, c.content);
    SetRange(0, 5, 5);
    EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
    EXPECT_EQ(host.Texts(), std::vector<std::string>(3, c.message)) << c.file;
  }
}

// A report over a range whose cache holds a long run of its angles, then
// misses again, gives the report of a range worked out afresh.
TEST_F(UwlrReportTest, ARangePartlyInTheCacheGivesTheSameReport) {
  state.ItablePath = folder.Write("upward.cie", ItableText(true, SomeUpwardLight));
  SetRange(0, 90, 1);
  ASSERT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  const std::string fresh = ReadBytes(state.Files.ReportWorkFile);
  // Only 0 and 2 .. 80 left in the cache.
  const std::string cache = UwlrCacheFile(state.UwlrResultStem);
  // Deleting the cache and then running 2 .. 80 leaves only those angles cached, so the final 0 ..
  // 90 run mixes cached and newly calculated angles.
  DeleteFiles(cache);
  SetRange(2, 80, 1);
  ASSERT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  SetRange(0, 90, 1);
  ASSERT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  EXPECT_EQ(ReadBytes(state.Files.ReportWorkFile), fresh);
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(UwlrReportTest, AnIncrementTooSmallToMoveTheAngleGivesOneRow) {
  state.ItablePath = folder.Write("upward.cie", ItableText(true, SomeUpwardLight));
  UwlrRangeForm form;
  form.Text1 = "50";
  form.Text2 = "50";
  // An increment this small is accepted with no field flagged, yet the report shows one row,
  // counted by its degree sign.
  form.Text3 = "0.000001";
  ASSERT_EQ(form.Accept(state, host), UwlrRangeForm::Field::None);
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  int rows = 0;
  for (const auto& line : ReportLines()) rows += line.find("°") != std::string::npos;
  EXPECT_EQ(rows, 1);
}

TEST_F(UwlrReportTest, MultiFileModeAssessesTheCurrentFileAndGathersTheReport) {
  // The calculation uses MultiItablePath, while the gathered text names ItablePath, as the find
  // below shows.
  state.ItablePath = "/somewhere/else.cie";
  state.MultiFileMode = true;
  state.MultiItablePath = folder.Write("upward.cie", ItableText(true, SomeUpwardLight));
  state.MultiResultsPath = folder / "MultiResults.dat";
  SetRange(10, 10, 1);
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::Shown);
  EXPECT_TRUE(host.Messages.empty());
  // In multi-file mode nothing is shown; the report is appended to MultiResultsText and ends with
  // a form feed and CR LF.
  EXPECT_TRUE(host.ShownReports.empty());
  const std::string& results = state.MultiResultsText;
  EXPECT_NE(results.find("I-table Filename: /somewhere/else.cie\r\n"), std::string::npos);
  EXPECT_EQ(results.substr(results.size() - 3), "\f\r\n");
}

TEST_F(UwlrReportTest, AReportThatCannotBeWrittenIsAnError) {
  state.ItablePath = folder.Write("upward.cie", ItableText(true, SomeUpwardLight));
  // The report file sits in a folder that is never created, so writing fails with one error
  // message and no report is shown.
  state.Files.ReportWorkFile = folder / "no-such-folder/report.tmp";
  SetRange(0, 5, 5);
  EXPECT_EQ(UwlrReport(state, host), ToolStatus::ReportFailed);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_TRUE(host.ShownReports.empty());
}

}  // namespace
}  // namespace wayglow::testing
