#include "exchange/ies_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/source_distribution.h"
#include "exchange/source_files.h"

namespace wayglow {
namespace {

using testing::IesFile;

PhotometricSource Read(const std::string& text) {
  std::istringstream in(text);
  SourceReadResult r = ReadIes(in, "t.ies");
  EXPECT_TRUE(r.Source) << FormatDiagnostic(r.Error);
  return r.Source ? *r.Source : PhotometricSource{};
}

// One file in each form: the first line, the keywords, the factors that
// multiply the candela values and numbers spread over lines as they come.
TEST(IesReader, ReadsEveryForm) {
  struct Case {
    const char* first;        // the form's first line ("" for 1986)
    const char* name;
    float factor;             // multiplier 2 x ballast 0.5 x (lamp factor 3 before 2002)
  };
  const Case cases[] = {
      {"", "IES LM-63-1986", 3.0f},
      {"IESNA91\n", "IES LM-63-1991", 3.0f},
      {"IESNA:LM-63-1995\n", "IES LM-63-1995", 3.0f},
      {"IESNA:LM-63-2002\n", "IES LM-63-2002", 1.0f},
      {"IES:LM-63-2019\n", "IES LM-63-2019", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool keywords = *c.first != '\0';
    const std::string text = std::string(c.first) +
                             (keywords ? "[TEST] 123\n[MANUFAC] ACME\n[LUMCAT] RX-60\n[LUMINAIRE] ROAD\n"
                                         "[MORE] LIGHT 60W\n[LAMP] LED\n"
                                       : "ACME ROAD LIGHT 60W\nTILTED 5 DEGREES\n") +
                             "TILT=NONE\n2 1500\n2 3\n1 1 2\n0.2 0.4 0.1\n0.5 3 75\n0 45\n90\n0\n100\n200 300\n";
    const PhotometricSource s = Read(text);
    EXPECT_EQ(s.FormatName, c.name);
    EXPECT_EQ(s.Luminaire, keywords ? "ROAD LIGHT 60W" : "ACME ROAD LIGHT 60W");
    EXPECT_EQ(s.Maker, keywords ? "ACME" : "");
    EXPECT_EQ(s.Catalogue, keywords ? "RX-60" : "");
    EXPECT_EQ(s.LampCount, 2);
    EXPECT_FLOAT_EQ(s.LampFlux, 3000.0f);
    EXPECT_FALSE(s.Absolute);
    EXPECT_EQ(s.Symmetry, PlaneSymmetry::Rotational);
    EXPECT_EQ(s.Gammas, (std::vector<float>{0, 45, 90}));
    EXPECT_EQ(s.Values, (std::vector<float>{100 * c.factor, 200 * c.factor, 300 * c.factor}));
  }
}

TEST(IesReader, TiltIncludedIsReadAndNotApplied) {
  const PhotometricSource s = Read(
      "IESNA:LM-63-2002\n[TEST] 1\nTILT=INCLUDE\n1\n3\n0 15\n30\n1 0.98 0.95\n"
      "1 -1 1 2 1 1 2 0 0 0\n1 1 40\n0 90\n0\n50 0\n");
  EXPECT_TRUE(s.Absolute);
  EXPECT_EQ(s.Values, (std::vector<float>{50, 0}));
  ASSERT_EQ(s.Notes.size(), 1u);
  EXPECT_NE(s.Notes[0].find("TILT=INCLUDE"), std::string::npos);
}

// Every horizontal symmetry the format allows, unfolded to the whole circle.
// I = C / 10 + gamma on the stored planes, so every value shows where it came from.
TEST(IesReader, UnfoldsEveryHorizontalSymmetry) {
  const auto linear = [](double c, double g) { return c / 10.0 + g; };
  struct Case {
    std::vector<double> planes;
    PlaneSymmetry symmetry;
    // Expected intensity at gamma 0 for C = 0, 45, 100, 200, 300, 350.
    std::vector<float> atGammaZero;
  };
  const Case cases[] = {
      {{0}, PlaneSymmetry::Rotational, {0, 0, 0, 0, 0, 0}},
      {{0, 90}, PlaneSymmetry::Quadrant, {0, 4.5f, 8, 2, 6, 1}},
      {{0, 90, 180}, PlaneSymmetry::MirrorC0C180, {0, 4.5f, 10, 16, 6, 1}},
      {{90, 180, 270}, PlaneSymmetry::MirrorC90C270, {18, 13.5f, 10, 20, 24, 19}},
      {{0, 90, 180, 270, 360}, PlaneSymmetry::None, {0, 4.5f, 10, 20, 30, 35}},
      // 0..<360: the gap from 270 to 360 closes on plane 0 (value 0): at 300, a third of the way.
      {{0, 90, 180, 270}, PlaneSymmetry::None, {0, 4.5f, 10, 20, 18, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planes.back());
    const PhotometricSource s = Read(IesFile(c.planes, {0, 90, 180}, linear));
    EXPECT_EQ(s.Symmetry, c.symmetry);
    const SourceDistribution d(s);
    const float at[] = {0, 45, 100, 200, 300, 350};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(d.At(at[i], 0.0f), c.atGammaZero[i], 1e-4f) << "C " << at[i];
  }
}

// Vertical ranges: outside them the luminaire gives no light.
TEST(IesReader, VerticalRanges) {
  const auto value = [](double, double g) { return 100.0 + g; };
  for (const auto& [verticals, below, above] : {std::tuple{std::vector<double>{0, 45, 90}, 145.0f, 0.0f},
                                               std::tuple{std::vector<double>{0, 90, 180}, 145.0f, 235.0f},
                                               std::tuple{std::vector<double>{90, 135, 180}, 0.0f, 235.0f}}) {
    const PhotometricSource s = Read(IesFile({0}, verticals, value));
    const SourceDistribution d(s);
    EXPECT_NEAR(d.At(10.0f, 45.0f), below, 1e-4f);
    EXPECT_NEAR(d.At(10.0f, 135.0f), above, 1e-4f);
  }
}

}  // namespace
}  // namespace wayglow
