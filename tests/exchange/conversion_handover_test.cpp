#include "exchange/conversion_handover.h"

#include <gtest/gtest.h>

#include "base/sha256.h"

#include <cmath>
#include <sstream>

#include "base/file_util.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/ies_reader.h"
#include "exchange/source_files.h"
#include "exchange/source_text.h"
#include "photometry/luminaire_data.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::IesFile;
using testing::LdtFile;
using testing::TempFolder;

const auto kDownward = [](double, double g) { return g > 90 ? 0.0 : 300.0 - g; };

ConversionHandOver HandOverOfText(const std::string& text, bool ies) {
  std::istringstream in(text);
  const SourceReadResult read = ies ? ReadIes(in, "t.ies") : ReadEulumdat(in, "t.ldt");
  EXPECT_TRUE(read.Source) << FormatDiagnostic(read.Error);
  if (!read.Source) return {};
  const ConversionResult converted = ConvertToItable(*read.Source, 90.0f, "", "t");
  EXPECT_TRUE(converted.Table) << FormatDiagnostic(converted.Error);
  return converted.Table ? HandOverOf(*read.Source, *converted.Table) : ConversionHandOver{};
}

TEST(ConversionHandOver, NamesLeds) {
  for (const char* led : {"LED", "48 LEDs 4000K", "1xLED", "LED110-CLO/730", "module (led)", "Light Emitting Diode"}) {
    EXPECT_TRUE(NamesLeds(led)) << led;
  }
  for (const char* other : {"", "150W HPS", "SEALED BEAM", "LEDGE LAMP", "CONTROLLED HID", "FILLED"}) {
    EXPECT_FALSE(NamesLeds(other)) << other;
  }
}

// Relative photometry hands on the lamps times their flux; absolute the
// luminaire flux stated or integrated. The lamp text loses its commas (the
// description refuses them), the header's note on absolute photometry stays
// out of the description.
// The light source a lamp text names, as a word of its own; none when it
// names none or two that differ.
TEST(ConversionHandOver, LightSourceNamedByTheLampText) {
  const std::pair<const char*, int16_t> cases[] = {
      {"60W LED module", kLED},        {"2xLED 4000K", kLED},          {"150W HPS", kHPS},
      {"HPS70 tubular", kHPS},         {"High Pressure Sodium 250W", kHPS}, {"LPS 35W", kLPS},
      {"low pressure sodium", kLPS},   {"MH 70W", kMH},                {"Metal Halide 150W", kMH},
      {"MV 125W", kMV},                {"mercury vapour 80W", kMV},    {"CFL 42W", kCFL},
      {"compact fluorescent 2x26W", kCFL}, {"2xT5 28W", kT5},          {"T5 54W", kT5},
      {"SEALED 70W", kLightSourceNone}, {"T50 lamp", kLightSourceNone}, {"100 MHz driver", kLightSourceNone},
      {"HPS or LED retrofit", kLightSourceNone}, {"", kLightSourceNone}, {"CFL T5 tube", kCFL},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(LightSourceNamed(text).value_or(kLightSourceNone), code) << text;
  }
}

TEST(ConversionHandOver, FluxLampAndLightSourceOfEachKind) {
  std::string twoLamps = IesFile({0, 90, 180, 270}, {0, 45, 90}, kDownward, 2900,
                                 "[LUMINAIRE] ROAD LIGHT\n[LAMP] 70W HPS, clear\n");
  twoLamps.replace(twoLamps.find("\n1 2900 1"), 9, "\n2 2900 1");
  const ConversionHandOver relative = HandOverOfText(twoLamps, true);
  EXPECT_EQ(relative.LampFlux, 5800.0f);
  EXPECT_EQ(relative.LampText, "70W HPS  clear");
  EXPECT_FALSE(relative.Led);
  EXPECT_EQ(relative.Description, "ROAD LIGHT");
  EXPECT_EQ(relative.LightSource, kHPS);

  const ConversionHandOver stated = HandOverOfText(LdtFile(1, 90, {0, 45, 90, 135, 180}, kDownward, -1, 4200), false);
  EXPECT_EQ(stated.LampFlux, 4200.0f);
  EXPECT_EQ(stated.LampText, "LED 4000K");
  EXPECT_TRUE(stated.Led);
  EXPECT_EQ(stated.Description, "STREET LUMINAIRE - SL-100 - ACME LIGHTIN");  // 40 characters
  // Whole lumens, rounded.
  EXPECT_EQ(HandOverOfText(LdtFile(1, 90, {0, 45, 90, 135, 180}, kDownward, -1, 13772.8), false).LampFlux, 13773.0f);

  const ConversionHandOver integrated =
      HandOverOfText(IesFile({0, 90, 180, 270}, {0, 45, 90}, kDownward, -1, "[LUMINAIRE] LED ROAD\n"), true);
  EXPECT_GT(integrated.LampFlux, 100.0f);
  EXPECT_EQ(integrated.LampFlux, std::round(integrated.LampFlux));
  EXPECT_EQ(integrated.LampText, "");
  EXPECT_FALSE(integrated.Led);  // the luminaire's name is not the lamp's
  EXPECT_EQ(integrated.Description, "LED ROAD");
}

// The power a conversion hands on: an IES file's input watts; the wattage of
// the EULUMDAT lamp sets whose flux it takes (every set, as their flux is
// summed); nothing when the file gives none or a set's wattage is no number.
TEST(ConversionHandOver, SystemPowerOfEachKind) {
  const std::vector<double> planes = {0, 90, 180, 270}, gammas = {0, 45, 90};
  const std::string ies = IesFile(planes, gammas, kDownward, 2900);  // input watts 60
  EXPECT_EQ(HandOverOfText(ies, true).SystemPower, 60.0f);
  std::string noWatts = ies;
  noWatts.replace(noWatts.find("\n1 1 60\n"), 8, "\n1 1 0\n");
  EXPECT_EQ(HandOverOfText(noWatts, true).SystemPower, 0.0f);

  const std::vector<double> ldtGammas = {0, 45, 90, 135, 180};
  EXPECT_EQ(HandOverOfText(LdtFile(1, 90, ldtGammas, kDownward), false).SystemPower, 50.0f);
  // Lamp sets are alternatives: the power is the wattage of the set used (the first).
  const auto sets = [&](const std::string& firstWattage) {
    return LdtFile(1, 90, ldtGammas, kDownward, 1, 0,
                   testing::LdtLampSets({"1|HPS 70W|6000|2000|20|" + firstWattage, "1|HPS 35W|2500|2000|20|41.5"}));
  };
  EXPECT_EQ(HandOverOfText(sets("78.5"), false).SystemPower, 78.5f);
  EXPECT_EQ(HandOverOfText(sets("2x35"), false).SystemPower, 0.0f);
  EXPECT_EQ(HandOverOfText(sets(""), false).SystemPower, 0.0f);
}

// The hand-over holds while the I-table holds the bytes the conversion wrote,
// one record a path, until it is forgotten.
TEST(ConversionHandOver, RememberedBesideTheItableUntilItChanges) {
  TempFolder folder;
  const std::string records = folder / "Quillon-Conversions.dat";
  const std::string a = folder.Write("a.cie", "table a"), b = folder.Write("b.cie", "table b");
  const auto handOver = [](const char* description, float flux, const char* lamp, bool led, const char* warning) {
    ConversionHandOver h;
    h.Description = description;
    h.LampFlux = flux;
    h.LampText = lamp;
    h.Led = led;
    h.FluxWarning = warning;
    return h;
  };
  ASSERT_TRUE(RememberHandOver(records, a, handOver("ROAD\tLIGHT", 5833.0f, "LED 4000K", true, "")));
  ASSERT_TRUE(RememberHandOver(records, b, handOver("POST TOP", 12000.0f, "150W HPS", false, "")));
  // Converted again; the warning on its flux goes with it.
  ASSERT_TRUE(RememberHandOver(records, a, handOver("ROAD LIGHT", 5900.0f, "LED", true, "The lamps'\tflux is 1000")));

  const auto found = FindHandOver(records, a);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Description, "ROAD LIGHT");
  EXPECT_EQ(found->LampFlux, 5900.0f);
  EXPECT_EQ(found->LampText, "LED");
  EXPECT_TRUE(found->Led);
  EXPECT_EQ(found->FluxWarning, "The lamps' flux is 1000");
  EXPECT_EQ(FindHandOver(records, b)->FluxWarning, "");
  EXPECT_EQ(FindHandOver(records, folder / "./b.cie")->LampFlux, 12000.0f);

  folder.Write("b.cie", "another table");
  EXPECT_FALSE(FindHandOver(records, b));
  folder.Write("b.cie", "table b");
  EXPECT_TRUE(FindHandOver(records, b));

  // A known power rides on the flux field, so a record without one (an older
  // program's) still reads, and one with it still gives its flux first.
  ConversionHandOver powered = handOver("POST TOP", 12000.0f, "150W HPS", false, "");
  powered.SystemPower = 158.5f;
  ASSERT_TRUE(RememberHandOver(records, b, powered));
  EXPECT_EQ(FindHandOver(records, b)->SystemPower, 158.5f);
  EXPECT_EQ(FindHandOver(records, b)->LampFlux, 12000.0f);
  EXPECT_EQ(FindHandOver(records, a)->SystemPower, 0.0f);
  EXPECT_NE(ReadWholeFile(records)->find("\t12000 158.5\t0\t150W HPS"), std::string::npos);

  ForgetHandOver(records, a);
  EXPECT_FALSE(FindHandOver(records, a));
  EXPECT_TRUE(FindHandOver(records, b));
  EXPECT_FALSE(FindHandOver(folder / "missing.dat", b));
  EXPECT_FALSE(RememberHandOver(records, folder / "missing.cie", {}));
}

// A tampered record file: texts with NUL, form feed and commas come back as
// the description would take them; a file far larger than any record file is
// read as none (and at once).
TEST(ConversionHandOver, ATamperedRecordFileIsReadAsTheDescriptionTakesIt) {
  TempFolder folder;
  const std::string a = folder.Write("a.cie", "table a");
  const std::string sha = Sha256Hex("table a");
  const std::string records = folder.Write(
      "Quillon-Conversions.dat", sha + "\t5000\t0\t150W\fHPS,x\t" + std::string("ROAD\0LIGHT", 10) + "\t" + a + "\r\n");
  const auto found = FindHandOver(records, a);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->LampText, "150W HPS x");
  EXPECT_EQ(found->Description, "ROAD LIGHT");
  folder.Write("Quillon-Conversions.dat", std::string(2u << 20, '\n') + sha + "\t5000\t0\tx\ty\t" + a + "\r\n");
  EXPECT_FALSE(FindHandOver(records, a));
}

}  // namespace
}  // namespace wayglow
