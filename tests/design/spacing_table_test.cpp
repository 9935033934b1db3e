#include "design/spacing_table.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/startup.h"
#include "design/spacing_calc.h"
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
