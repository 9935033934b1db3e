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

// Where and when the luminaire was measured and its lamps' colour
// temperature, under the keywords makers use; "" where the file has none.
TEST(IesReader, TestAndColourTemperatureKeywords) {
  struct Case {
    const char* keywords;
    const char* lab;
    const char* report;
    const char* testDate;
    const char* issueDate;
    const char* cct;
  };
  const Case cases[] = {
      {"[TESTLAB] Lab One\n[TEST] R-7\n[TESTDATE] 2026-03-04\n[ISSUEDATE] 2026-04-01\n[_CCT] 3000 K\n", "Lab One",
       "R-7", "2026-03-04", "2026-04-01", "3000 K"},
      {"[DATE] 1 May 2025\n[COLORTEMP] 4000K\n", "", "", "1 May 2025", "", "4000K"},
      {"[TESTDATE] 2026-03-04\n[DATE] 1 May 2025\n[CCT] 2700\n", "", "", "2026-03-04", "", "2700"},
      {"[LUMINAIRE] ROAD\n", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords);
    const PhotometricSource s =
        Read(std::string("IESNA:LM-63-2002\n") + c.keywords + "TILT=NONE\n1 1500 1 2 1 1 2 0 0 0\n1 1 60\n0 90\n0\n100 0\n");
    EXPECT_EQ(s.TestLab, c.lab);
    EXPECT_EQ(s.ReportNumber, c.report);
    EXPECT_EQ(s.TestDate, c.testDate);
    EXPECT_EQ(s.IssueDate, c.issueDate);
    EXPECT_EQ(s.ColourTemperature, c.cct);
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

// Vertical ranges: outside them the luminaire gives no light; a range that
// stops short of 90 or 180 says so.
TEST(IesReader, VerticalRanges) {
  const auto value = [](double, double g) { return 100.0 + g; };
  struct Case {
    std::vector<double> verticals;
    float below, above;  // at gamma 45 and 135
    std::vector<std::string> notes;  // how each note begins
  };
  const std::string below = "No light given below the horizontal (gamma 90 to ";
  const Case cases[] = {
      {{0, 45, 90}, 145, 0, {}},
      {{0, 90, 180}, 145, 235, {}},
      {{90, 135, 180}, 0, 235, {below + "180 only)"}},
      {{0, 65, 130}, 145, 0, {"No light given above gamma 130"}},
      {{0, 40, 80}, 145, 0, {"No light given above gamma 80"}},
      {{90, 135, 150}, 0, 235, {below + "150 only)", "No light given above gamma 150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verticals.back());
    const PhotometricSource s = Read(IesFile({0}, c.verticals, value));
    const SourceDistribution d(s);
    EXPECT_NEAR(d.At(10.0f, 45.0f), c.below, 1e-4f);
    EXPECT_NEAR(d.At(10.0f, 135.0f), c.above, 1e-4f);
    EXPECT_NEAR(d.At(10.0f, c.verticals.back() + 1.0f), 0.0f, 1e-4f);
    ASSERT_EQ(s.Notes.size(), c.notes.size());
    for (size_t i = 0; i < c.notes.size(); ++i) EXPECT_EQ(s.Notes[i].rfind(c.notes[i], 0), 0u) << s.Notes[i];
  }
}

// The encoding is decided before anything is read: a byte-order mark is
// skipped (and never hides the form's first line), a file that is all valid
// UTF-8 is UTF-8, any other Windows-1252.
TEST(IesReader, TextEncodings) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string rest = "TILT=NONE\n1 1000 0.5\n2 1 1 2 0 0 0\n2 1.1 50\n0 90\n0\n100 40\n";
  struct Case {
    const char* what;
    std::string text;
    const char* format;
    const char* maker;
    float atNadir;
  };
  const Case cases[] = {
      // 1.1 on the ballast line is the 2019 file generation type, not a factor.
      {"mark and 2019", bom + "IES:LM-63-2019\n[MANUFAC] Example Lighting\n" + rest, "IES LM-63-2019", "Example Lighting", 100},
      {"mark and 2002", bom + "IESNA:LM-63-2002\n[MANUFAC] Example Lighting\n" + rest, "IES LM-63-2002", "Example Lighting", 100},
      {"mark and 1995", bom + "IESNA:LM-63-1995\n[MANUFAC] Lumière\n" + rest, "IES LM-63-1995", "Lumière", 110},
      {"UTF-8 without mark", "IESNA:LM-63-2002\n[MANUFAC] Straßenlicht – Nord\n" + rest, "IES LM-63-2002",
       "Straßenlicht – Nord", 100},
      {"Windows-1252", "IESNA:LM-63-2002\n[MANUFAC] Stra\xDF" "enlicht \x96 Nord\n" + rest, "IES LM-63-2002",
       "Straßenlicht – Nord", 100},
      // One byte that is not UTF-8 makes the whole file Windows-1252.
      {"mixed", "IESNA:LM-63-2002\n[MANUFAC] Caf\xC3\xA9\n[LUMCAT] \xE9\n" + rest, "IES LM-63-2002", "CafÃ©", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PhotometricSource s = Read(c.text);
    EXPECT_EQ(s.FormatName, c.format);
    EXPECT_EQ(s.Maker, c.maker);
    ASSERT_FALSE(s.Values.empty());
    EXPECT_FLOAT_EQ(s.Values[0], c.atNadir);
  }
}

}  // namespace
}  // namespace wayglow
