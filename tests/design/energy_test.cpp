#include "design/energy.h"

#include <gtest/gtest.h>

#include "design/energy_report.h"

namespace wayglow {
namespace {

// Single sided and staggered: one luminaire per span; opposite: two. The
// count comes from the places the calculation stands at the span's ends, the
// same for both tables.
TEST(Energy, LuminairesPerSpanOfEachArrangement) {
  for (const SpacingMode mode : {SpacingMode::LocalRoads, SpacingMode::Pathways}) {
    EXPECT_EQ(LuminairesPerSpan(mode, 0), 1.0f);
    EXPECT_EQ(LuminairesPerSpan(mode, 1), 1.0f);
    EXPECT_EQ(LuminairesPerSpan(mode, 2), 2.0f);
  }
}

// One cell per arrangement, worked by hand with the default 4200 h:
//   single,    70 W, W 8,  S 30, Eav 4: A = 240, P = 70,
//     D_P = 70 / (4 x 240) = 0.072917, D_E = 70 x 4200 / 240 = 1225,
//     lum/km = 1000 / 30 = 33.333, W/km = 2333.33, kWh/km/yr = 2333.33 x 4.2 = 9800
//   staggered, 100 W, W 10, S 40, Eav 5: A = 400, P = 100,
//     D_P = 100 / (5 x 400) = 0.05, D_E = 100 x 4200 / 400 = 1050,
//     lum/km = 25, W/km = 2500, kWh/km/yr = 10500
//   opposite,  50 W, W 20, S 25, Eav 8: A = 500, P = 2 x 50 = 100,
//     D_P = 100 / (8 x 500) = 0.025, D_E = 100 x 4200 / 500 = 840,
//     lum/km = 2 x 1000 / 25 = 80, W/km = 4000, kWh/km/yr = 16800
TEST(Energy, HandWorkedCellOfEachArrangement) {
  struct Case {
    int Arrangement;
    float Power, W, S, Eav;
    float Area, SpanPower, Dp, De, PerKm, WattsPerKm, Kwh;
  };
  const Case cases[] = {
      {0, 70, 8, 30, 4, 240, 70, 0.0729167f, 1225, 33.3333f, 2333.33f, 9800},
      {1, 100, 10, 40, 5, 400, 100, 0.05f, 1050, 25, 2500, 10500},
      {2, 50, 20, 25, 8, 500, 100, 0.025f, 840, 80, 4000, 16800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arrangement);
    const CellEnergy e = CellEnergyOf(c.Power, {}, LuminairesPerSpan(SpacingMode::LocalRoads, c.Arrangement), 7.5f,
                                      c.W, c.S, c.Eav);
    ASSERT_TRUE(e.PowerKnown);
    EXPECT_FLOAT_EQ(e.Area, c.Area);
    EXPECT_FLOAT_EQ(e.SpanPower, c.SpanPower);
    EXPECT_NEAR(e.Dp, c.Dp, 1e-6f);
    EXPECT_NEAR(e.De, c.De, 0.01f);
    EXPECT_NEAR(e.LuminairesPerKm, c.PerKm, 0.001f);
    EXPECT_NEAR(e.WattsPerKm, c.WattsPerKm, 0.01f);
    EXPECT_NEAR(e.KwhPerKmYear, c.Kwh, 0.1f);
  }
}

// 2200 h at full power and 2000 h at half: t = 2200 + 0.5 x 2000 = 3200 h.
// The single sided cell above: D_E = 70 x 3200 / 240 = 933.33,
// kWh/km/yr = 2333.33 x 3.2 = 7466.67; D_P does not depend on the hours.
TEST(Energy, DimmedProfileCountsEachPeriodAtItsFraction) {
  const OperatingProfile profile{2200, {{0.5f, 2000}}};
  EXPECT_EQ(BurningHours(profile), 4200.0f);
  EXPECT_EQ(EquivalentFullPowerHours(profile), 3200.0f);
  const CellEnergy e = CellEnergyOf(70, profile, 1, 7.5f, 8, 30, 4);
  EXPECT_NEAR(e.De, 933.333f, 0.01f);
  EXPECT_NEAR(e.KwhPerKmYear, 7466.67f, 0.1f);
  EXPECT_NEAR(e.Dp, 0.0729167f, 1e-6f);
}

// Without a power nothing of it is guessed: Eav and the luminaires per km are
// still known, the power figures are not, and the table says "-".
TEST(Energy, UnknownPowerLeavesThePowerFiguresOut) {
  const CellEnergy e = CellEnergyOf(0, {}, 1, 7.5f, 8, 30, 4);
  EXPECT_FALSE(e.PowerKnown);
  EXPECT_NEAR(e.LuminairesPerKm, 33.3333f, 0.001f);
  EXPECT_EQ(e.Dp, 0.0f);
  EXPECT_EQ(e.KwhPerKmYear, 0.0f);
  const std::vector<std::string> texts = EnergyCellTexts(e);
  ASSERT_EQ(texts.size(), static_cast<size_t>(kEnergyColumns));
  EXPECT_EQ(texts[3], "4.00");
  EXPECT_EQ(texts[6], "33.33");
  for (const size_t i : {5u, 7u, 8u, 9u, 10u}) EXPECT_EQ(texts[i], "-") << i;
}

TEST(Energy, ProfileOptionsAndTheirChecks) {
  std::string error;
  const auto two = ParseDimmedPeriods("0.5:2000, 30%:1000", error);
  ASSERT_TRUE(two) << error;
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].Fraction, 0.5f);
  EXPECT_EQ((*two)[0].Hours, 2000.0f);
  EXPECT_FLOAT_EQ((*two)[1].Fraction, 0.3f);
  for (const char* bad : {"0.5", "half:2000", "0.5:2000h", ":100"}) {
    EXPECT_FALSE(ParseDimmedPeriods(bad, error)) << bad;
    EXPECT_NE(error.find("FRACTION:HOURS"), std::string::npos);
  }
  EXPECT_EQ(ProfileProblem({}), "");
  EXPECT_EQ(ProfileProblem({4200, {{0.5f, 4560}}}), "");  // exactly a year
  EXPECT_NE(ProfileProblem({4200, {{0.5f, 4561}}}), "");
  EXPECT_NE(ProfileProblem({-1, {}}), "");
  EXPECT_NE(ProfileProblem({4200, {{1.5f, 100}}}), "");
}

// The report states every number a reader needs to work the figures again.
TEST(Energy, ReportStatesTheAssumptionsAndTheCells) {
  SpacingRunSummary summary;
  summary.Heading.ItablePath = "/t/lum.cie";
  summary.Luminaire.Description = "POST TOP";
  summary.Luminaire.SystemPower = 70;
  summary.Arrangement = 2;
  summary.Heights = {7.5f};
  summary.Widths = {8, 20};
  summary.Spacing = {{0, 25}};
  summary.Eav = {{0, 8}};
  const std::vector<std::string> lines = EnergyReportLines(summary, {2200, {{0.5f, 2000}}});
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  EXPECT_NE(text.find("System power: 70 W a luminaire"), std::string::npos) << text;
  EXPECT_NE(text.find("Opposite, n = 2 luminaires per span"), std::string::npos) << text;
  EXPECT_NE(text.find("2200 h a year at full power, then 2000 h a year at 50 % of full power"), std::string::npos);
  EXPECT_NE(text.find("t = 3200 h a year"), std::string::npos) << text;
  // 2 x 70 = 140 W over 20 x 25 = 500 m² at 8 lx: D_P = 0.035, D_E = 140 x 3200 / 500 = 896;
  // 80 luminaires a km draw 5600 W, 5600 x 3.2 = 17920 kWh a year.
  EXPECT_NE(text.find("    7.5   20.0    25.0   8.00   500.0  140.0   80.00   5600.0    0.0350     896.0    17920.0"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    7.5    8.0       -   no compliant spacing"), std::string::npos) << text;
}

}  // namespace
}  // namespace wayglow
