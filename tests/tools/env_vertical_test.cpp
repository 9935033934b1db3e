/*
 * Tests the environmental vertical illuminance report and the spill helpers behind it. Each
 * fixture writes an I-table built from an intensity formula into its own temporary folder,
 * prepares the working copy and loads it into the state. The report then runs against that state,
 * or a SpillLuminaire is built from the loaded table for TestLineMaximum and SpillDistance.
 * Luminaire reads state.CurrentItable, so LoadTable must run first. The checks cover the host's
 * recorded messages, progress texts and shown reports, golden report bytes, inverse-square numbers
 * and the one-decimal rounding rule of ReachesOneLux.
 */
#include "tools/env_vertical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/file_util.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "support/recording_host.h"
#include "tools/tool_fixtures.h"

namespace wayglow::testing {
namespace {

// Light thrown forward (file azimuth 90 is the front, C = 0), none along the
// road or backwards, none above 85 degrees (nor at gamma 0, which the reader
// turns into 1).
double ForwardOnly(float gamma, float azimuth) {
  // File azimuths from 270 up become negative, so 315 maps to -45 and 45 stays 45.
  const float a = azimuth >= 270.0f ? azimuth - 360.0f : azimuth;  // -90 back .. 90 front
  // Intensity rises linearly with the mapped azimuth: 45 gives 200 cd and 90 gives 400 cd, while
  // zero or below gives nothing.
  return gamma <= 85.0f && a > 0.0f ? 400.0 * a / 90.0 : 0.0;
}

// Members are built in declaration order, so the folder exists before ToolState points the state's
// files into it.
class EnvVerticalTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AppState state = ToolState(folder);
  RecordingHost host;

  // A failing ASSERT here only returns from the helper, and the test body then goes on with
  // whatever state was reached.
  void LoadTable(const IntensityFormula& f, bool symmetric = true) {
    state.ItablePath = folder.Write("lum.cie", ItableText(symmetric, f));
    ASSERT_EQ(PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile), kPrepareOk);
    ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
    // Replacing the host clears every recorded message and event, so the tests can expect an empty
    // Messages list.
    host = RecordingHost();  // forget the reader's notice of zeros at gamma 0
  }
  // The lumen scale and tilt are passed through unchanged; the intensities come from whatever
  // table LoadTable last put in the state.
  SpillLuminaire Luminaire(float lumenScale, float tilt) {
    return {PrepareIntensities(state.CurrentItable), lumenScale, tilt};
  }
};

// The progress labels checked here are the last ones set, and the report must be shown exactly
// once, from the work file.
TEST_F(EnvVerticalTest, ReportText) {
  LoadTable(ForwardOnly);
  state.Luminaire.StoresCode = "SC-1";
  state.Luminaire.ClassificationType = 2;
  EXPECT_EQ(EnvironmentalVerticalReport(state, host), ToolStatus::Shown);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(state.ReportHelpTopic, 21);
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  EXPECT_EQ(host.ProgressCaption, "Processing...");
  EXPECT_EQ(host.ProgressLabel1, "Calculating Ev - Behind....");
  EXPECT_EQ(host.ProgressLabel2, "Mounting height = 7.5m....");
  EXPECT_EQ(host.DoEventsCalls, 16);  // each direction and each height
  EXPECT_EQ(host.Events.back(), "progress-end");
  // Nothing reaches 1 lux behind: every cell shows the end of the scan.
  ExpectGolden(ReadBytes(state.Files.ReportWorkFile), "env_vertical_report.txt", state.ItablePath);
}

// Each case searches for its first expected line and then compares the lines that follow it one by
// one. Only the LPS case has the extra line about de-rating, placed between the light source and
// the classification.
TEST_F(EnvVerticalTest, HeadingVariants) {
  LoadTable(ForwardOnly);
  const struct {
    int16_t source, type;
    float mf, upcast;
    std::vector<std::string> lines;  // expected consecutive lines
  } cases[] = {
      {kLPS, 0, 0.85f, 0.5f,
       {"      Maintenance Factor: 0.85", "             Stores Code: ", "            Upcast Angle: 0.5 degrees",
        "            Light Source: LPS - Low Pressure Sodium",
        "                 (No de-rating applied to the Initial Lamp Flux)",
        "Luminaire Classification: Not specified"}},
      {kLED, 6, 1, 0,
       {"      Maintenance Factor: 1", "             Stores Code: ", "            Upcast Angle: 0 degrees",
        "            Light Source: LED - Light Emitting Diode", "Luminaire Classification: Type 6"}},
  };
  for (const auto& c : cases) {
    state.Luminaire.LightSource = c.source;
    state.Luminaire.ClassificationType = c.type;
    state.Luminaire.MaintenanceFactor = c.mf;
    state.Luminaire.UpcastAngle = c.upcast;
    ASSERT_EQ(EnvironmentalVerticalReport(state, host), ToolStatus::Shown);
    const auto lines = ReadTextLines(state.Files.ReportWorkFile).value();
    const auto at = std::find(lines.begin(), lines.end(), c.lines[0]);
    ASSERT_NE(at, lines.end()) << c.lines[0];
    // This guard stops the slice from running past the end of the report when the first line sits
    // near its end.
    ASSERT_LE(c.lines.size(), static_cast<size_t>(lines.end() - at));
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(c.lines.size())), c.lines);
  }
}

TEST_F(EnvVerticalTest, UniformLuminaireFollowsTheInverseSquareLaw) {
  LoadTable(Uniform);
  const SpillLuminaire lum = Luminaire(1.0f, 0.0f);
  // On the plane parallel to the road: 100 |X| / R^3, largest straight across.
  const float expected = static_cast<float>(100.0 * 3.0 / std::pow(18.0, 1.5));
  EXPECT_NEAR(TestLineMaximum(lum, 3.0f, -3.0f), expected, 1e-4f);
  // Using +3 and -3 gives the same maximum, so the test line is symmetric about the luminaire.
  EXPECT_NEAR(TestLineMaximum(lum, 3.0f, 3.0f), expected, 1e-4f);
  // 100 X / (9 + X^2)^1.5 rounds to 1.0 from X = 9.55 inwards, not at 9.6.
  EXPECT_NEAR(SpillDistance(lum, 4.5f, true), 9.55f, 1e-3f);
  EXPECT_NEAR(SpillDistance(lum, 4.5f, false), 9.55f, 1e-3f);
}

TEST_F(EnvVerticalTest, NoLightMeansTheScanRunsOut) {
  LoadTable([](float, float) { return 0.0; });
  const SpillLuminaire lum = Luminaire(2.66f, 5.0f);
  // With no light at all, the distance is only where the scan stops, and it is the same in front
  // and behind.
  EXPECT_NEAR(SpillDistance(lum, 6.0f, true), 0.0504757f, 1e-6f);
  EXPECT_NEAR(SpillDistance(lum, 6.0f, false), 0.0504757f, 1e-6f);
}

// Zero and negative values never reach, and values from just above 0.95 upward always do.
TEST(ReachesOneLux, RoundedToOneDecimal) {
  const struct {
    float largest;
    bool reaches;
  } cases[] = {{0.96f, true}, {0.94f, false}, {0.95f, false} /* just below .95 in binary */,
               {0.9500001f, true}, {1.0f, true}, {12.0f, true}, {0.0f, false}, {-40000.0f, false}};
  for (const auto& c : cases) EXPECT_EQ(ReachesOneLux(c.largest), c.reaches) << c.largest;
}

// Without LoadTable the state has no table, so the report stops with one error message and shows
// nothing.
TEST_F(EnvVerticalTest, NoTableLoadedShowsTheFatalMessage) {
  EXPECT_EQ(EnvironmentalVerticalReport(state, host), ToolStatus::ItableUnreadable);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_TRUE(host.ShownReports.empty());
}

}  // namespace
}  // namespace wayglow::testing
