/*
 * Checks CheckDesign, the single-design check, against the spacing table and its own texts. The
 * first test runs a whole table and uses the table's summary to rebuild the conditions. It then
 * re-checks every compliant cell at its maximum and 0.1 m above it. The other tests build the
 * conditions by hand to test the governing criterion, margins, limit texts, skipped set-ups and
 * how the maximum is printed. The last test parses chosen designs and writes them back out.
 */
#include "design/design_check.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/startup.h"
#include "design/categories.h"
#include "design/spacing_table.h"
#include "photometry/itable_reader.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// One table run to reproduce. Offset takes either metres or a reserve code. Upcast defaults to 5
// degrees, and only the opposite P2 row overrides it, with 0.
struct CheckedSetUp {
  const char* Name;
  SpacingMode Mode;
  int16_t Category;
  int16_t Arrangement;
  float Offset;
  float HeightFrom, HeightTo, WidthFrom, WidthTo, WidthStep;
  bool IgnoreAdjacent = false;
  float Upcast = 5.0f;
};

// At every spacing a table printed as the maximum the check gives the LTP
// list's line to the character and complies; 0.1 m further it fails.
TEST(CheckDesign, AtTheTablesMaximumEqualsTheLtpListAndFailsJustAbove) {
  // Arrangement 0, 1 and 2 go with the row names single, staggered and opposite. Between them the
  // rows cover each arrangement in both modes.
  const CheckedSetUp setups[] = {
      {"local single P3", SpacingMode::LocalRoads, 3, 0, kOffsetQuarterReserve, 5, 8, 6, 24, 6},
      {"local staggered P4", SpacingMode::LocalRoads, 4, 1, kOffsetHalfReserve, 6, 7, 8, 20, 4},
      {"local opposite P2 1 m", SpacingMode::LocalRoads, 2, 2, 1.0f, 6, 6, 10, 22, 12, false, 0.0f},
      {"pathway single P3 (Epv)", SpacingMode::Pathways, 3, 0, 0.0f, 3, 5, 2, 5, 1.5},
      {"pathway staggered P2 ignoring the span behind", SpacingMode::Pathways, 2, 1, 0.5f, 4, 5, 3, 6, 3, true},
      {"pathway opposite P4 (Ev not assessed)", SpacingMode::Pathways, 4, 2, -0.5f, 4, 4, 2, 4, 2},
  };
  for (const CheckedSetUp& c : setups) {
    SCOPED_TRACE(c.Name);
    // Each set-up gets a fresh folder and AppState, so nothing one run stores reaches the next.
    const TempFolder folder;
    AppState state;
    RecordingHost host;
    InitialiseState(state, folder.path(), folder.path());
    state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
    state.Luminaire.LightSource = 2;
    state.Luminaire.IpRating = 6;
    state.Luminaire.UpcastAngle = c.Upcast;
    state.Setup.CategoryIndex = c.Category;
    state.Setup.Arrangement = c.Arrangement;
    state.Setup.Offset = c.Offset;
    state.Setup.HeightFrom = c.HeightFrom;
    state.Setup.HeightTo = c.HeightTo;
    state.Setup.WidthFrom = c.WidthFrom;
    state.Setup.WidthTo = c.WidthTo;
    state.Setup.WidthStep = c.WidthStep;
    // ListLtps is set so the summary carries the printed LTP lines that each check is searched for
    // below.
    state.Setup.ListLtps = "Y";
    state.Setup.IgnoreAdjacentSpan = c.IgnoreAdjacent ? "Y" : "";
    // MakeSpacingConditions below reads this switch as "Y", so it must follow the category as it
    // did for the run.
    state.EpvSwitch = EpvSwitchFor(c.Category);
    std::vector<SpacingRunSummary> summaries;
    const SpacingSummarySink sink = [&](const SpacingRunSummary& s) { summaries.push_back(s); };
    const bool local = c.Mode == SpacingMode::LocalRoads;
    ASSERT_EQ(local ? TableLocal(state, host, {}, sink) : TablePath(state, host, {}, sink), SpacingRunStatus::Shown);
    ASSERT_EQ(summaries.size(), 1u);
    const SpacingRunSummary& s = summaries[0];

    // The conditions are rebuilt from the inputs the run itself used: the set-up, the summary's
    // luminaire, its derating factor and its heading limits. That way CheckDesign judges each cell
    // exactly as the table did.
    const SpacingConditions conditions =
        MakeSpacingConditions(c.Mode, state.Setup, s.Luminaire, s.FluxDeratingFactor, s.Heading.Limits,
                              state.EpvSwitch == "Y", state.EpvPlaneHeight);
    const PreparedIntensities table = PrepareIntensities(s.Itable);
    // The Ev column is printed only for pathways with Epv on, so LtpLine needs this flag to format
    // a line the table would print.
    const bool evCalculated = !local && state.EpvSwitch == "Y";
    EXPECT_EQ(conditions.EpvAssessed, s.Heading.EpvAssessed);
    int compared = 0;
    for (size_t h = 0; h < s.Heights.size(); ++h) {
      for (size_t w = 0; w < s.Widths.size(); ++w) {
        const float spacing = s.SpacingAt(h, w);
        // A cell of zero or less has no compliant spacing, so there is nothing to check at it.
        if (spacing <= 0.0f) continue;
        const float height = s.Heights[h], width = s.Widths[w];
        const DesignCheck at = CheckDesign(table, conditions, height, width, spacing);
        const std::string line = LtpLine(c.Mode, height, width, spacing, at.Ltps, evCalculated);
        // The check's LTPs must format to a line that appears verbatim among the run's lines.
        EXPECT_NE(std::find(s.LtpLines.begin(), s.LtpLines.end(), line), s.LtpLines.end()) << line;
        EXPECT_TRUE(at.Complies) << line;
        // The check has four criteria when Epv is assessed and three otherwise.
        EXPECT_EQ(at.Criteria.size(), conditions.EpvAssessed ? 4u : 3u);
        // Floats are compared exactly, so the search must land on the very value the table stored.
        EXPECT_EQ(SearchMaximumSpacing(table, conditions, height, width, false).Spacing, spacing);
        // Just 0.1 m past the maximum must fail, and the governing criterion must then be one that
        // is not met.
        const DesignCheck above = CheckDesign(table, conditions, height, width, spacing + 0.1f);
        EXPECT_FALSE(above.Complies) << line;
        ASSERT_NE(above.GoverningCriterion(), nullptr);
        EXPECT_FALSE(above.GoverningCriterion()->Met) << line;
        ++compared;
      }
    }
    // At least two cells per set-up, so a run that yields only empty cells cannot pass unnoticed.
    EXPECT_GE(compared, 2);
  }
}

// The governing criterion is the one with the least margin, a failing one
// before any that holds; margins are relative to the limit.
TEST(CheckDesign, GoverningCriterionAndItsTexts) {
  const TempFolder folder;
  AppState state;
  RecordingHost host;
  InitialiseState(state, folder.path(), folder.path());
  const ItableReading read =
      ReadItable(std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName, Validation(state), host);
  ASSERT_EQ(read.Result, LoadResult::Ok);
  DesignSetup setup;
  setup.CategoryIndex = 3;
  LuminaireData lum;
  lum.LampFlux = 3800;
  lum.MaintenanceFactor = 0.7f;
  // The conditions are built by hand: local road, category 3, 3800 lm, MF 0.7, derating 1.0,
  // category 3's own criteria and no Epv.
  const SpacingConditions conditions = MakeSpacingConditions(SpacingMode::LocalRoads, setup, lum, 1.0f,
                                                             EffectiveCriteria(3, false, UserLtps{}), false, 1.5f);
  const PreparedIntensities table = PrepareIntensities(read.Table);
  // At 7 m high and a 16 m reserve, 20 m complies. The governing criterion must then have the
  // smallest margin of all.
  const DesignCheck close = CheckDesign(table, conditions, 7.0f, 16.0f, 20.0f);
  ASSERT_TRUE(close.Complies);
  const CriterionResult* g = close.GoverningCriterion();
  ASSERT_NE(g, nullptr);
  for (const CriterionResult& c : close.Criteria) EXPECT_LE(g->Margin, c.Margin) << c.Name;
  const CriterionResult& eph = close.Criteria[0];
  EXPECT_EQ(eph.Name, "Eph");
  // The margin is taken relative to the limit: for example, an Eph of 0.45 lux against the 0.3 lux
  // limit gives (0.45 - 0.3) / 0.3 = 0.5.
  EXPECT_FLOAT_EQ(eph.Margin, (eph.Value - 0.3f) / 0.3f);
  EXPECT_EQ(CriterionLimitText(eph), ">= 0.30 lux");
  // The third criterion is an upper bound, so its limit text reads "<=".
  EXPECT_EQ(CriterionLimitText(close.Criteria[2]), "<= 10");

  const DesignCheck far = CheckDesign(table, conditions, 7.0f, 16.0f, 80.0f);
  EXPECT_FALSE(far.Complies);
  EXPECT_FALSE(far.GoverningCriterion()->Met);
  // 41.3 is passed as the maximum, and the true flag makes the lines state it.
  const std::vector<std::string> lines = DesignCheckLines(far, 41.3f, true);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Complies: no"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Maximum compliant spacing: 41.3 m"), lines.end());
}

// A maximum the table's one decimal rounds up is given to the millimetre
// below it, so a design at the printed figure does not seem to be at it.
TEST(CheckDesign, MaximumSpacingNeverPrintedAboveItself) {
  // Up to 48.94 the maximum prints to one decimal. At 48.996 and above, one decimal would read
  // 49.0, so the figure is cut, not rounded, to three decimals: 48.9996 gives 48.999. A maximum of
  // 0 prints as none.
  const struct {
    float maximum;
    const char* text;
  } cases[] = {{45.0f, "45.0 m"},
               {48.94f, "48.9 m"},
               {48.996f, "48.996 m (the spacing table rounds it up to 49.0 m)"},
               {48.9996f, "48.999 m (the spacing table rounds it up to 49.0 m)"},
               {0.0f, "none"}};
  for (const auto& c : cases) EXPECT_EQ(MaximumSpacingText(c.maximum), c.text) << c.maximum;
}

// A pathway at 1.5 m and opposite luminaires across the path are not
// calculated, as the table skips them; the check says why and fails.
TEST(CheckDesign, SkipsWhatTheTableSkips) {
  DesignSetup setup;
  setup.CategoryIndex = 3;
  setup.Arrangement = 2;
  setup.Offset = 3.0f;
  const SpacingConditions c =
      MakeSpacingConditions(SpacingMode::Pathways, setup, LuminaireData{}, 1.0f, EffectiveCriteria(3, false, UserLtps{}), true, 1.5f);
  // Height 1.5 m is skipped. With offset 3 m, width 6 m is skipped and 6.5 m is not.
  EXPECT_NE(SkippedReason(c, 1.5f, 8.0f), "");
  EXPECT_NE(SkippedReason(c, 4.0f, 6.0f), "");
  EXPECT_EQ(SkippedReason(c, 4.0f, 6.5f), "");
  // An empty intensity table is passed, since the outcome rests on the skip alone.
  const DesignCheck check = CheckDesign(PreparedIntensities{}, c, 4.0f, 6.0f, 20.0f);
  EXPECT_FALSE(check.Complies);
  EXPECT_NE(check.Skipped, "");
  const std::vector<std::string> lines = DesignCheckLines(check, 0.0f, false);
  EXPECT_EQ(lines.back(), "Complies: no");
}

TEST(ChosenDesigns, ReadAndWrittenAsText) {
  std::vector<ChosenDesign> designs;
  std::string error;
  // Designs are height:width:spacing, separated by commas, with spaces allowed. Written back, they
  // drop the spaces and trailing zeros.
  ASSERT_TRUE(ParseChosenDesigns("7:16:45, 7.5:12:40.5", designs, error)) << error;
  ASSERT_EQ(designs.size(), 2u);
  EXPECT_EQ(designs[1], (ChosenDesign{7.5f, 12.0f, 40.5f}));
  EXPECT_EQ(ChosenDesignsText(designs), "7:16:45,7.5:12:40.5");
  // The bad inputs are: empty text, two or four fields, a non-number, spacing 0.5 or 301, height
  // 0, and a trailing comma. Each must fail and leave an error message.
  for (const char* bad : {"", "7:16", "7:16:45:1", "7:x:45", "7:16:0.5", "7:16:301", "0:16:45", "7:16:45,"}) {
    EXPECT_FALSE(ParseChosenDesigns(bad, designs, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace wayglow
