#include "app/batch_ranking.h"

#include <gtest/gtest.h>

#include "app/multi_results_csv.h"
#include "base/text_util.h"

namespace wayglow {
namespace {

// A file whose table has heights 6.5 and 7.5 and widths 12 and 16, with
// `spacing` and `eav` at 7.5 x 16 (30 m at 5 lx elsewhere).
BatchFileResult File(const std::string& name, float power, float spacing, float eav) {
  BatchFileResult f;
  f.File = name;
  f.SystemPower = power;
  f.Found.Heights = {6.5f, 7.5f};
  f.Found.Widths = {12, 16};
  f.Found.Spacing = {{30, 30}, {30, spacing}};
  f.Found.Eav = {{5, 5}, {5, spacing > 0 ? eav : 0.0f}};
  return f;
}

std::vector<std::string> Order(const std::vector<RankedFile>& ranked) {
  std::vector<std::string> names;
  for (const RankedFile& r : ranked) names.push_back(r.File->File);
  return names;
}

// kWh/km a year = power x 1000 / S x 4200 / 1000 (single sided):
//   a.ies 50 W at 25 m: 8400;  b.ldt 40 W at 20 m: 8400 (tie: larger spacing first);
//   c.cie 100 W at 50 m: 8400 too, the largest spacing;  d.cie 30 W at 40 m: 3150;
//   e.cie no power, 45 m;  f.ies none compliant at 7.5 x 16;  g.ldt refused.
TEST(BatchRanking, CompliantFirstThenKnownPowerThenTiesBySpacing) {
  std::vector<BatchFileResult> files = {File("a.ies", 50, 25, 4), File("b.ldt", 40, 20, 6), File("c.cie", 100, 50, 2),
                                        File("f.ies", 20, 0, 0),  File("d.cie", 30, 40, 3), File("e.cie", 0, 45, 3)};
  BatchFileResult refused;
  refused.File = "g.ldt";
  refused.Problem = "g.ldt: its flux is outside 100 to 100000 lm";
  files.insert(files.begin(), refused);

  const auto energy = RankBatch(files, RankKey::Energy, 7.5f, 16, 1, {});
  EXPECT_EQ(Order(energy), (std::vector<std::string>{"d.cie", "c.cie", "a.ies", "b.ldt", "e.cie", "g.ldt", "f.ies"}));
  // Poles: luminaires/km, power or not.
  EXPECT_EQ(Order(RankBatch(files, RankKey::Poles, 7.5f, 16, 1, {})),
            (std::vector<std::string>{"c.cie", "e.cie", "d.cie", "a.ies", "b.ldt", "g.ldt", "f.ies"}));
  // D_P = power / (Eav x 16 x S): a 0.03125, b 0.0208, c 0.0625, d 0.015625.
  EXPECT_EQ(Order(RankBatch(files, RankKey::Pdi, 7.5f, 16, 1, {})),
            (std::vector<std::string>{"d.cie", "b.ldt", "a.ies", "c.cie", "e.cie", "g.ldt", "f.ies"}));
  // At another height and width every file but the refused one is compliant.
  EXPECT_EQ(Order(RankBatch(files, RankKey::Energy, 6.5f, 12, 1, {})).front(), "f.ies");

  std::string text;
  for (const std::string& line : RankingLines(energy, RankKey::Energy, 7.5f, 16, 1, {})) text += line + "\n";
  EXPECT_NE(text.find("   1  d.cie     40.0   3.00    30.0   25.00    750.0   0.0156    196.9     3150.0"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   -  e.cie     45.0   3.00       -   22.22   system power unknown"), std::string::npos) << text;
  EXPECT_NE(text.find("   -  f.ies   no compliant spacing here"), std::string::npos) << text;
  EXPECT_NE(text.find("   -  g.ldt   g.ldt: its flux is outside"), std::string::npos) << text;
  EXPECT_EQ(RankKeyFromText("cost"), std::nullopt);
}

// The CSV's energy columns: the figures of a compliant cell; a file without
// power keeps Eav and luminaires/km, its power figures empty with the reason.
TEST(BatchRanking, CsvEnergyColumns) {
  const std::vector<BatchFileResult> files = {File("a.ies", 50, 25, 4), File("e.cie", 0, 0, 0)};
  const std::string csv = MultiResultsCsv(files, {"P4", "Opposite", 0.0f}, {2.0f, {2200, {{0.5f, 2000}}}});
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
      out.push_back(csv.substr(at, end - at));
    }
    return out;
  }();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NE(rows[0].find(",Problem,Warning,Eav at maximum spacing (lx),System power (W),Luminaires/km,"), std::string::npos);
  // Opposite: 2 x 50 W over 16 x 25 m at 4 lx: D_P = 100 / 1600 = 0.0625; t = 3200 h:
  // D_E = 100 x 3200 / 400 = 800; 80 a km, 4000 W/km, 12800 kWh/km a year.
  EXPECT_TRUE(rows[4].ends_with(",7.5,16.0,25.0,0.0,,,4.00,50,80.00,0.0625,800.0,12800.0,")) << rows[4];
  EXPECT_TRUE(rows[5].ends_with(",6.5,12.0,30.0,0.0,,,5.00,,66.67,,,,system power unknown")) << rows[5];
  EXPECT_TRUE(rows[8].ends_with(",7.5,16.0,,0.0" + std::string(9, ','))) << rows[8];
}

}  // namespace
}  // namespace wayglow
