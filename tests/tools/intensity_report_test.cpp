/*
 * Tests the luminaire intensity summary and report. FindSummaryValues runs on in-memory file-order
 * tables. The report functions run on an I-table file in the temporary folder whose working copy
 * UseTable prepares; the report does its own loading from that copy. CacheUwlr overwrites the UWLR
 * cache line, which lets a test make the report print a chosen ratio without a real calculation.
 * The checks cover golden bytes, single report lines and the messages the host records.
 */
#include "tools/intensity_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/file_util.h"
#include "photometry/itable_reader.h"
#include "reports/report_file.h"
#include "support/recording_host.h"
#include "tools/tool_fixtures.h"
#include "tools/uwlr.h"

namespace wayglow::testing {
namespace {

// Peak 800 at gamma 60 towards azimuth 75; 150 at gamma 80 towards azimuth 45;
// 12 at gamma 90 towards azimuths 350 and 355; nothing above the horizontal.
double Shaped(float gamma, float azimuth) {
  // Exact float comparisons work because the table builders call the formula with the table's own
  // angle values.
  if (gamma == 60.0f && azimuth == 75.0f) return 800;
  if (gamma == 80.0f) return azimuth == 45.0f ? 150 : 100;
  if (gamma == 90.0f) return (azimuth == 350.0f || azimuth == 355.0f) ? 12 : 6;
  return gamma > 90.0f ? 0 : 50;
}

// Columns are 1-based, so kFileAzimuths[column - 1] gives the plane's azimuth.
TEST(FindSummaryValues, LargestValuesAndWhereTheyAre) {
  const auto shaped = FindSummaryValues(MakeFileOrderTable(true, Shaped));
  EXPECT_EQ(shaped.Max80, 150);
  EXPECT_EQ(kFileAzimuths[shaped.Column80 - 1], 45.0f);
  EXPECT_EQ(shaped.Max90, 12);
  EXPECT_EQ(kFileAzimuths[shaped.Column90 - 1], 350.0f);  // the first of two equal planes
  EXPECT_EQ(shaped.Peak, 800);
  EXPECT_EQ(kFileAzimuths[shaped.PeakColumn - 1], 75.0f);
  EXPECT_EQ(shaped.PeakGamma, 60.0f);
  // I90AtPeak is the gamma 90 value in the peak's own plane: azimuth 75 is not 350 or 355, so
  // Shaped gives 6 there.
  EXPECT_EQ(shaped.I90AtPeak, 6);

  // A downlight: the peak in the first plane at gamma 0; nothing at 80 or 90.
  const auto down = FindSummaryValues(MakeFileOrderTable(false, [](float g, float) { return g < 80 ? 500 - g : 0; }));
  EXPECT_EQ(down.PeakColumn, 1);
  EXPECT_EQ(down.PeakGamma, 0.0f);
  EXPECT_EQ(down.Max80, 0);
  // With every value at gamma 80 and 90 equal to zero, no column is recorded and the column stays
  // 0.
  EXPECT_EQ(down.Column80, 0);
  EXPECT_EQ(down.Max90, 0);
  EXPECT_EQ(down.Column90, 0);

  const auto dark = FindSummaryValues(MakeFileOrderTable(true, [](float, float) { return 0; }));
  EXPECT_EQ(dark.Peak, 0);
  EXPECT_EQ(dark.PeakColumn, 0);
  // A table with no light gives peak 0, column 0 and the marker gamma -100.
  EXPECT_EQ(dark.PeakGamma, -100.0f);
}

class IntensityReportTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AppState state = ToolState(folder);
  RecordingHost host;

  // Only the working copy is prepared here; no LoadItable call is made, so each report loads the
  // table itself.
  void UseTable(const IntensityFormula& f, bool symmetric = true) {
    state.ItablePath = folder.Write("shaped.cie", ItableText(symmetric, f));
    ASSERT_EQ(PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile), kPrepareOk);
  }
  std::vector<std::string> ReportLines() { return ReadTextLines(state.Files.ReportWorkFile).value(); }
  bool HasLine(const std::string& line) {
    const auto lines = ReportLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Makes the cache answer `uwlr` for the current table at its upcast angle.
  void CacheUwlr(const std::string& uwlr) {
    // A real calculation first writes a cache line for this table and upcast angle, so there is a
    // line to rewrite.
    ASSERT_TRUE(CalcUwlr(state, host, state.UwlrResultStem, state.ItablePath, state.Luminaire.UpcastAngle).Ok());
    const std::string cache = UwlrCacheFile(state.UwlrResultStem);
    std::string line = ReadTextLines(cache).value().at(0);
    size_t keyEnd = 0;
    // keyEnd ends just past the fourth comma, so "a,b,c,d,rest" keeps "a,b,c,d,". The kept key is
    // followed by the chosen ratio and ",1,1".
    for (int comma = 0; comma < 4; ++comma) keyEnd = line.find(',', keyEnd) + 1;
    WriteTextLines(cache, {line.substr(0, keyEnd) + uwlr + ",1,1"});
  }
};

TEST_F(IntensityReportTest, ReportText) {
  UseTable(Shaped);
  state.Luminaire.LampFlux = 3800;
  state.Luminaire.UpcastAngle = 5;
  EXPECT_EQ(LuminaireIntensityReport(state, host), ToolStatus::Shown);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(state.ReportHelpTopic, 62);
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  ExpectGolden(ReadBytes(state.Files.ReportWorkFile), "intensity_report.txt", state.ItablePath);
}

// 45000 lm is 45 times the per-1000 figure: 800 × 45 = 36000 cd, which is above 32767, and 12 × 45
// = 540 cd.
TEST_F(IntensityReportTest, CandelasPastThe16BitRange) {
  UseTable(Shaped);
  state.Luminaire.LampFlux = 45000;
  EXPECT_EQ(LuminaireIntensityReport(state, host), ToolStatus::Shown);
  EXPECT_TRUE(HasLine("            Peak intensity: 800 Cd/1000 lamp lumens (36000 Cds)"));
  EXPECT_TRUE(HasLine(" Maximum intensity at G=90: 12 Cd/1000 lamp lumens (540 Cds)"));
}

// The warning appears for 10.05 and 123.46 but not for 10. A ratio under 1 prints without a
// leading zero, as ".0".
TEST_F(IntensityReportTest, RatioLineAndItsWarning) {
  UseTable(Shaped);
  const struct {
    const char* cached;
    const char* line;
    bool warning;
  } cases[] = {
      {"0", "  Upward Waste Light Ratio: .0 %", false},
      {"10", "  Upward Waste Light Ratio: 10.0 %", false},
      {"10.05", "  Upward Waste Light Ratio: 10.1 %", true},
      {"123.46", "  Upward Waste Light Ratio: 123.5 %", true},
  };
  for (const auto& c : cases) {
    CacheUwlr(c.cached);
    EXPECT_EQ(LuminaireIntensityReport(state, host), ToolStatus::Shown);
    EXPECT_TRUE(HasLine(c.line)) << c.cached;
    EXPECT_EQ(HasLine("                          (UWLR may be excessive - Refer to Table 2.10)"), c.warning)
        << c.cached;
  }
}

// The report still completes: the ratio prints as .0, and the peak line's 3040 cd is 800 × 3.8,
// that is 3800 lamp lumens.
TEST_F(IntensityReportTest, AnUncalculableRatioPrintsZeroAndTheReportGoesOn) {
  UseTable(Shaped);
  state.Luminaire.UpcastAngle = 200;  // outside -180 .. 180
  EXPECT_EQ(LuminaireIntensityReport(state, host), ToolStatus::Shown);
  // Once for the ratio line, once more inside the summary.
  EXPECT_EQ(host.Texts(), std::vector<std::string>(2, "Error 4 encountered during calculation of UWLR"));
  EXPECT_TRUE(HasLine("  Upward Waste Light Ratio: .0 %"));
  EXPECT_TRUE(HasLine("            Peak intensity: 800 Cd/1000 lamp lumens (3040 Cds)"));
}

TEST_F(IntensityReportTest, UnreadableWorkingCopyShowsNoReport) {
  UseTable(Shaped);
  // The report reads the working copy and not state.ItablePath, so corrupting working.tmp after
  // preparation is enough to make it fail.
  folder.Write("working.tmp", "   1   1   0   BROKEN\r\n 1 2 3\r\n");
  EXPECT_EQ(LuminaireIntensityReport(state, host), ToolStatus::ItableUnreadable);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_EQ(host.Messages[0].Text,
            "Fatal Error occurred in processing selected I-Table file.\r\r"
            "Check that the data in file is in the CIE/SAASTAN Format.");
  EXPECT_TRUE(host.ShownReports.empty());
}

TEST_F(IntensityReportTest, UwlrOnlyModeWritesNothing) {
  UseTable(Shaped);
  // With kUwlrOnly and a null output, only the ratio is worked out; it must equal a direct
  // calculation at 5 degrees.
  const auto result = IntensitySummary(state, host, kUwlrOnly, nullptr);
  EXPECT_EQ(result.Uwlr, CalcUwlr(state, host, state.UwlrResultStem, state.ItablePath, 5.0f).Uwlr);
  EXPECT_FALSE(result.SummaryWritten);
}

}  // namespace
}  // namespace wayglow::testing
