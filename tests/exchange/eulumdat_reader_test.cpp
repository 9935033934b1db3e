#include "exchange/eulumdat_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/source_distribution.h"
#include "exchange/source_files.h"

namespace wayglow {
namespace {

using testing::LdtFile;

PhotometricSource Read(const std::string& text) {
  std::istringstream in(text);
  SourceReadResult r = ReadEulumdat(in, "t.ldt");
  EXPECT_TRUE(r.Source) << FormatDiagnostic(r.Error);
  return r.Source ? *r.Source : PhotometricSource{};
}

TEST(EulumdatReader, ReadsTheFixedLinesAndLampSet) {
  const PhotometricSource s = Read(LdtFile(1, 90, {0, 90, 180}, [](double, double g) { return 200 - g; }, 2, 5000));
  EXPECT_EQ(s.FormatName, "EULUMDAT");
  EXPECT_EQ(s.Maker, "ACME LIGHTING");
  EXPECT_EQ(s.Luminaire, "STREET LUMINAIRE");
  EXPECT_EQ(s.Catalogue, "SL-100");
  EXPECT_EQ(s.Lamp, "LED 4000K");
  EXPECT_EQ(s.LampCount, 2);
  EXPECT_FLOAT_EQ(s.LampFlux, 5000.0f);
  EXPECT_FALSE(s.Absolute);
  EXPECT_TRUE(s.PerKilolumen);
  EXPECT_EQ(s.Values, (std::vector<float>{200, 110, 20}));

  // A negative number of lamps: absolute photometry, the flux is the luminaire's.
  const PhotometricSource a = Read(LdtFile(1, 90, {0, 90, 180}, [](double, double) { return 7; }, -1, 4321));
  EXPECT_TRUE(a.Absolute);
  ASSERT_TRUE(a.StatedLuminaireFlux);
  EXPECT_FLOAT_EQ(*a.StatedLuminaireFlux, 4321.0f);
}

// Each set of lamps is six lines in turn; the flux is the total over the sets,
// and a negative count in the first set means absolute photometry.
TEST(EulumdatReader, ReadsEverySetOfLamps) {
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    bool absolute;
    int lamps;
    float total;  // LampFlux, or the stated luminaire flux when absolute
    const char* lamp;
  };
  const Case cases[] = {
      {"two sets", {"2|LED A 3000K|5000|3000 K|80|45", "1|LED B|1200|4000 K|90|12"}, false, 3, 6200, "LED A 3000K + LED B"},
      {"three sets, absolute", {"-1|LED110-CLO/730|3000|3000|>80|30", "1|LED110-CLO/730|1500|3000|>80|15", "2|AMBER|500|1800|20|8"},
       true, 4, 5000, "LED110-CLO/730 + AMBER"},
      {"two sets, absolute", {"-1|LED|4000|4000|70|40", "-1|LED|800|4000|70|9"}, true, 2, 4800, "LED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PhotometricSource s =
        Read(LdtFile(2, 90, {0, 90, 180}, [](double ci, double g) { return 200 + ci - g; }, 1, 1, testing::LdtLampSets(c.sets)));
    EXPECT_EQ(s.Absolute, c.absolute);
    EXPECT_EQ(s.LampCount, c.lamps);
    EXPECT_EQ(s.Lamp, c.lamp);
    EXPECT_FLOAT_EQ(c.absolute ? s.StatedLuminaireFlux.value_or(0) : s.LampFlux, c.total);
    if (c.absolute) {
      EXPECT_EQ(s.LampFlux, 0.0f);
    }
    ASSERT_EQ(s.LampSets.size(), c.sets.size());
    // The distribution after the sets is where it belongs: C 0, 90, 180 at gamma 0, 90, 180.
    EXPECT_EQ(s.Values, (std::vector<float>{200, 110, 20, 290, 200, 110, 380, 290, 200}));
  }
  const PhotometricSource s =
      Read(LdtFile(1, 90, {0, 90, 180}, [](double, double) { return 7; }, 1, 1, testing::LdtLampSets(cases[0].sets)));
  const LampSet& second = s.LampSets[1];
  EXPECT_EQ(second.Count, 1);
  EXPECT_EQ(second.Type, "LED B");
  EXPECT_FLOAT_EQ(second.Flux, 1200.0f);
  EXPECT_EQ(second.ColourTemperature, "4000 K");
  EXPECT_EQ(second.ColourRendering, "90");
  EXPECT_EQ(second.Wattage, "12");
}

// Each symmetry indicator stores its own planes; unfolded, every C angle finds
// the value of its image. I = C / 10 on the stored planes (C270..C90 as -90..90
// for indicator 3), 15-degree planes.
TEST(EulumdatReader, UnfoldsEverySymmetryIndicator) {
  struct Case {
    int isym;
    PlaneSymmetry symmetry;
    std::vector<float> expected;  // at C = 0, 45, 100, 200, 300
  };
  const auto signedC = [](double c, double) { return (c > 180 ? c - 360 : c) / 10.0 + 20.0; };
  const Case cases[] = {
      {0, PlaneSymmetry::None, {20, 24.5f, 30, 4, 14}},
      {1, PlaneSymmetry::Rotational, {20, 20, 20, 20, 20}},
      {2, PlaneSymmetry::MirrorC0C180, {20, 24.5f, 30, 36, 26}},
      {3, PlaneSymmetry::MirrorC90C270, {20, 24.5f, 28, 18, 14}},
      {4, PlaneSymmetry::Quadrant, {20, 24.5f, 28, 22, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isym);
    const PhotometricSource s = Read(LdtFile(c.isym, 15, {0, 90, 180}, signedC));
    EXPECT_EQ(s.Symmetry, c.symmetry);
    const SourceDistribution d(s);
    const float at[] = {0, 45, 100, 200, 300};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(d.At(at[i], 0.0f), c.expected[i], 1e-4f) << "C " << at[i];
  }
}

}  // namespace
}  // namespace wayglow
