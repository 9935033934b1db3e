/*
 * Checks the design explorer against the spacing table, the energy table and the set-up form. The
 * ExplorerEngine's maxima, height series, checks and energy figures must equal what a table run
 * gives for the same cells. Using a design must store the set-up the form reopens with. Validation
 * must give the form's own messages, and ExplorerRunner must answer only the newest of overlapping
 * requests. The chart range, start spacing and stepped values are tested too.
 */
#include "design/design_explorer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/app_state.h"
#include "app/startup.h"
#include "design/categories.h"
#include "base/text_util.h"
#include "design/energy_report.h"
#include "design/setup_form.h"
#include "design/spacing_table.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// One table run to reproduce. Only the third row sets every defaulted field: light source 7,
// upcast 10, MF 0.65, user LTPs on and power 0.
struct ExploredSetUp {
  const char* Name;
  SpacingMode Mode;
  int16_t Category;
  int16_t Arrangement;
  float Offset;
  float HeightFrom, HeightTo, HeightStep, WidthFrom, WidthTo, WidthStep;
  // UserLtps switches on the values stored in state.UserLtpValues below.
  int16_t LightSource = 2;  // HPS: de-rated in P4 and P5
  float Upcast = 5.0f, MaintenanceFactor = 0.7f;
  bool UserLtps = false;
  float SystemPower = 150.0f;  // 0: unknown
};

// For every cell of a table the explorer's maximum is the cell to the last
// bit, its series along the heights is the table's column (with the energy
// table's figures), and the check at a chosen spacing gives the LTPs the
// table's own conditions give and the energy figures of that spacing.
TEST(DesignExplorer, MaximumIsTheSpacingTablesCellAndTheCheckItsLtps) {
  // The third row's width range is 12 to 12, so it gives a single column of heights.
  const ExploredSetUp setups[] = {
      {"local single P3", SpacingMode::LocalRoads, 3, 0, kOffsetQuarterReserve, 6, 8, 0.5f, 8, 20, 6},
      {"local staggered P4 de-rated", SpacingMode::LocalRoads, 4, 1, kOffsetHalfReserve, 6, 7.5f, 0.5f, 10, 14, 4},
      {"local opposite user LTPs 1 m, power unknown", SpacingMode::LocalRoads, 2, 2, 1.0f, 7, 8, 1, 12, 12, 1, 7,
       10.0f, 0.65f, true, 0.0f},
      {"pathway single P3 (Epv)", SpacingMode::Pathways, 3, 0, 0.0f, 3, 5, 1, 2, 5, 1.5f},
      {"pathway opposite P4 LED", SpacingMode::Pathways, 4, 2, -0.5f, 4, 5, 1, 2, 4, 2, 7},
  };
  for (const ExploredSetUp& c : setups) {
    SCOPED_TRACE(c.Name);
    const TempFolder folder;
    AppState state;
    RecordingHost host;
    InitialiseState(state, folder.path(), folder.path());
    state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
    state.Luminaire.LightSource = c.LightSource;
    state.Luminaire.IpRating = 6;
    state.Luminaire.UpcastAngle = c.Upcast;
    state.Luminaire.MaintenanceFactor = c.MaintenanceFactor;
    state.Luminaire.SystemPower = c.SystemPower;
    // The profile is 3000 h a year at full power plus 1200 h at half power. Both the table's
    // energy and the explorer's must use it.
    state.Profile = {3000.0f, {{0.5f, 1200.0f}}};
    state.Setup.CategoryIndex = c.Category;
    state.Setup.Arrangement = c.Arrangement;
    state.Setup.Offset = c.Offset;
    state.Setup.HeightFrom = c.HeightFrom;
    state.Setup.HeightTo = c.HeightTo;
    state.Setup.HeightStep = c.HeightStep;
    state.Setup.WidthFrom = c.WidthFrom;
    state.Setup.WidthTo = c.WidthTo;
    state.Setup.WidthStep = c.WidthStep;
    state.Setup.UserLtpsOn = c.UserLtps;
    // These values count only in rows with UserLtps on. The same values reach the explorer through
    // ExplorerValuesFromSetup.
    state.UserLtpValues = {4.0f, 0.5f, 8.0f, 0.0f};
    state.EpvSwitch = EpvSwitchFor(c.Category);
    // As picking the category on the set-up form sets it.
    state.FluxDeratingFactor = FluxDeratingFactor(c.Category, c.LightSource);
    std::vector<SpacingRunSummary> summaries;
    const SpacingSummarySink sink = [&](const SpacingRunSummary& s) { summaries.push_back(s); };
    const bool local = c.Mode == SpacingMode::LocalRoads;
    ASSERT_EQ(local ? TableLocal(state, host, {}, sink) : TablePath(state, host, {}, sink), SpacingRunStatus::Shown);
    ASSERT_EQ(summaries.size(), 1u);
    const SpacingRunSummary& s = summaries[0];

    // The engine takes the run's own intensity table and luminaire from the summary, so it starts
    // from the same data as the table.
    const ExplorerEngine engine(s.Itable, {s.Luminaire, state.EpvPlaneHeight, state.MinMountingHeight, state.Profile});
    // One entry per cell, laid out height-major: cell (h, w) is at h times the width count plus w.
    const std::vector<CellEnergy> energy = SummaryEnergy(s, state.Profile);
    const SpacingConditions tableConditions =
        MakeSpacingConditions(c.Mode, state.Setup, s.Luminaire, s.FluxDeratingFactor, s.Heading.Limits,
                              state.EpvSwitch == "Y", state.EpvPlaneHeight);
    const PreparedIntensities table = PrepareIntensities(s.Itable);
    int compliant = 0;
    for (size_t w = 0; w < s.Widths.size(); ++w) {
      // The base values sit at the first height of column w, at a 20 m spacing. The series then
      // varies only the height.
      const ExplorerValues base = ExplorerValuesFromSetup(c.Mode, state.Setup, state.UserLtpValues, s.Luminaire,
                                                          s.Heights[0], s.Widths[w], 20.0f);
      // The stepped heights must be exactly the table's heights, one point for each.
      const ExplorerSeries column = engine.Series(base, ExplorerControl::Height, ExplorerSteps(ExplorerControl::Height,
                                                                                               c.HeightFrom, c.HeightTo,
                                                                                               c.HeightStep));
      ASSERT_EQ(column.Points.size(), s.Heights.size());
      for (size_t h = 0; h < s.Heights.size(); ++h) {
        const float cell = s.SpacingAt(h, w);
        EXPECT_EQ(column.Points[h].Value, s.Heights[h]);
        // Compared to the last bit, with no tolerance.
        EXPECT_EQ(column.Points[h].Maximum, cell) << s.Heights[h] << " x " << s.Widths[w];
        const CellEnergy& tableEnergy = energy[h * s.Widths.size() + w];
        const CellEnergy& seriesEnergy = column.Points[h].Energy;
        EXPECT_EQ(seriesEnergy.Spacing, tableEnergy.Spacing);
        EXPECT_EQ(seriesEnergy.LuminairesPerKm, tableEnergy.LuminairesPerKm);
        EXPECT_EQ(seriesEnergy.PowerKnown, tableEnergy.PowerKnown);
        EXPECT_EQ(seriesEnergy.Dp, tableEnergy.Dp);
        EXPECT_EQ(seriesEnergy.De, tableEnergy.De);
        EXPECT_EQ(seriesEnergy.KwhPerKmYear, tableEnergy.KwhPerKmYear);
        // A compliant cell is checked 2.5 m below its maximum. A cell without a maximum is checked
        // at a fixed 15 m.
        const float chosen = cell > 0.0f ? cell - 2.5f : 15.0f;
        // The point's maximum must still be the table's cell, whatever spacing is chosen.
        const ExplorerPoint point = engine.Point(WithValue(WithValue(base, ExplorerControl::Height, s.Heights[h]),
                                                           ExplorerControl::Spacing, chosen));
        EXPECT_EQ(point.Maximum, cell) << s.Heights[h] << " x " << s.Widths[w];
        const DesignCheck expected = CheckDesign(table, tableConditions, s.Heights[h], s.Widths[w], chosen);
        EXPECT_EQ(point.Check.Ltps.Eav, expected.Ltps.Eav);
        EXPECT_EQ(point.Check.Ltps.Emin, expected.Ltps.Emin);
        EXPECT_EQ(point.Check.Ltps.Up, expected.Ltps.Up);
        EXPECT_EQ(point.Check.Ltps.Ev, expected.Ltps.Ev);
        EXPECT_EQ(point.Check.Complies, expected.Complies);
        EXPECT_EQ(point.Check.Criteria.size(), expected.Criteria.size());
        // Energy at the chosen spacing uses the Eav of the check at that spacing, not the table's
        // cell.
        const CellEnergy chosenEnergy = CellEnergyOf(c.SystemPower, state.Profile, LuminairesPerSpan(c.Mode, c.Arrangement),
                                                     s.Heights[h], s.Widths[w], chosen, expected.Ltps.Eav);
        EXPECT_EQ(point.Energy.LuminairesPerKm, chosenEnergy.LuminairesPerKm);
        EXPECT_EQ(point.Energy.PowerKnown, c.SystemPower > 0.0f);
        EXPECT_EQ(point.Energy.Dp, chosenEnergy.Dp);
        EXPECT_EQ(point.Energy.KwhPerKmYear, chosenEnergy.KwhPerKmYear);
        // Below a compliant maximum the check must comply. The heat map must then build without
        // error, and its Emin must equal the check's.
        if (cell > 0.0f) {
          ++compliant;
          // Opened at this cell, the explorer shows a spacing that complies.
          const float start = ExplorerStartSpacing(cell);
          EXPECT_LE(start, cell);
          // The start spacing lies at most 0.1 m below the cell. The extra 0.0001 absorbs float
          // error.
          EXPECT_GT(start, cell - 0.1001f);
          EXPECT_TRUE(CheckDesign(table, tableConditions, s.Heights[h], s.Widths[w], start).Complies)
              << s.Heights[h] << " x " << s.Widths[w] << " at " << start;
          EXPECT_TRUE(point.Check.Complies);
          EXPECT_EQ(point.HeatMap.Error, "");
          EXPECT_EQ(point.HeatMap.Emin, point.Check.Ltps.Emin);
          EXPECT_FALSE(point.HeatMap.Checks.empty());
        }
      }
    }
    // At least two compliant cells per set-up, so the energy and heat-map checks actually run.
    EXPECT_GE(compliant, 2);
  }
}

// The window's energy line: the energy table's figures, or the power named
// unknown and nothing guessed.
TEST(DesignExplorer, EnergyTextGivesThePowerFiguresOnlyWithAKnownPower) {
  // With the default 4200 h and 40 W: one luminaire per span over 25 m by 40 m is 1000 m² at Eav
  // 6. That gives D_P = 40 / 6000 = 0.0067 and D_E = 40 x 4200 / 1000 = 168.0. It also gives 1000
  // / 40 = 25 luminaires a km, drawing 1000 W, so 1000 x 4.2 = 4200 kWh/km/yr.
  const OperatingProfile profile;
  struct Case {
    float Power;
    std::string Text;
  };
  const Case cases[] = {
      {40.0f, "Luminaires per km: 25.00; D_P 0.0067 W/(lx·m²), D_E 168.0 Wh/m²/yr, 4200.0 kWh/km/yr"},
      {0.0f, "Luminaires per km: 25.00; energy: system power unknown, so D_P, D_E and kWh/km/yr are not given"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExplorerEnergyText(CellEnergyOf(c.Power, profile, 1.0f, 7.0f, 25.0f, 40.0f, 6.0f)), c.Text);
  }
}

// "Use this design" leaves the set-up as the form stores it: the form opens
// with the values, and the design joins the table's chosen ones once.
TEST(DesignExplorer, UsedDesignIsTheSetUpTheFormOpensWith) {
  const TempFolder folder;
  AppState state;
  InitialiseState(state, folder.path(), folder.path());
  state.Luminaire.LightSource = kHPS;
  ExplorerValues v;
  v.Mode = SpacingMode::Pathways;
  v.CategoryIndex = 4;
  v.Arrangement = 1;
  v.Offset = 0.5f;
  v.Height = 4.5f;
  v.Width = 3.0f;
  v.Spacing = 22.5f;
  v.MaintenanceFactor = 0.65f;
  // Using the same design twice must still leave exactly one chosen design.
  EXPECT_TRUE(UseExplorerDesign(state, v));
  EXPECT_TRUE(UseExplorerDesign(state, v));
  EXPECT_EQ(state.CalcMode, kCalcModePathways);
  EXPECT_EQ(state.Setup.ArrangementText, "Staggered");
  // HPS in category P4 is de-rated, and the factor follows the category the design sets.
  EXPECT_EQ(state.FluxDeratingFactor, 0.75f);
  EXPECT_EQ(state.Luminaire.MaintenanceFactor, 0.65f);
  ASSERT_TRUE(KeptTableSetup(state, kCalcModePathways).has_value());
  EXPECT_EQ(KeptTableSetup(state, kCalcModePathways)->Designs, (std::vector<ChosenDesign>{{4.5f, 3.0f, 22.5f}}));

  // A fresh state read from the same folder shows that the set-up was stored, not only held in
  // memory.
  AppState reopened;
  InitialiseState(reopened, folder.path(), folder.path());
  SetupForm form(kCalcModePathways);
  form.Open(reopened);
  EXPECT_EQ(form.Selected(SetupField::Arrangement), 1);
  // The form shows 0.5 without its leading zero, and a whole width as "3".
  EXPECT_EQ(Trim(form.Text(SetupField::Offset)), ".5");
  EXPECT_EQ(Trim(form.Text(SetupField::HeightFrom)), "4.5");
  EXPECT_EQ(Trim(form.Text(SetupField::WidthTo)), "3");
}

// Every control's first broken rule, with the set-up form's and the
// luminaire description's own messages; the luminaire here is IP5x.
TEST(DesignExplorer, ValidatesWithTheFormsRulesAndMessages) {
  // An IP5x luminaire lowers the MF ceiling to 0.7. The 0.5 m minimum height is what the first
  // message prints as ".5".
  ExplorerBasis basis;
  basis.Luminaire.IpRating = 5;
  basis.MinMountingHeight = 0.5f;
  struct Case {
    const char* Name;
    std::function<void(ExplorerValues&)> Change;
    ExplorerControl Control;
    const char* Message;
  };
  // Each case changes one field from the defaults and must break one rule only.
  const Case cases[] = {
      {"height above 20", [](ExplorerValues& v) { v.Height = 20.5f; }, ExplorerControl::Height,
       "Mounting height must be between .5 and 20 metres."},
      {"pathway at 1.5 m with an upcast",
       [](ExplorerValues& v) {
         v.Mode = SpacingMode::Pathways;
         // Offset is set to 0 because a reserve-code offset on a path is an error of its own, as
         // the check at the end shows. That would add a second issue.
         v.Offset = 0;
         v.Height = 1.5f;
       },
       ExplorerControl::Height, "For Pathways - Mounting Height must be greater than 1.5m if Upcast angle is not 0 degrees."},
      {"road reserve of 41 m", [](ExplorerValues& v) { v.Width = 41; }, ExplorerControl::Width,
       "Road reserve width must be between 1 and 40 metres."},
      {"path width of 0.5 m",
       [](ExplorerValues& v) {
         v.Mode = SpacingMode::Pathways;
         v.Offset = 0;
         v.Width = 0.5f;
       },
       ExplorerControl::Width, "Path width must be between 1 and 40 metres."},
      {"offset of -13 m", [](ExplorerValues& v) { v.Offset = -13; }, ExplorerControl::Offset,
       "Offset can be '*',  or between -12 and 30 metres."},
      {"upcast of 46", [](ExplorerValues& v) { v.Upcast = 46; }, ExplorerControl::Upcast,
       "Upcast angle must be between 0 and 45 degrees."},
      {"MF above the IP5x ceiling", [](ExplorerValues& v) { v.MaintenanceFactor = 0.75f; },
       ExplorerControl::MaintenanceFactor,
       "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7, try again"},
      {"MF below 0.1", [](ExplorerValues& v) { v.MaintenanceFactor = 0.05f; }, ExplorerControl::MaintenanceFactor,
       "Maintenance factor must be greater than 0.1."},
      {"flux of 99 lm", [](ExplorerValues& v) { v.LampFlux = 99; }, ExplorerControl::LampFlux,
       "Flux range is between 100 to 100000 lumens."},
      {"user Up with decimals",
       [](ExplorerValues& v) {
         v.UserLtpsOn = true;
         // Only the third user value carries decimals.
         v.User = {4, 0.5f, 7.5f, 0};
       },
       ExplorerControl::UserLtps, "Value can only be a whole number ie. no decimal places."},
      {"spacing of 301 m", [](ExplorerValues& v) { v.Spacing = 301; }, ExplorerControl::Spacing,
       "Spacing must be between 1 and 300 metres."},
  };
  // The default values break no rule with this basis.
  EXPECT_TRUE(ValidateExplorerValues(ExplorerValues{}, basis).empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExplorerValues v;
    c.Change(v);
    const std::vector<ExplorerIssue> issues = ValidateExplorerValues(v, basis);
    // Each broken control reports only its first rule, so exactly one issue is expected.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Control, c.Control);
    EXPECT_EQ(issues[0].Message, c.Message);
  }
  // The quarter and half reserve codes are offsets on a local road only.
  ExplorerValues path;
  path.Mode = SpacingMode::Pathways;
  path.Offset = kOffsetQuarterReserve;
  ASSERT_EQ(ValidateExplorerValues(path, basis).size(), 1u);
  EXPECT_EQ(ValidateExplorerValues(path, basis)[0].Control, ExplorerControl::Offset);
}

// A request overtaken while it runs is never answered, one still waiting is
// never run: with a slow engine, of three quick requests the first runs and
// is dropped, the second never runs, and only the third is answered.
TEST(DesignExplorer, NewestRequestWins) {
  std::mutex mutex;
  std::condition_variable started;
  std::vector<float> ran;
  std::vector<std::pair<uint64_t, float>> answered, charted;
  std::atomic<bool> release{false};
  ExplorerRunner::Work work;
  // The work records the height it ran and then blocks until release. That holds the first request
  // running while more are submitted.
  work.Point = [&](const ExplorerRequest& r) {
    {
      std::lock_guard lock(mutex);
      ran.push_back(r.Values.Height);
    }
    started.notify_all();
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ExplorerPoint p;
    // The answer encodes the request: height 8 gives 40.
    p.Maximum = r.Values.Height * 5.0f;
    return p;
  };
  work.Chart = [](const ExplorerRequest& r) {
    ExplorerSeries s;
    s.Points.push_back({r.Values.Height, 0, {}, ""});
    return s;
  };
  ExplorerRunner::Answers answers;
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> offCaller{true};
  // Answers must come from the runner's own thread. Any answer arriving on the calling thread
  // clears this flag.
  answers.Point = [&](uint64_t n, ExplorerPoint p) {
    if (std::this_thread::get_id() == caller) offCaller = false;
    std::lock_guard lock(mutex);
    answered.emplace_back(n, p.Maximum);
  };
  answers.Chart = [&](uint64_t n, ExplorerSeries s) {
    std::lock_guard lock(mutex);
    charted.emplace_back(n, s.Points[0].Value);
  };
  ExplorerRunner runner(work, answers);
  ExplorerRequest request;
  request.Values.Height = 6.0f;
  const uint64_t first = runner.Submit(request);
  {
    std::unique_lock lock(mutex);
    // The test waits until the first request is actually running. The second request then queues
    // rather than replacing a request that has not started.
    started.wait(lock, [&] { return !ran.empty(); });
  }
  request.Values.Height = 7.0f;
  // The second request's number is not kept: it is overtaken while waiting and never runs.
  runner.Submit(request);
  request.Values.Height = 8.0f;
  const uint64_t third = runner.Submit(request);
  EXPECT_TRUE(runner.Superseded(first));
  EXPECT_FALSE(runner.Superseded(third));
  release = true;
  // Released, the first run finishes but is dropped. Only the third then runs and is answered.
  runner.WaitIdle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(ran, (std::vector<float>{6.0f, 8.0f}));
  EXPECT_EQ(answered, (std::vector<std::pair<uint64_t, float>>{{third, 40.0f}}));
  EXPECT_EQ(charted, (std::vector<std::pair<uint64_t, float>>{{third, 8.0f}}));
  EXPECT_TRUE(offCaller);
}

// The chart follows the control last moved, inside the forms' limits; the
// controls without a range chart the height.
TEST(DesignExplorer, ChartRangeFollowsTheControlLastMoved) {
  // The basis is IP6, with the height near the top of its range.
  ExplorerBasis basis;
  basis.Luminaire.IpRating = 6;
  ExplorerValues v;
  v.Height = 19.0f;
  v.MaintenanceFactor = 0.7f;
  // Spacing has no chart range of its own, so the chart varies the height. The height range is cut
  // at 20, the form's ceiling.
  const ExplorerRange height = ChartRange(v, basis, ExplorerControl::Spacing);
  EXPECT_EQ(height.Varied, ExplorerControl::Height);
  EXPECT_EQ(height.From, 17.0f);
  EXPECT_EQ(height.To, 20.0f);
  const ExplorerRange mf = ChartRange(v, basis, ExplorerControl::MaintenanceFactor);
  EXPECT_EQ(mf.Varied, ExplorerControl::MaintenanceFactor);
  // For IP6 the MF range reaches 0.8, above the IP5x ceiling of 0.7.
  EXPECT_EQ(mf.To, 0.8f);
  // An offset code has no metres to step.
  EXPECT_EQ(ChartRange(v, basis, ExplorerControl::Offset).Varied, ExplorerControl::Height);
  v.Offset = 2.0f;
  // Once the offset is in metres, it can be charted.
  EXPECT_EQ(ChartRange(v, basis, ExplorerControl::Offset).Varied, ExplorerControl::Offset);
  v.Mode = SpacingMode::Pathways;
  v.Height = 2.5f;
  // On a path the height range starts above 1.5 m, the height the table skips for pathways.
  EXPECT_GT(ChartRange(v, basis, ExplorerControl::Height).From, 1.5f);
}

// A table's maximum starts the spacing control at a tenth of a metre not
// above it: 48.996 m prints as 49.0 in the table, but 49.0 m may not comply.
TEST(DesignExplorer, StartSpacingNeverAboveTheMaximum) {
  // Rounded down to a tenth: 48.996 starts at 48.9, while an exact 49.0 and 0 stay as they are.
  EXPECT_EQ(ExplorerStartSpacing(48.996f), 48.9f);
  EXPECT_EQ(ExplorerStartSpacing(49.0f), 49.0f);
  EXPECT_EQ(ExplorerStartSpacing(48.94f), 48.9f);
  EXPECT_EQ(ExplorerStartSpacing(0.0f), 0.0f);
}

// Each stepped control reads back the value it was given; a path starts from
// metres of offset, never from a share of a reserve it does not have.
TEST(DesignExplorer, SteppedValuesAndAPathsOffset) {
  ExplorerValues v;
  for (const ExplorerControl c : {ExplorerControl::Height, ExplorerControl::Width, ExplorerControl::Offset,
                                  ExplorerControl::Upcast, ExplorerControl::MaintenanceFactor,
                                  ExplorerControl::LampFlux, ExplorerControl::Spacing}) {
    // WithValue and ValueOf must round-trip 3.25 through each stepped control.
    EXPECT_EQ(ValueOf(WithValue(v, c, 3.25f), c), 3.25f);
  }
  DesignSetup setup;
  setup.Offset = kOffsetQuarterReserve;
  const LuminaireData luminaire;
  // A reserve code has no meaning on a path, so the path starts at 0 m of offset. The local road
  // keeps the code.
  EXPECT_EQ(ExplorerValuesFromSetup(SpacingMode::Pathways, setup, {}, luminaire, 4, 3, 20).Offset, 0.0f);
  EXPECT_EQ(ExplorerValuesFromSetup(SpacingMode::LocalRoads, setup, {}, luminaire, 7, 16, 30).Offset,
            kOffsetQuarterReserve);
}

}  // namespace
}  // namespace wayglow
