#include "exchange/eulumdat_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/conversion_handover.h"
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

// Each set of lamps is six lines in turn. The sets are alternatives: the
// first is used unless another (or all lit together) is chosen, and a
// negative count in the set used means absolute photometry.
TEST(EulumdatReader, UsesOneLampSetAtATime) {
  const std::vector<std::string> alternatives = {"1|LED110-CLO/730|9408|3000 K|80|72", "1|LED120-CLO/730|10080|3000 K|80|79"};
  const std::vector<std::string> absoluteFirst = {"-1|LED A|4000|4000|70|40", "1|LED B|800|4000|70|9"};
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    int set;  // 0: as read (the first)
    bool absolute;
    int lamps;
    float flux;  // LampFlux, or the stated luminaire flux when absolute
    const char* lamp;
    const char* watts;
  };
  const Case cases[] = {
      {"first set by default", alternatives, 0, false, 1, 9408, "LED110-CLO/730", "72"},
      {"set 2", alternatives, 2, false, 1, 10080, "LED120-CLO/730", "79"},
      {"all sets lit together", alternatives, kAllLampSets, false, 2, 19488, "LED110-CLO/730 + LED120-CLO/730", "151"},
      {"absolute first set", absoluteFirst, 0, true, 1, 4000, "LED A", "40"},
      {"relative second set of the same file", absoluteFirst, 2, false, 1, 800, "LED B", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhotometricSource s =
        Read(LdtFile(2, 90, {0, 90, 180}, [](double ci, double g) { return 200 + ci - g; }, 1, 1, testing::LdtLampSets(c.sets)));
    std::string error;
    if (c.set != 0) {
      ASSERT_TRUE(UseLampSet(s, c.set, error)) << error;
    }
    EXPECT_EQ(s.LampSetUsed, c.set == 0 ? 1 : c.set);
    EXPECT_EQ(s.Absolute, c.absolute);
    EXPECT_EQ(s.LampCount, c.lamps);
    EXPECT_EQ(s.Lamp, c.lamp);
    EXPECT_FLOAT_EQ(c.absolute ? s.StatedLuminaireFlux.value_or(0) : s.LampFlux, c.flux);
    if (c.absolute) {
      EXPECT_EQ(s.LampFlux, 0.0f);
    }
    EXPECT_EQ(LampSetWatts(s), c.watts);
    // The distribution after the sets is where it belongs: C 0, 90, 180 at gamma 0, 90, 180.
    EXPECT_EQ(s.Values, (std::vector<float>{200, 110, 20, 290, 200, 110, 380, 290, 200}));
  }
  PhotometricSource s = Read(LdtFile(1, 90, {0, 90, 180}, [](double, double) { return 7; }, 1, 1,
                                     testing::LdtLampSets(alternatives)));
  std::string error;
  EXPECT_FALSE(UseLampSet(s, 3, error));
  EXPECT_EQ(error, "the file has no lamp set 3 (it has 2 sets)");
  EXPECT_EQ(s.LampSetUsed, 1);

  // --lamp-set as typed.
  EXPECT_EQ(LampSetFromText(" ALL ", error), kAllLampSets);
  EXPECT_EQ(LampSetFromText("2", error), 2);
  for (const char* bad : {"0", "-1", "1.5", "first", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LampSetFromText(bad, error));
    EXPECT_NE(error.find("--lamp-set"), std::string::npos);
  }
}

// Sets that are easy to misread are noted: no lamps with a flux ("0" or
// "-0"), and counts of both signs.
TEST(EulumdatReader, NotesDoubtfulLampCounts) {
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    bool absolute;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"0 lamps with a flux", {"0|LED|4000|4000|70|40"}, false,
       {"Lamp set 1 gives 0 lamps with 4000 lm: its flux is taken as the set's, as relative photometry (the count has "
        "no minus sign)"}},
      {"-0 lamps with a flux", {"-0|LED|4000|4000|70|40"}, true,
       {"Lamp set 1 gives -0 lamps with 4000 lm: its flux is taken as the set's, as absolute photometry (the count "
        "has a minus sign)"}},
      {"mixed signs", {"-1|LED|4000|4000|70|40", "2|LED|800|4000|70|9"}, true,
       {"The sets' lamp counts differ in sign: a set with a negative count is absolute photometry, one without is "
        "relative; the set used decides"}},
      {"nothing doubtful", {"2|LED|4000|4000|70|40", "1|LED|800|4000|70|9"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PhotometricSource s =
        Read(LdtFile(1, 90, {0, 90, 180}, [](double, double) { return 7; }, 1, 1, testing::LdtLampSets(c.sets)));
    EXPECT_EQ(s.Absolute, c.absolute);
    EXPECT_EQ(s.Notes, c.notes);
  }
}

TEST(EulumdatReader, KeepsEverySetsSixLines) {
  const PhotometricSource s =
      Read(LdtFile(1, 90, {0, 90, 180}, [](double, double) { return 7; }, 1, 1,
                   testing::LdtLampSets({"2|LED A 3000K|5000|3000 K|80|45", "1|LED B|1200|4000 K|90|12"})));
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
