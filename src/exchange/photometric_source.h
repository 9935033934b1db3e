#pragma once
// A photometric file from outside (IES LM-63 or EULUMDAT) as read: its facts and
// its intensity distribution on its own angles, before any conversion.
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_diagnostic.h"

namespace wayglow {

enum class SourceFormat { Ies, Eulumdat };

// How the stored planes stand for the whole circle of C angles.
enum class PlaneSymmetry {
  Rotational,   // one plane stands for every C angle
  Quadrant,     // planes 0..90, mirrored about the 0-180 and 90-270 planes
  MirrorC0C180, // planes 0..180, mirrored about the 0-180 plane
  MirrorC90C270,// half the circle about the 90-270 plane (90..270, or -90..90 for 270 through 0 to 90)
  None,         // planes from 0 up to at most 360; the gap to 360 closes on plane 0
};

// One set of lamps as a EULUMDAT file gives it (six lines in turn). Makers
// list alternative lamp equipment as sets: one set is used at a time.
struct LampSet {
  int Count = 0;     // lamps in the set; negative for absolute photometry
  bool Negative = false;  // the count has a minus sign ("-0" included)
  std::string Type;  // UTF-8, as are the three texts below
  float Flux = 0.0f; // total lumens of the set
  std::string ColourTemperature, ColourRendering, Wattage;
};

// The lamp set choice that stands for every set lit together.
inline constexpr int kAllLampSets = -1;

struct PhotometricSource {
  SourceFormat Format = SourceFormat::Ies;
  std::string FormatName;  // "IES LM-63-2002", "EULUMDAT", ...
  // Text facts, UTF-8.
  std::string Maker, Catalogue, Luminaire, Lamp;
  // Where and when the luminaire was measured, as far as the file says ("" where
  // it does not): the laboratory, its report number, the date of the test and
  // the date the file was issued (EULUMDAT: its "date and user" line), and the
  // colour temperature of the lamps (EULUMDAT: the colour appearance of the
  // set or sets used).
  std::string TestLab, ReportNumber, TestDate, IssueDate, ColourTemperature;
  int LampCount = 0;      // lamps of the set used
  float LampFlux = 0.0f;  // total lumens of those lamps (0 with absolute photometry)
  std::vector<LampSet> LampSets;  // EULUMDAT: every set in file order
  // The set the lamps, flux and lamp text above are of: 1-based, kAllLampSets
  // for all sets lit together, 0 for a file without sets.
  int LampSetUsed = 0;
  bool Absolute = false;  // candela of the luminaire as measured, not per lamp lumen
  std::optional<float> StatedLuminaireFlux;  // lumens the file states for the luminaire itself
  std::optional<float> StatedLor;  // EULUMDAT: the light output ratio the file states, per cent
  float InputWatts = 0.0f;  // IES: the power the file states the luminaire draws (0: none)
  // Factor applied to the file's values on reading (candela multiplier, ballast
  // factor, conversion factor), and whether the values are already per 1000 lm.
  float ValueFactor = 1.0f;
  bool PerKilolumen = false;
  std::vector<std::string> Notes;  // what the reader took or left, one sentence each

  // The distribution: ascending gamma angles (0 straight down), ascending stored
  // C angles, and Values[plane * gammas + gamma] (candela, or cd per 1000 lm
  // when PerKilolumen), the value factor applied.
  PlaneSymmetry Symmetry = PlaneSymmetry::None;
  std::vector<float> Gammas;
  std::vector<float> Planes;
  std::vector<float> Values;

  float Value(size_t plane, size_t gamma) const { return Values[plane * Gammas.size() + gamma]; }
};

// The result of reading: the source, or the diagnostic that stopped the reading.
struct SourceReadResult {
  std::optional<PhotometricSource> Source;
  ExchangeDiagnostic Error;
};

}  // namespace wayglow
