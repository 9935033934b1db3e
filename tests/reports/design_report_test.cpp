#include "reports/design_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_state.h"
#include "base/build_info.h"
#include "pictures/picture_fixtures.h"

namespace wayglow {
namespace {

// A local road run by hand: two heights, three widths, one compliant grid.
SpacingRunSummary HandSummary() {
  SpacingRunSummary s;
  s.Mode = SpacingMode::LocalRoads;
  s.Heading = {"/data/post-top.cie", {}, 12.34f, Criteria{1.75f, 0.3f, 10.0f, 0.0f}, false};
  s.Itable = testing::ForwardThrowTable();
  s.Luminaire.LightSource = kHPS;
  s.Luminaire.IpRating = 6;
  s.Luminaire.MaintenanceFactor = 0.63f;
  s.FluxDeratingFactor = 0.75f;
  s.Heights = {5.0f, 6.0f};
  s.Widths = {8.0f, 10.0f, 12.0f};
  s.Spacing = {{30.04f, 0.0f, 12.96f}, {0.0f, 0.0f, 0.0f}};
  return s;
}

CompliantGrid HandGrid(float h, float w, float spacing, std::vector<float> values) {
  CompliantGrid grid{SpacingMode::LocalRoads, "/data/post-top.cie", h, w, spacing, {}, std::nullopt, {}};
  grid.Horizontal.Resize(2, 2);
  grid.Horizontal.Values = std::move(values);
  return grid;
}

const DesignFact* FactNamed(const std::vector<DesignFact>& facts, const std::string& label) {
  for (const DesignFact& f : facts) {
    if (f.Label == label) return &f;
  }
  return nullptr;
}

TEST(DesignReportPicks, DefaultsAreTheSmallestAndLargestWidthAtEachHeight) {
  SpacingRunSummary local = HandSummary();
  EXPECT_EQ(DefaultGridPicks(local), (std::vector<GridPick>{{5, 8}, {5, 12}, {6, 8}, {6, 12}}));
  local.Widths = {9.0f};
  EXPECT_EQ(DefaultGridPicks(local), (std::vector<GridPick>{{5, 9}, {6, 9}}));
  SpacingRunSummary path = HandSummary();
  path.Mode = SpacingMode::Pathways;
  path.Heights = {1.5f, 3.0f};  // 1.5 m is never calculated on a pathway
  EXPECT_EQ(DefaultGridPicks(path), (std::vector<GridPick>{{3, 8}, {3, 12}}));
  EXPECT_EQ(AllGridPicks(path).size(), 3u);
}

TEST(DesignReportPicks, ChoicesNameTheSpacingOfTheirCell) {
  const std::vector<GridChoice> choices = GridChoices({HandSummary()});
  ASSERT_EQ(choices.size(), 6u);
  EXPECT_EQ(choices[0].Text, "Mounting height 5.0 m, road reserve 8.0 m: spacing 30.0 m");
  EXPECT_TRUE(choices[0].Default);
  EXPECT_EQ(choices[1].Text, "Mounting height 5.0 m, road reserve 10.0 m: no compliant spacing");
  EXPECT_FALSE(choices[1].Default);
}

TEST(DesignReportFile, NameGetsPdfOnlyWithoutAnEnding) {
  const std::pair<const char*, const char*> cases[] = {
      {" report ", "report.pdf"},           {"/home/a/job.pdf", "/home/a/job.pdf"},
      {"/home/v2.0/report", "/home/v2.0/report.pdf"}, {"a.PDF", "a.PDF"}, {"   ", ""},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(DesignReportFileName(typed), expected) << typed;
}

// The table holds the text report's cell texts; a grid's checks are those of
// the compliance test; a pick without a compliant spacing has no picture.
TEST(DesignReportContent, TableChecksAndMissingHeatMaps) {
  AppState state;
  state.CompanyName = "Acme";
  state.JobName = "Main St";
  state.JobNote = "Stage 2, north side";
  state.FixedRunDate = RunDateTime{2027, 1, 2, 9, 5, 3};
  const std::vector<CompliantGrid> grids = {HandGrid(5, 8, 30.04f, {2.0f, 3.0f, 0.31f, 4.0f}),
                                            HandGrid(5, 12, 12.96f, {2.0f, 3.0f, 0.2f, 40.0f})};
  const DesignReport report = MakeDesignReport(state, {HandSummary()}, grids);

  EXPECT_EQ(FactNamed(report.TitleBlock, "Designer's note")->Value, "Stage 2, north side");
  EXPECT_EQ(FactNamed(report.TitleBlock, "Date")->Value, "02/01/2027 09:05");
  ASSERT_EQ(report.Sections.size(), 1u);
  const DesignSection& s = report.Sections[0];
  EXPECT_EQ(s.Table.Widths, (std::vector<std::string>{"8.0", "10.0", "12.0"}));
  ASSERT_EQ(s.Table.Rows.size(), 2u);
  EXPECT_EQ(s.Table.Rows[0].first, "5.0");
  EXPECT_EQ(s.Table.Rows[0].second, (std::vector<std::string>{"30.0", "-", "13.0"}));
  EXPECT_EQ(s.Table.Rows[1].second, (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_EQ(FactNamed(s.Luminaire, "Upward waste light ratio")->Value,
            "12.3 % (UWLR may be excessive - Refer to Table 2.10)");
  EXPECT_EQ(FactNamed(s.Luminaire, "Lamp flux de-rating")->Value.rfind("0.75 (HPS", 0), 0u);
  // The document states the real build date (never the text reports' old
  // build text) and a ratio under 1 % with its zero.
  const std::string program = FactNamed(report.TitleBlock, "Program")->Value;
  EXPECT_EQ(program, state.ProductTitle + " " + state.VersionText + " (Built: " + BuildDateText() + ")");
  EXPECT_EQ(program.find(state.BuildText), std::string::npos);
  SpacingRunSummary low = HandSummary();
  low.Heading.Uwlr = 0.6f;
  EXPECT_EQ(FactNamed(MakeDesignReport(state, {low}, grids).Sections[0].Luminaire, "Upward waste light ratio")->Value,
            "0.6 %");
  EXPECT_EQ(s.Plans.size(), 2u);
  EXPECT_EQ(s.Polar.size(), 2u);

  ASSERT_EQ(s.Grids.size(), 4u);  // 5 m: 8 and 12; 6 m: 8 and 12
  const DesignGridEntry& passing = s.Grids[0];
  ASSERT_TRUE(passing.Picture);
  EXPECT_EQ(passing.Caption, "Mounting height 5.0 m, road reserve 8.0 m, spacing 30.0 m");
  for (const CriterionLine& check : passing.Checks) EXPECT_TRUE(check.Holds) << check.Name;
  std::vector<std::pair<std::string, std::string>> statistics;
  for (const DesignFact& f : passing.Statistics) statistics.emplace_back(f.Label, f.Value);
  EXPECT_EQ(statistics, (std::vector<std::pair<std::string, std::string>>{
                            {"Minimum (Eph)", "0.31 lx at across 0.80 m, along 1.50 m"},
                            {"Average (Eav)", "2.33 lx"},
                            {"Maximum (Emax)", "4.00 lx"}}));
  const DesignGridEntry& failing = s.Grids[1];  // Emin 0.2 and Up 40 / 11.3
  std::vector<std::pair<std::string, bool>> held;
  for (const CriterionLine& check : failing.Checks) held.emplace_back(check.Name, check.Holds);
  EXPECT_EQ(held, (std::vector<std::pair<std::string, bool>>{{"Eph", false}, {"Eav", true}, {"Up", true}}));
  for (size_t i : {2u, 3u}) {
    EXPECT_FALSE(s.Grids[i].Picture);
    EXPECT_FALSE(s.Grids[i].Missing.empty());
  }
  EXPECT_TRUE(s.AnyCompliant);
}

// The LTP list as a table: each line's figures in their columns (".31"
// with its zero), the criterion of least margin marked as governing, and a
// height and width without a compliant spacing saying so.
TEST(DesignReportContent, LtpTableMarksTheGoverningCriterion) {
  SpacingRunSummary s = HandSummary();  // Eav >= 1.75, Eph >= 0.3, Up <= 10
  const SpacingMode local = SpacingMode::LocalRoads;
  s.LtpLines = LtpListHeading(local);
  s.LtpLines.push_back(LtpLine(local, 5.0f, 8.0f, 30.04f, {2.33f, 0.31f, 1.72f, 4.0f, 0.0f}, false));
  s.LtpLines.push_back(LtpLine(local, 5.0f, 10.0f, 20.0f, {1.80f, 0.9f, 2.0f, 3.6f, 0.0f}, false));
  s.LtpLines.push_back(LtpLine(local, 5.0f, 12.0f, 12.96f, {2.0f, 1.0f, 9.8f, 19.6f, 0.0f}, false));
  s.LtpLines.push_back(NoCompliantLtpLine(local, 6.0f, 8.0f));
  const DesignLtpTable table = MakeDesignReport(AppState{}, {s}, {}).Sections[0].Ltps;
  EXPECT_EQ(table.Columns.size(), 7u);
  ASSERT_EQ(table.Rows.size(), 4u);
  EXPECT_EQ(table.Rows[0].Cells, (std::vector<std::string>{"5.0", "8.0", "30.0", "2.33", "0.31", "2", "4.00"}));
  std::vector<int> governing;
  for (const DesignLtpTable::Row& row : table.Rows) governing.push_back(row.Governing);
  EXPECT_EQ(governing, (std::vector<int>{4, 3, 5, -1}));  // Eph, Eav, Up (printed 10), none
  EXPECT_EQ(table.Rows[3].Cells, (std::vector<std::string>{"6.0", "8.0", "No compliant spacing found"}));
}

// The pictures of one table read against each other: every plan view's
// colour scale tops at the highest maximum of the table's heights, every
// polar picture's radial scale at the highest peak of its planes, and each
// plan view states the flux behind its lux as the desktop window does.
TEST(DesignReportContent, PicturesOfATableShareTheirScales) {
  SpacingRunSummary summary = HandSummary();
  summary.Heights = {5.0f, 6.0f, 9.0f};
  summary.Spacing = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  summary.Luminaire.LampFlux = 10000.0f;
  const DesignSection s = MakeDesignReport(AppState{}, {summary}, {}).Sections[0];
  ASSERT_EQ(s.Plans.size(), 3u);
  float highest = 0;
  for (const DesignPlanEntry& plan : s.Plans) highest = std::max(highest, plan.View.Max);
  EXPECT_GT(highest, s.Plans.back().View.Max * 2.0f);  // the lower views are brighter
  for (const DesignPlanEntry& plan : s.Plans) {
    SCOPED_TRACE(plan.Caption);
    EXPECT_EQ(plan.View.ScaleMax(), highest);
    EXPECT_EQ(plan.View.Basis, "lx for 10000 lm lamp flux x maintenance factor 0.63 x de-rating 0.75 (4725 lm)");
  }
  ASSERT_EQ(s.Polar.size(), 2u);
  const float peak = std::max(s.Polar[0].Peak, s.Polar[1].Peak);
  EXPECT_GT(peak, std::min(s.Polar[0].Peak, s.Polar[1].Peak));
  for (const PolarCurves& curves : s.Polar) EXPECT_EQ(curves.ScaleMax(), peak);
}

// The criteria say what the designer chose: the adjacent span used or not
// for Epv, and user defined LTPs in place of the standard's table.
TEST(DesignReportContent, CriteriaTellTheDesignersChoices) {
  SpacingRunSummary path = HandSummary();
  path.Mode = SpacingMode::Pathways;
  path.Heading.EpvAssessed = true;
  AppState state;
  for (const std::string ignore : {"Y", "N"}) {
    for (const bool user : {false, true}) {
      SCOPED_TRACE(ignore + (user ? " user LTPs" : ""));
      state.Setup.IgnoreAdjacentSpan = ignore;
      state.Setup.UserLtpsOn = user;
      const DesignSection s = MakeDesignReport(state, {path}, {}).Sections[0];
      const std::string epv = FactNamed(s.Design, "Vertical illuminance (Epv)")->Value;
      EXPECT_TRUE(epv.ends_with(ignore == "Y" ? ", the adjacent span not used" : ", the adjacent span used")) << epv;
      const std::string category = FactNamed(s.Design, "Lighting category")->Value;
      EXPECT_EQ(category.find("user defined LTPs") != std::string::npos, user) << category;
      ASSERT_EQ(s.TableNotes.size(), 2u);
      EXPECT_EQ(s.TableNotes[1].find("Table 2.6") == std::string::npos, user) << s.TableNotes[1];
      EXPECT_EQ(s.TableNotes[1].find("user defined") != std::string::npos, user) << s.TableNotes[1];
    }
  }
}

// The calculator's working is told only while the MF it gave stands, for the
// rating it was given (the same choices a design job keeps).
TEST(DesignReportContent, MaintenanceFactorTellsHowItWasFound) {
  AppState state;
  state.MfChoices = MaintenanceFactorChoices{2, 1, 6, "0.71", 0.63f};
  SpacingRunSummary summary = HandSummary();
  EXPECT_EQ(FactNamed(MakeDesignReport(state, {summary}, {}).Sections[0].Luminaire, "Maintenance factor")->Value,
            "0.63 (MF calculator: LMF 0.89 (IP6x, Medium pollution, cleaned every 24 months) x LLMF 0.71)");
  summary.Luminaire.MaintenanceFactor = 0.7f;  // typed in afterwards
  EXPECT_EQ(FactNamed(MakeDesignReport(state, {summary}, {}).Sections[0].Luminaire, "Maintenance factor")->Value,
            "0.7");
  summary.Luminaire.MaintenanceFactor = 0.63f;
  summary.Luminaire.IpRating = 5;  // the rating changed afterwards
  EXPECT_EQ(FactNamed(MakeDesignReport(state, {summary}, {}).Sections[0].Luminaire, "Maintenance factor")->Value,
            "0.63");
}

}  // namespace
}  // namespace wayglow
