#include "design/spacing_table.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/startup.h"
#include "design/categories.h"
#include "design/light_batch.h"
#include "design/spacing_calc.h"
#include "reports/report_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

struct SpacingRun {
  TempFolder folder;
  AppState state;
  RecordingHost host;

  SpacingRun() {
    InitialiseState(state, folder.path(), folder.path());
    state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
    state.CompanyName = "Test Lighting";
    state.FixedRunDate = RunDateTime{2027, 1, 1, 9, 5, 3};
    state.Luminaire.Description = "Sample post top";
    state.Luminaire.LampText = "150W HPS";
    state.Luminaire.LightSource = 2;
    state.Luminaire.IpRating = 6;
    state.Setup.ArrangementText = "Single Side";
    state.Setup.OffsetText = "1/4 Road Reserve";
  }
  std::string Report() const { return ReadBytes(state.Files.LastSpacingTableFile); }
};

// P4 and P5 de-rate an HPS flux as P3R, P4R and P3(NZ) do, but only the last
// three use the reduced LTPs of New Zealand reticulation poles.
TEST(SpacingReport, NewZealandNoteOnlyForTheReducedLtpCategories) {
  const std::pair<const char*, bool> cases[] = {{"P4", false}, {"P5", false}, {"P3", false},
                                                {"P3R", true},  {"P4R", true}, {"P3(NZ)", true}};
  for (const auto& [name, noted] : cases) {
    SCOPED_TRACE(name);
    SpacingRun run;
    run.state.Setup.CategoryIndex = FindCategory(name);
    std::optional<ReportFile> report = OpenReport(run.state.Files.LastSpacingTableFile);
    ASSERT_TRUE(report);
    WriteSpacingHeading(*report, run.state, SpacingMode::LocalRoads, {});
    ASSERT_TRUE(report->Close());
    const std::string text = run.Report();
    EXPECT_EQ(text.find("(Reduced LTPs for New Zealand reticulation\r\n"
                        "                           pole installation have been used)") != std::string::npos,
              noted);
    EXPECT_EQ(text.find("was de-rated by a factor of 0.75") != std::string::npos, std::string(name) != "P3");
  }
}

TEST(SpacingSearch, FourteenTrialsBetweenOneAndThreeHundred) {
  int trials = 0;
  float largest = 0, smallest = 1000;
  const float all = SearchSpacing([&](float s) {
    ++trials;
    largest = std::max(largest, s);
    return true;
  });
  EXPECT_EQ(trials, 14);
  EXPECT_LT(all, 300.0f);
  EXPECT_GT(all, 299.9f);
  trials = 0;
  const float none = SearchSpacing([&](float s) {
    ++trials;
    smallest = std::min(smallest, s);
    return false;
  });
  EXPECT_EQ(trials, 14);
  EXPECT_EQ(none, 0.0f);
  EXPECT_GT(smallest, 1.0f);
}

TEST(PathGrid, ColumnsAndRows) {
  EXPECT_EQ(PathColumns(2.0f), 1);
  EXPECT_FLOAT_EQ(PathColumnX(2.0f, 1, 1), 1.0f);
  EXPECT_EQ(PathColumns(2.1f), 2);
  EXPECT_FLOAT_EQ(PathColumnX(2.1f, 2, 1), 0.525f);
  EXPECT_FLOAT_EQ(PathColumnX(2.1f, 2, 2), 1.575f);
  EXPECT_EQ(PathColumns(4.0f), 2);
  EXPECT_EQ(PathColumns(40.0f), 20);
  EXPECT_EQ(PathRows(30.2f), 16);
  EXPECT_EQ(PathRows(30.0f), 15);
}

TEST(TableLocal, DefaultSetUpWritesAReport) {
  SpacingRun run;
  ASSERT_EQ(TableLocal(run.state, run.host), SpacingRunStatus::Shown);
  ASSERT_EQ(run.host.ShownReports.size(), 1u);
  const std::string report = run.Report();
  EXPECT_NE(report.find("       Lighting Category: P4 (Local Area Roads - Tables 2.1 & 2.6)"), std::string::npos);
  EXPECT_NE(report.find("        Calculation Grid: 20 x 11 points - Figure 3.7 of AS/NZS 1158.2\r\n"),
            std::string::npos);
  EXPECT_EQ(run.state.ReportHelpTopic, 31);
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// Rows of the table of maximum spacings: lines that start with a height and "|".
int TableRows(const std::string& report, const std::string& height) {
  int rows = 0;
  for (size_t p = report.find(height + " |"); p != std::string::npos; p = report.find(height + " |", p + 1)) {
    if (p == 0 || report[p - 1] == '\n' || report[p - 1] == ' ') ++rows;
  }
  return rows;
}

TEST(TableLocal, HeightsAndWidthsCountedInSinglePrecision) {
  SpacingRun run;
  run.state.Setup.HeightFrom = 3.0f, run.state.Setup.HeightTo = 12.0f, run.state.Setup.HeightStep = 0.3f;
  run.state.Setup.WidthFrom = 3.0f, run.state.Setup.WidthTo = 12.0f, run.state.Setup.WidthStep = 0.3f;
  ASSERT_EQ(TableLocal(run.state, run.host), SpacingRunStatus::Shown);
  const std::string report = run.Report();
  // 30 heights (the accumulated height passes 12 before the last pass) in
  // three blocks of widths (31 widths: the 0.001 allowance takes in 12).
  EXPECT_EQ(TableRows(report, " 11.7"), 3);
  EXPECT_EQ(TableRows(report, " 12.0"), 0);
  EXPECT_NE(report.find("  12.0\r\n      +-"), std::string::npos);
  EXPECT_EQ(run.host.ProgressValues.back(), 100);

  SpacingRun fine;
  fine.state.Setup.HeightFrom = 4.0f, fine.state.Setup.HeightTo = 6.0f, fine.state.Setup.HeightStep = 0.1f;
  fine.state.Setup.WidthFrom = 8.0f, fine.state.Setup.WidthTo = 8.0f;
  ASSERT_EQ(TableLocal(fine.state, fine.host), SpacingRunStatus::Shown);
  EXPECT_EQ(TableRows(fine.Report(), "  6.0"), 1);  // 21 heights, 6 included
}

TEST(TableLocal, CentralWarningForEveryWidth) {
  SpacingRun run;
  run.state.Setup.Arrangement = 2;
  run.state.Setup.Offset = -500.0f;  // half the reserve
  run.state.Setup.WidthFrom = 8.0f, run.state.Setup.WidthTo = 10.0f;
  ASSERT_EQ(TableLocal(run.state, run.host), SpacingRunStatus::Shown);
  std::vector<std::string> central;
  for (const auto& m : run.host.Messages) {
    if (m.Text.find("'Central'") != std::string::npos) central.push_back(m.Text);
  }
  ASSERT_EQ(central.size(), 4u);  // 2 heights x 2 widths
  EXPECT_EQ(central[0],
            "The luminaire Offset distance (4m) has exceeded half the Road Reserve width (4m) - this will simulate a "
            "'Central' arrangement with the luminaires 0m either side of the centre line.");
  EXPECT_EQ(run.host.Messages[0].Title, "Wayglow - Data Validation");
  EXPECT_EQ(run.host.Messages[0].Icon, MsgIcon::Warning);
}

TEST(TableLocal, LuminaireThatNeverMeetsTheCriteria) {
  SpacingRun run;
  run.state.Setup.UserLtpsOn = true;
  run.state.UserLtpValues = {40.0f, 20.0f, 5.0f, 0.0f};
  run.state.Setup.ListLtps = "Y";
  run.state.Setup.WidthFrom = 8.0f, run.state.Setup.WidthTo = 10.0f;
  ASSERT_EQ(TableLocal(run.state, run.host), SpacingRunStatus::Shown);
  const std::string report = run.Report();
  EXPECT_NE(report.find("  6.5 |    -     -  |\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n         6.5      8.0  -  No compliant spacing found !!!\r\n"), std::string::npos);
  // The LTP list starts on a page of its own.
  EXPECT_NE(report.find("\r\n\f\r\n   \r\n   \r\n             Light Technical"), std::string::npos);
}

TEST(SpacingPlaces, StaggeredWithOffsetZeroStandsOnTheBoundaries) {
  std::array<LuminairePlace, 4> places;
  ASSERT_EQ(LocalLuminaires(1, 10.0f, ResolveOffset(0.0f, 10.0f), 30.0f, 5.0f, places), 2);
  EXPECT_EQ(places[0].X, 10.0f);
  EXPECT_EQ(places[0].Y, 0.0f);
  EXPECT_EQ(places[0].Rotation, 180.0f);  // faces x = 0
  EXPECT_EQ(places[1].X, 0.0f);
  EXPECT_EQ(places[1].Y, 30.0f);
  EXPECT_EQ(places[1].Rotation, 0.0f);  // faces x = W
  EXPECT_EQ(ResolveOffset(-900.0f, 10.0f), 2.5f);
  EXPECT_EQ(ResolveOffset(-500.0f, 10.0f), 5.0f);
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// Lax user LTPs reach spacings whose grid passes are longer than one batch
// of the vector forms (150 rows from two luminaires, from four): 300.0 m, in
// the best vector form and in none, and the grid page holds every row of that
// grid.
TEST(TablePath, LaxUserLtpsReachLongSpacingsWithWholeGrids) {
  struct Case {
    int arrangement;
    const char* name;
  };
  const Case cases[] = {{0, "Single Side"}, {2, "Opposite"}};
  const VectorPath kept = ActiveVectorPath();
  for (const VectorPath form : {BestVectorPath(), VectorPath::Off}) {
    SetVectorPath(form);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", vector form " + std::to_string(static_cast<int>(form)));
      SpacingRun run;
      run.state.CalcMode = 3;
      run.state.Setup.CategoryIndex = 4;
      run.state.Setup.Arrangement = static_cast<int16_t>(c.arrangement);
      run.state.Setup.ArrangementText = c.name;
      run.state.Setup.Offset = 0.0f;
      run.state.Setup.OffsetText = "0 m";
      run.state.Setup.UserLtpsOn = true;
      run.state.UserLtpValues = {0.1f, 0.01f, 20.0f, 0.0f};
      run.state.Luminaire.LampFlux = 100000.0f;
      run.state.Setup.HeightFrom = 12.0f, run.state.Setup.HeightTo = 12.0f;
      run.state.Setup.WidthFrom = 4.0f, run.state.Setup.WidthTo = 4.0f;
      run.state.Setup.ShowGridValues = "Y";
      run.state.EpvSwitch = "N";
      ASSERT_EQ(TablePath(run.state, run.host), SpacingRunStatus::Shown);
      const std::string report = run.Report();
      const size_t at = report.find(" 12.0 |");
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(report.substr(at, report.find("\r\n", at) - at), " 12.0 | 300.0 |");
      const int rows = PathRows(std::stof(report.substr(at + 8, 6)));
      size_t gridRows = 0;  // value rows: "   |" and the values, not the row of dots
      for (size_t p = report.find("\r\n   |"); p != std::string::npos; p = report.find("\r\n   |", p + 1)) {
        if (report.compare(p + 6, 6, "   .  ") != 0) ++gridRows;
      }
      EXPECT_EQ(gridRows, static_cast<size_t>(rows));
      EXPECT_GT(rows, 100);
    }
  }
  SetVectorPath(kept);
}

TEST(SpacingReport, SpacingJustUnderTwentyIsShownAsTwenty) {
  EXPECT_EQ(FormatRight("####.0", 19.995f, 5), " 20.0");
  EXPECT_EQ(PathRows(19.995f), 10);
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// The warnings of a pathway run and the progress it shows: a 6 m path with
// opposite luminaires 3 m in from each edge overlaps and is skipped at every
// height it is reached, a mounting height of 1.5 m is skipped with message 19
// and keeps a row of dashes.
TEST(TablePath, SkippedWidthsAndHeightsAreWarnedAndShownAsDashes) {
  SpacingRun run;
  run.state.CalcMode = 3;
  run.state.Luminaire.UpcastAngle = 0.0f;
  run.state.Setup.Arrangement = 2;
  run.state.Setup.ArrangementText = "Opposite";
  run.state.Setup.Offset = 3.0f;
  run.state.Setup.OffsetText = "3 m";
  run.state.Setup.HeightFrom = 1.0f, run.state.Setup.HeightTo = 1.5f, run.state.Setup.HeightStep = 0.5f;
  run.state.Setup.WidthFrom = 6.0f, run.state.Setup.WidthTo = 6.5f, run.state.Setup.WidthStep = 0.5f;
  ASSERT_EQ(TablePath(run.state, run.host), SpacingRunStatus::Shown);

  ASSERT_EQ(run.host.Messages.size(), 2u);
  EXPECT_EQ(run.host.Messages[0].Text,
            "Due to Offset distance (3m) and Path width (6) luminaires overlap across path - calculation will be "
            "skipped");
  EXPECT_EQ(run.host.Messages[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(run.host.Messages[0].Title, "Wayglow - Data Validation");
  EXPECT_EQ(run.host.Messages[1].Text, "Unable to process a mounting height of 1.5m, skipping.");
  EXPECT_EQ(run.host.Messages[1].Icon, MsgIcon::Error);
  EXPECT_EQ(run.host.Beeps, 2);

  EXPECT_EQ(run.host.ProgressCaption, "Processing file: 1 of 1...");
  EXPECT_EQ(run.host.ProgressLabel1, "Height =  1.5m....");
  EXPECT_EQ(run.host.ProgressLabel2, "Path Width =  6.5m");
  EXPECT_EQ(run.host.ProgressValues, (std::vector<int>{25, 50}));

  const std::string report = run.Report();
  EXPECT_NE(report.find("\r\n          6.0   6.5\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n  1.0 |    -  "), std::string::npos);
  EXPECT_NE(report.find("\r\n  1.5 |    -     -  |\r\n"), std::string::npos);
}

// The progress of a local road run: the labels of the last height and width.
TEST(TableLocal, ProgressLabelsOfTheLastHeightAndWidth) {
  SpacingRun run;
  run.state.Setup.WidthFrom = 8.0f, run.state.Setup.WidthTo = 10.0f;
  ASSERT_EQ(TableLocal(run.state, run.host), SpacingRunStatus::Shown);
  EXPECT_EQ(run.host.ProgressCaption, "Processing file: 1 of 1...");
  EXPECT_EQ(run.host.ProgressLabel1, "Height =  7.5m....");
  EXPECT_EQ(run.host.ProgressLabel2, "Road reserve = 10.0m....");
  EXPECT_EQ(run.host.ProgressValues, (std::vector<int>{25, 50, 75, 100}));
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// The rows of a grid as its page prints them, joined with the report's line ends.
std::string PrintedRows(const GridValues& grid, const std::string& pattern) {
  std::string text;
  for (int r = 1; r <= grid.Rows; ++r) {
    std::string row = "   |";
    for (int c = 1; c <= grid.Columns; ++c) row += FormatRight(pattern, grid.At(c, r), 6);
    text += row + " |\r\n";
  }
  return text;
}

// The grid sink receives, for every height and width with a compliant
// spacing, the grid the page prints and the luminaires of that trial; the
// report is the same byte for byte with or without it, and the sink works
// without the grid pages too.
TEST(CompliantGridSink, ReceivesTheGridsThePagesPrint) {
  struct Case {
    int16_t CalcMode;
    int Arrangement;
    std::string Epv;
    size_t Luminaires;
  };
  for (const Case& c : {Case{2, 2, "N", 4}, Case{3, 1, "Y", 3}}) {
    SCOPED_TRACE(c.CalcMode);
    auto setUp = [&](SpacingRun& run, const std::string& pages) {
      run.state.CalcMode = c.CalcMode;
      run.state.Setup.Arrangement = c.Arrangement;
      run.state.Setup.Offset = 0.0f;
      run.state.Setup.OffsetText = "0 m";
      run.state.Setup.CategoryIndex = 3;
      run.state.EpvSwitch = c.Epv;
      run.state.Setup.WidthFrom = 4.0f, run.state.Setup.WidthTo = 8.0f, run.state.Setup.WidthStep = 4.0f;
      run.state.Setup.ShowGridValues = pages;
    };
    auto table = [&](SpacingRun& run, const CompliantGridSink& sink) {
      return c.CalcMode == 2 ? TableLocal(run.state, run.host, sink) : TablePath(run.state, run.host, sink);
    };
    SpacingRun plain, hooked, pagesOff;
    setUp(plain, "Y");
    setUp(hooked, "Y");
    setUp(pagesOff, "N");
    std::vector<CompliantGrid> grids, withoutPages;
    ASSERT_EQ(table(plain, {}), SpacingRunStatus::Shown);
    ASSERT_EQ(table(hooked, [&](const CompliantGrid& g) { grids.push_back(g); }), SpacingRunStatus::Shown);
    ASSERT_EQ(table(pagesOff, [&](const CompliantGrid& g) { withoutPages.push_back(g); }), SpacingRunStatus::Shown);
    const std::string report = hooked.Report();
    EXPECT_EQ(report, plain.Report());

    const bool local = c.CalcMode == 2;
    ASSERT_EQ(grids.size(), 4u);  // two heights by two widths, all compliant
    for (const CompliantGrid& g : grids) {
      EXPECT_EQ(g.ItablePath, hooked.state.ItablePath);
      EXPECT_EQ(g.Mode, local ? SpacingMode::LocalRoads : SpacingMode::Pathways);
      EXPECT_EQ(g.Places.size(), c.Luminaires);
      const std::string spacing = "   Spacing =" + FormatRight("####.0", g.Spacing, 5) + "m";
      EXPECT_NE(report.find(spacing), std::string::npos);
      EXPECT_NE(report.find(PrintedRows(g.Horizontal, local ? "####.00" : "#####.00")), std::string::npos);
      EXPECT_EQ(g.Vertical.has_value(), c.Epv == "Y");
      if (g.Vertical) {
        EXPECT_NE(report.find(PrintedRows(*g.Vertical, "####.00")), std::string::npos);
      }
    }
    ASSERT_EQ(withoutPages.size(), grids.size());
    for (size_t i = 0; i < grids.size(); ++i) {
      EXPECT_EQ(withoutPages[i].Horizontal.Values, grids[i].Horizontal.Values);
      EXPECT_EQ(withoutPages[i].Spacing, grids[i].Spacing);
    }
  }
}

}  // namespace
}  // namespace wayglow
