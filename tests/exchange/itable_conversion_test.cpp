#include "exchange/itable_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_state.h"
#include "exchange/conversion_handover.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/ies_reader.h"
#include "exchange/photometric_file.h"
#include "exchange/source_files.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::IesFile;
using testing::Intensity;
using testing::Steps;

constexpr double kRad = 3.14159265358979323846 / 180.0;

PhotometricSource Ies(const std::string& text) {
  std::istringstream in(text);
  const SourceReadResult r = ReadIes(in, "t.ies");
  EXPECT_TRUE(r.Source) << FormatDiagnostic(r.Error);
  return r.Source ? *r.Source : PhotometricSource{};
}

ItableConversion Convert(const PhotometricSource& s, float streetSide, const std::string& description = "") {
  const ConversionResult r = ConvertToItable(s, streetSide, description, "t.ies");
  EXPECT_TRUE(r.Table) << FormatDiagnostic(r.Error);
  return r.Table ? *r.Table : ItableConversion{};
}

// File position (1-based) of a file azimuth, gamma row (1-based) of a gamma angle.
int Position(float azimuth) {
  return static_cast<int>(std::find(kFileAzimuths.begin(), kFileAzimuths.end(), azimuth) - kFileAzimuths.begin()) + 1;
}
int Row(float gamma) {
  return static_cast<int>(std::find(kGammaAngles.begin(), kGammaAngles.end(), gamma) - kGammaAngles.begin()) + 1;
}
int At(const ItableConversion& t, float azimuth, float gamma) { return t.Values[Row(gamma) - 1][Position(azimuth) - 1]; }

// Four planes at gamma 0, 90, 180 (one lamp of 1000 lm, so candela are cd/klm):
// worked by hand, linear in C and in gamma, whole numbers with ties to even.
const std::string kFourPlanes = IesFile({0, 90, 180, 270, 360}, {0, 90, 180}, [](double c, double g) {
  if (g == 0) return 100.0;
  if (g == 180) return 0.0;
  return c == 90 ? 200.0 : c == 180 ? 80.0 : c == 270 ? 20.0 : 50.0;
});

TEST(ItableConversion, ValuesWorkedByHand) {
  const ItableConversion t = Convert(Ies(kFourPlanes), 90.0f);
  EXPECT_FALSE(t.Symmetric);
  EXPECT_EQ(At(t, 90, 45), 150);   // plane 90: (100 + 200) / 2
  EXPECT_EQ(At(t, 0, 45), 75);     // plane 0: (100 + 50) / 2
  EXPECT_EQ(At(t, 45, 45), 112);   // halfway between 75 and 150: 112.5, to even
  EXPECT_EQ(At(t, 270, 45), 60);
  EXPECT_EQ(At(t, 180, 45), 90);
  EXPECT_EQ(At(t, 90, 92.5f), 194);  // 200 x (1 - 2.5 / 90)
  EXPECT_EQ(At(t, 90, 0), 100);
  EXPECT_EQ(t.Peak, 200);
  EXPECT_EQ(t.PeakAzimuth, 90.0f);
  EXPECT_EQ(t.PeakGamma, 90.0f);

  // Turned: the source's C 0 becomes the front, its C 270 the azimuth 0 side.
  const ItableConversion turned = Convert(Ies(kFourPlanes), 0.0f);
  EXPECT_EQ(At(turned, 90, 45), 75);
  EXPECT_EQ(At(turned, 0, 45), 60);
  EXPECT_EQ(At(turned, 270, 45), 90);
}

TEST(ItableConversion, SymmetryExactWithinToleranceOrNot) {
  // Planes 90..270 are symmetric about the front-to-back plane by definition.
  const auto shape = [](double c, double g) { return g > 90 ? 0.0 : 400.0 - g * 2 + std::fabs(c - 180.0); };
  const ItableConversion exact = Convert(Ies(IesFile(Steps(90, 270, 15), Steps(0, 180, 10), shape)), 90.0f);
  EXPECT_TRUE(exact.Symmetric);
  EXPECT_EQ(exact.SideDifference, 0.0f);
  EXPECT_EQ(exact.HeaderLine.substr(0, 15), "   0   1   0   ");
  EXPECT_EQ(exact.ColumnCount(), 27);

  // A full circle whose side towards azimuth 180 is `skew` brighter than the other.
  for (const auto& [skew, symmetric] : {std::pair{0.005, true}, std::pair{0.02, false}}) {
    const auto skewed = [&, skew = skew](double c, double g) {
      return shape(c < 90 ? 180 - c : c > 270 ? 540 - c : c, g) * (c > 90 && c < 270 ? 1.0 + skew : 1.0);
    };
    const ItableConversion t = Convert(Ies(IesFile(Steps(0, 345, 15), Steps(0, 180, 10), skewed)), 90.0f);
    EXPECT_EQ(t.Symmetric, symmetric) << skew << " difference " << t.SideDifference << " allowed " << t.Tolerance;
    EXPECT_FLOAT_EQ(t.Tolerance, 4.9f);  // 1% of the peak, 490
    if (symmetric) {
      // Each value is the rounded mean of the two sides: 380 and 381.9 give
      // 381, 410 and 412.05 give 411 (one side alone would be 1 off).
      EXPECT_EQ(At(t, 0, 10), 381);
      EXPECT_EQ(At(t, 30, 10), 411);
    }
  }
}

// A source built from a known distribution converts to that distribution at
// the I-table's angles, to the whole-number rounding: on the table's own angles
// for a smooth one, between coarse angles for one that is bilinear in them.
TEST(ItableConversion, AnalyticRoundTrip) {
  const auto smooth = [](double c, double g) {
    return g > 90 ? 0.0 : 200.0 + 150.0 * std::cos(g * kRad) * (1.0 + 0.5 * std::sin(c * kRad));
  };
  const auto bilinear = [](double c, double g) { return 100.0 + 2.0 * g + std::fabs(c - 180.0) / 3.0; };
  struct Case {
    const char* name;
    std::vector<double> planes, gammas;
    std::function<double(double, double)> intensity;
  };
  const Case cases[] = {{"smooth", Steps(0, 355, 5), Steps(0, 180, 2.5), smooth},
                        {"bilinear", Steps(0, 350, 10), Steps(0, 180, 15), bilinear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const float side : {90.0f, 180.0f}) {
      const ItableConversion t = Convert(Ies(IesFile(c.planes, c.gammas, c.intensity)), side);
      for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < t.ColumnCount(); ++p) {
          const double expected = c.intensity(std::fmod(kFileAzimuths[p] + side - 90.0 + 360.0, 360.0), kGammaAngles[g]);
          ASSERT_LE(std::fabs(t.Values[g][p] - expected), 0.5 + 1e-3)
              << "azimuth " << kFileAzimuths[p] << " gamma " << kGammaAngles[g];
        }
      }
    }
  }
}

TEST(ItableConversion, AbsolutePhotometryPerKilolumenOfItsFlux) {
  // A downward cosine distribution of 1000 cd holds pi x 1000 lumens (a little less
  // between its 2.5-degree angles, where the intensity is taken as linear).
  const auto cosine = [](double, double g) { return g > 90 ? 0.0 : 1000.0 * std::cos(g * kRad); };
  const PhotometricSource s = Ies(IesFile({0}, Steps(0, 180, 2.5), cosine, -1));
  ASSERT_TRUE(s.Absolute);
  const ItableConversion t = Convert(s, 90.0f);
  EXPECT_NEAR(t.KilolumenFlux, 3141.6f, 3.0f);
  EXPECT_EQ(At(t, 0, 0), 318);  // 1000 x 1000 / 3141.6
  EXPECT_NE(t.HeaderLine.find("(absolute photometry per 1000 of 3141 lm integrated)"), std::string::npos);
  const std::vector<std::string> facts = ConversionFacts(s, ProposeStreetSide(s), &t);
  EXPECT_NE(std::find(facts.begin(), facts.end(), "Enter 3141 lm as the initial lamp flux of this luminaire"),
            facts.end());

  // EULUMDAT states the luminaire's flux; its values are already per 1000 of it.
  std::istringstream ldt(testing::LdtFile(1, 90, {0, 90, 180}, [](double, double g) { return 300 - g; }, -1, 4200));
  const SourceReadResult led = ReadEulumdat(ldt, "t.ldt");
  ASSERT_TRUE(led.Source);
  const ItableConversion fromLdt = Convert(*led.Source, 90.0f);
  EXPECT_EQ(At(fromLdt, 0, 0), 300);
  EXPECT_EQ(fromLdt.KilolumenFlux, 4200.0f);
  EXPECT_NE(fromLdt.HeaderLine.find("(absolute photometry per 1000 of 4200 lm stated)"), std::string::npos);

  // A flux field of 0 states no flux: the values go per 1000 lm of the flux
  // integrated from the file (a 300 cd cosine holds 300 pi lm), never as they stand.
  std::istringstream unstated(testing::LdtFile(1, 90, Steps(0, 180, 2.5),
                                               [](double, double g) { return g > 90 ? 0.0 : 300.0 * std::cos(g * kRad); },
                                               -1, 0));
  const SourceReadResult noFlux = ReadEulumdat(unstated, "t.ldt");
  ASSERT_TRUE(noFlux.Source);
  EXPECT_FALSE(noFlux.Source->StatedLuminaireFlux);
  const ItableConversion integrated = Convert(*noFlux.Source, 90.0f);
  EXPECT_EQ(At(integrated, 0, 0), 318);  // 300 x 1000 / 942.5
  EXPECT_EQ(integrated.Basis,
            "absolute photometry without a stated flux, per 1000 lm of the flux integrated from the file");
  EXPECT_TRUE(integrated.HeaderLine.ends_with("(absolute photometry per 1000 of the integrated flux)"))
      << integrated.HeaderLine;
}

// The conversion integrates its own table and says what makes the stated flux
// doubtful, naming both numbers. A uniform intensity I holds 4 pi I lumens.
TEST(ItableConversion, FluxPlausibilityWarnings) {
  const auto uniform = [](double value) { return [value](double, double) { return value; }; };
  const double fourPi = 4.0 * 3.14159265358979323846;
  const auto ldt = [](const Intensity& i, int lamps, double flux) {
    std::istringstream in(testing::LdtFile(1, 90, Steps(0, 180, 5), i, lamps, flux));  // states LOR 80 %
    SourceReadResult r = ReadEulumdat(in, "t.ldt");
    EXPECT_TRUE(r.Source) << FormatDiagnostic(r.Error);
    return r.Source ? *r.Source : PhotometricSource{};
  };
  struct Case {
    const char* what;
    PhotometricSource source;
    std::vector<std::vector<std::string>> warnings;  // the words each warning holds, in order
  };
  const std::string lamp2070 = "[MANUFAC] ACME\n[LUMINAIRE] TEST LUMINAIRE\n[LAMP] LED module 2070 lm\n";
  const Case cases[] = {
      {"clean IES, LOR 70 %", Ies(IesFile({0}, Steps(0, 180, 5), uniform(0.7 * 2000 / fourPi), 2000)), {}},
      {"clean EULUMDAT, LOR 80 % as stated", ldt(uniform(800 / fourPi), 1, 3000), {}},
      {"LOR above 100 %", Ies(IesFile({0}, Steps(0, 180, 5), uniform(2.5 * 2000 / fourPi), 2000)),
       {{"5000 lm", "250 %", "2000 lm", "above 100 %"}}},
      {"normalised to 1000 lm, the lamp text names 2070 lm",
       Ies(IesFile({0}, Steps(0, 180, 5), uniform(0.6 * 1000 / fourPi), 1000, lamp2070)),
       {{"exactly 1000 lm"}, {"2070 lm", "1000 lm"}}},
       {"values integrate to 1000 lm against the 1817 lm declared",
       Ies(IesFile({0}, Steps(0, 180, 5), uniform(1000 / fourPi), 1817)), {{"1000 lm", "1817 lm"}}},
      {"absolute, integral 25 % above the luminaire flux stated", ldt(uniform(1250 / fourPi), -1, 4000),
       {{"5000 lm", "4000 lm", "125 %"}}},
      {"stated LOR far from the integral", ldt(uniform(300 / fourPi), 1, 3000), {{"80 %", "30 %"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ItableConversion t = Convert(c.source, 90.0f);
    ASSERT_EQ(t.Warnings.size(), c.warnings.size()) << ::testing::PrintToString(t.Warnings);
    for (size_t w = 0; w < c.warnings.size(); ++w) {
      for (const std::string& words : c.warnings[w]) EXPECT_NE(t.Warnings[w].find(words), std::string::npos) << t.Warnings[w];
    }
    // The facts carry every warning, and so does the hand-over.
    const std::vector<std::string> facts = ConversionFacts(c.source, ProposeStreetSide(c.source), &t);
    for (const std::string& warning : t.Warnings) {
      EXPECT_NE(std::find(facts.begin(), facts.end(), "Warning: " + warning), facts.end());
    }
    EXPECT_EQ(HandOverOf(c.source, t).FluxWarning.empty(), t.Warnings.empty());
  }
}

// Cases that used to pass without a word: a gamma 0 row that rounds to 0, a
// file with no light below the horizontal.
TEST(ItableConversion, NotesTheSilentCases) {
  const PhotometricSource dark = Ies(IesFile({0}, Steps(0, 180, 5), [](double, double g) { return g == 0 ? 0.2 : 100.0; }));
  const ItableConversion t = Convert(dark, 90.0f);
  ASSERT_EQ(t.Notes.size(), 1u);
  EXPECT_NE(t.Notes[0].find("gamma 0"), std::string::npos);
  const std::vector<std::string> facts = ConversionFacts(dark, ProposeStreetSide(dark), &t);
  EXPECT_NE(std::find(facts.begin(), facts.end(), "Note: " + t.Notes[0]), facts.end());

  const PhotometricSource upward = Ies(IesFile({0}, Steps(90, 180, 5), [](double, double) { return 100.0; }));
  ASSERT_EQ(upward.Notes.size(), 1u);
  EXPECT_NE(upward.Notes[0].find("No light given below the horizontal"), std::string::npos);

  // A clean file has neither.
  const PhotometricSource clean = Ies(IesFile({0}, Steps(0, 180, 5), [](double, double) { return 100.0; }));
  EXPECT_TRUE(clean.Notes.empty());
  EXPECT_TRUE(Convert(clean, 90.0f).Notes.empty());
}

TEST(ItableConversion, PeakAboveTheLayoutIsRefusedNotRescaled) {
  const auto value = [](float peak) { return [peak](double c, double g) { return g == 0 && c == 0 ? peak : 10.0; }; };
  // 100 lamp lumens: each candela is 10 cd per 1000 lm.
  const ConversionResult refused = ConvertToItable(Ies(IesFile({0, 90, 180, 270}, {0, 90, 180}, value(1000.05f), 100)),
                                                   90.0f, "", "big.ies");
  ASSERT_FALSE(refused.Table);
  EXPECT_EQ(FormatDiagnostic(refused.Error),
            "big.ies, peak intensity: 10000 cd per 1000 lm at C 90 (file azimuth 0), gamma 0 is above 9999, the largest value "
            "an I-table holds; the file is not converted and not rescaled");
  EXPECT_TRUE(ConvertToItable(Ies(IesFile({0}, {0, 90, 180}, value(999.9f), 100)), 90.0f, "", "x").Table);
  // No light at all is no luminaire either.
  EXPECT_EQ(ConvertToItable(Ies(IesFile({0}, {0, 90}, [](double, double) { return 0.0; })), 90.0f, "", "dark.ies")
                .Error.Problem,
            "the file holds no light (every intensity is 0)");
}

// The proposal follows the throw: a street side at 90 and one at 0; a pattern
// long along the road puts the street square to it; round light keeps 90.
TEST(ItableConversion, StreetSideProposal) {
  const auto throwTo = [](double side) {
    return [side](double c, double g) {
      return g > 90 ? 0.0 : 100.0 + 300.0 * std::sin(g * kRad) * std::max(0.0, std::cos((c - side) * kRad));
    };
  };
  const auto longAlong = [](double axis) {
    return [axis](double c, double g) {
      return g > 90 ? 0.0 : 100.0 + 300.0 * std::sin(g * kRad) * std::fabs(std::cos((c - axis) * kRad));
    };
  };
  struct Case {
    std::function<double(double, double)> intensity;
    float proposed;
    bool fromData;
  };
  const Case cases[] = {{throwTo(90), 90, true}, {throwTo(0), 0, true}, {throwTo(200), 180, true},
                        {longAlong(0), 90, true}, {longAlong(90), 0, true},
                        {[](double, double g) { return g > 90 ? 0.0 : 300.0; }, 90, false}};
  for (const Case& c : cases) {
    const PhotometricSource s = Ies(IesFile(Steps(0, 355, 5), Steps(0, 180, 5), c.intensity));
    const StreetSideProposal p = ProposeStreetSide(s);
    EXPECT_EQ(p.Degrees, c.proposed) << p.Reason;
    EXPECT_EQ(p.FromData, c.fromData) << p.Reason;
  }
  // Converted with the proposal, the throw is to the I-table's front (azimuth 90).
  const PhotometricSource s = Ies(IesFile(Steps(0, 355, 5), Steps(0, 180, 5), throwTo(0)));
  const ItableConversion t = Convert(s, ProposeStreetSide(s).Degrees);
  EXPECT_GT(At(t, 90, 60), At(t, 270, 60) + 200);
}

// Directions a person reads are the I-table's C (C = 0 the front) with the
// file's own angle in brackets; a throw just short of 360 reads as 0.
TEST(ItableConversion, DirectionsNamedByTheItablesC) {
  const auto throwTo = [](double side) {
    return [side](double c, double g) {
      return g > 90 ? 0.0 : 100.0 + 300.0 * std::sin(g * kRad) * std::max(0.0, std::cos((c - side) * kRad));
    };
  };
  struct Case {
    double side;
    const char* reason;
  };
  for (const Case c : {Case{345, "the main downward throw points to C 15 (file azimuth 345)"},
                       Case{359.7, "the main downward throw points to C 0 (file azimuth 0)"},
                       Case{100, "the main downward throw points to C 350 (file azimuth 100)"}}) {
    const PhotometricSource s = Ies(IesFile(Steps(0, 359.75, 0.25), Steps(0, 180, 5), throwTo(c.side)));
    EXPECT_EQ(ProposeStreetSide(s).Reason, c.reason) << c.side;
  }
  const PhotometricSource along =
      Ies(IesFile(Steps(0, 355, 5), Steps(0, 180, 5), [](double c, double g) {
        return g > 90 ? 0.0 : 100.0 + 300.0 * std::sin(g * kRad) * std::fabs(std::cos(c * kRad));
      }));
  EXPECT_EQ(ProposeStreetSide(along).Reason,
            "no main throw; the light spreads furthest along C 90 (file azimuth 0), taken as the road's direction");

  // The peak of a table turned to its street side: the file's 345 is the I-table's C 15.
  const PhotometricSource peaked = Ies(IesFile(Steps(0, 355, 5), {0, 60, 90}, [](double c, double g) {
    return g == 60 && c == 345 ? 500.0 : 100.0;
  }));
  const ItableConversion t = Convert(peaked, 0.0f);
  const std::vector<std::string> facts = ConversionFacts(peaked, ProposeStreetSide(peaked), &t);
  EXPECT_NE(std::find(facts.begin(), facts.end(), "Peak: 500 cd per 1000 lm at C 15 (file azimuth 345), gamma 60"),
            facts.end());
  EXPECT_NE(std::find(facts.begin(), facts.end(), "Street side used: file azimuth 0 is the I-table's front (C = 0)"),
            facts.end());
}

TEST(ItableConversion, HeaderTextFromTheFileOrGiven) {
  const PhotometricSource s = Ies(IesFile({0}, {0, 90}, [](double, double) { return 5.0; }, 1000,
                                          "[MANUFAC] ACME, INC\n[LUMCAT] RX-60\n[LUMINAIRE] ROAD LIGHT\n"));
  EXPECT_EQ(Convert(s, 90).HeaderLine, "   0   1   0   ROAD LIGHT - RX-60 - ACME  INC");
  EXPECT_EQ(Convert(s, 90, "A DESCRIPTION LONGER THAN FORTY CHARACTERS IS CUT").HeaderLine,
            "   0   1   0   A DESCRIPTION LONGER THAN FORTY CHARACTE");
  // Forty characters, not bytes: accented letters are kept whole.
  EXPECT_EQ(Convert(s, 90, "\xC3\x89" "CLAIRAGE \xC3\x80 LED DES RUES \xC3\x89" "TROITES DU CENTRE-VILLE").HeaderLine,
            "   0   1   0   \xC3\x89" "CLAIRAGE \xC3\x80 LED DES RUES \xC3\x89" "TROITES DU CEN");
}

// The file written is read back by the program's own I-table reader: status 0,
// the same values in file order.
TEST(ItableConversion, WrittenFileReadsBack) {
  testing::TempFolder folder;
  AppState state;
  state.Files.WorkingItableFile = folder / "working.tmp";
  testing::RecordingHost host;
  const auto shape = [](double c, double g) { return g > 90 ? 0.0 : 400.0 - g * 2 + std::fabs(c - 180.0); };
  for (const std::string& text : {kFourPlanes, IesFile(Steps(90, 270, 15), Steps(0, 180, 10), shape)}) {
    const ItableConversion t = Convert(Ies(text), 90.0f);
    const std::string path = folder / "out.cie";
    std::string error;
    ASSERT_TRUE(WriteItableFile(t, path, error)) << error;
    ASSERT_EQ(PrepareWorkingCopy(host, path, state.Files.WorkingItableFile), kPrepareOk);
    const std::optional<FileOrderTable> read = LoadFileOrderTable(state.Files.WorkingItableFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Symmetric, t.Symmetric);
    for (int g = 1; g <= kGammaCount; ++g) {
      for (int p = 1; p <= t.ColumnCount(); ++p) ASSERT_EQ(read->Value(p, g), t.Values[g - 1][p - 1]);
    }
    EXPECT_EQ(LoadItable(state, host), LoadResult::Ok);
    EXPECT_TRUE(host.Messages.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out.cie.part"));
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// Whatever text a file holds, the I-table written from it reads back through
// the program's own reader with status 0 in both forms: every seed of the
// readers' fuzzers that converts, and files whose texts would upset the
// header (a luminaire named "TILT=...", commas, TABs, characters Windows-1252
// lacks, nothing but commas).
TEST(ItableConversion, EveryWrittenTableReadsBack) {
  testing::TempFolder folder;
  struct Source {
    std::string name, text;
    const char* header;  // the header text expected, or nullptr for any
  };
  const auto flat = [](double, double g) { return g > 90 ? 0.0 : 200.0; };
  const auto named = [&](const std::string& luminaire) {
    return IesFile({0}, {0, 90, 180}, flat, 1000, "[LUMINAIRE] " + luminaire + "\n");
  };
  std::string ldtTilt = testing::LdtFile(1, 90, {0, 90, 180}, flat);
  ldtTilt.replace(ldtTilt.find("STREET LUMINAIRE"), 16, "TILT=INCLUDE");
  std::vector<Source> sources = {
      {"tilt.ldt", ldtTilt, "TILT =INCLUDE - SL-100 - ACME LIGHTING"},
      {"lower.ies", named("tilt=none road"), "tilt =none road"},
      {"twice.ies", named("TILTILT==1 TiLt=2"), "TILTILT ==1 TiLt =2"},
      {"tab.ies", named("ROAD\tLIGHT, 60 W"), "ROAD LIGHT  60 W"},
      {"wide.ies", named("Straße Ω 😀 \xEF\xBB\xBF"), "Straße ? ? ?"},
      {"commas.ies", IesFile({0}, {0, 90, 180}, flat, 1000, "[LUMINAIRE] ,,,\n"), "Converted from IES LM-63-2002"},
      {"mark.ies", "\xEF\xBB\xBF" + named("Éclairage"), "Éclairage"},
  };
  // Every seed of every fuzzer (the I-tables and settings among them are refused
  // as what they are) and the I-table fixtures, each under its own name.
  std::vector<std::filesystem::path> folders{std::string(WAYGLOW_FIXTURES) + "/photometry"};
  for (const auto& corpus : std::filesystem::directory_iterator(std::string(WAYGLOW_SOURCE_DIR) + "/fuzz/corpus")) {
    folders.push_back(corpus.path());
  }
  for (const std::filesystem::path& from : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      sources.push_back({from.filename().string() + "-" + entry.path().filename().string(), text.str(), nullptr});
    }
  }
  AppState state;
  state.Files.WorkingItableFile = folder / "working.tmp";
  testing::RecordingHost host;
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    const SourceReadResult read = ReadPhotometricFile(folder.Write(source.name, source.text));
    if (!read.Source) {
      EXPECT_FALSE(source.header) << FormatDiagnostic(read.Error);
      continue;
    }
    for (const float side : {ProposeStreetSide(*read.Source).Degrees, 0.0f}) {
      const ConversionResult converted = ConvertToItable(*read.Source, side, "", source.name);
      if (!converted.Table) continue;
      const std::string written = folder / "out.cie";
      std::string error;
      ASSERT_TRUE(WriteItableFile(*converted.Table, written, error)) << error;
      ASSERT_EQ(PrepareWorkingCopy(host, written, state.Files.WorkingItableFile), kPrepareOk);
      ASSERT_TRUE(LoadFileOrderTable(state.Files.WorkingItableFile));
      ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
      if (source.header) {
        EXPECT_EQ(ItableHeaderText(state.ItableHeaderLine), source.header);
      }
    }
  }
}

// Real I-tables written out as IES files (the file azimuth as the horizontal
// angle, the street side at 90) come back value for value, the street side
// proposed where it was.
TEST(ItableConversion, RealItablesComeBackThroughIes) {
  for (const char* name : {"01-cobrahead-hps150-type2.cie", "07-posttop-hps150-type5-square.cie"}) {
    SCOPED_TRACE(name);
    const std::optional<FileOrderTable> original =
        LoadFileOrderTable(std::string(WAYGLOW_FIXTURES) + "/photometry/" + name);
    ASSERT_TRUE(original);
    // A symmetric table gives the half 90..270 through its mirror image (180 - H).
    std::vector<double> planes = original->Symmetric ? Steps(90, 270, 5) : std::vector<double>{};
    if (!original->Symmetric) {
      planes.assign(kFileAzimuths.begin(), kFileAzimuths.end());
      std::sort(planes.begin(), planes.end());
    }
    const auto value = [&](double h, double g) {
      const float azimuth = static_cast<float>(original->Symmetric ? std::fmod(180.0 - h + 360.0, 360.0) : h);
      const int position = Position(azimuth);
      return position > original->ColumnCount ? -1.0 : double(original->Value(position, Row(static_cast<float>(g))));
    };
    // Only the table's own angles: planes of a symmetric table that it does not hold are left out.
    std::vector<double> held;
    for (double h : planes) {
      if (value(h, 0) >= 0) held.push_back(h);
    }
    std::vector<double> gammas(kGammaAngles.begin(), kGammaAngles.end());
    const PhotometricSource s = Ies(IesFile(held, gammas, value));
    const StreetSideProposal proposal = ProposeStreetSide(s);
    EXPECT_EQ(proposal.Degrees, 90.0f) << proposal.Reason;
    const ItableConversion t = Convert(s, proposal.Degrees);
    ASSERT_EQ(t.Symmetric, original->Symmetric);
    for (int g = 1; g <= kGammaCount; ++g) {
      for (int p = 1; p <= t.ColumnCount(); ++p) ASSERT_EQ(t.Values[g - 1][p - 1], original->Value(p, g));
    }
  }
}

}  // namespace
}  // namespace wayglow
