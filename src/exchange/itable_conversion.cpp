#include "exchange/itable_conversion.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/file_util.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/exchange_limits.h"
#include "exchange/source_distribution.h"
#include "exchange/source_text.h"

namespace wayglow {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
// A throw or an elongation is taken as clear from this share of the downward flux on.
constexpr float kClearShare = 0.05f;
// The luminaire text of the header is cut to the length of the luminaire description.
constexpr size_t kHeaderTextLength = 40;
constexpr int kValuesPerLine = 17;
constexpr const char* kNoLight = "the file holds no light (every intensity is 0)";

float NormalisedDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a == 360.0f ? 0.0f : a;
}

float NearestQuarter(float a) { return NormalisedDegrees(std::round(a / 90.0f) * 90.0f); }

std::string Lumens(float flux) { return ShownNumber(std::round(flux)) + " lm"; }

// A direction as a person reads it, in whole degrees from 0 to 359 (never 360).
std::string WholeDegrees(float a) { return ShownNumber(NormalisedDegrees(std::round(a))); }

// The I-table's C of the photometric file's own angle `fileAzimuth` when the
// file's `streetSide` is the I-table's front: C = 0 the front, the road side.
float ItableC(float fileAzimuth, float streetSide) { return NormalisedDegrees(streetSide - fileAzimuth); }

// "C 75 (file azimuth 345)": the I-table's C with the file's own angle.
std::string Direction(float fileAzimuth, float streetSide) {
  return "C " + WholeDegrees(ItableC(fileAzimuth, streetSide)) + " (file azimuth " + WholeDegrees(fileAzimuth) + ")";
}

// A direction of the I-table given by its file azimuth and gamma, named by C.
std::string PeakDirection(float itableAzimuth, float gamma, float streetSide) {
  // File azimuth A of the I-table looks along the source's angle A + streetSide - 90.
  return Direction(NormalisedDegrees(itableAzimuth + streetSide - 90.0f), streetSide) + ", gamma " + ShownNumber(gamma);
}

// The peak of a conversion: the I-table's file position names the direction.
std::string PeakDirection(const ItableConversion& t) { return PeakDirection(t.PeakAzimuth, t.PeakGamma, t.StreetSide); }

// File position (0-based) of the mirror image of each position about the
// front-to-back plane (file azimuth A goes to 180 - A).
std::array<int, kMaxFileColumns> MirrorPositions() {
  std::array<int, kMaxFileColumns> mirror{};
  for (int p = 0; p < kMaxFileColumns; ++p) {
    const float image = NormalisedDegrees(180.0f - kFileAzimuths[p]);
    mirror[p] = static_cast<int>(std::find(kFileAzimuths.begin(), kFileAzimuths.end(), image) - kFileAzimuths.begin());
  }
  return mirror;
}

// A flux the file gives or the conversion integrates, as the messages show it.
std::string FluxText(float flux) {
  return std::isfinite(flux) ? ShownNumber(flux) + " lm" : "more than " + ShownNumber(FLT_MAX) + " lm";
}

// Why `flux` cannot be the lumens the values are scaled to 1000 of ("" when it can).
std::string UnscalableFlux(float flux) {
  if (std::isfinite(flux) && flux >= exchange_limits::kMinFlux && flux <= exchange_limits::kMaxFlux) return "";
  return FluxText(flux) + " is not a flux from " + ShownNumber(exchange_limits::kMinFlux) + " to " +
         ShownNumber(exchange_limits::kMaxFlux) + " lm, the range the intensities can be scaled by";
}

// The lumens the I-table's values are per 1000 of, and the factor from the
// source's values to cd per 1000 lm; the diagnostic's field and problem when
// the flux to scale by is none a luminaire has.
std::optional<std::pair<std::string, std::string>> KilolumenBasis(const PhotometricSource& s, float& factor,
                                                                  ItableConversion& t) {
  factor = 1.0f;
  if (!s.Absolute) {
    t.KilolumenFlux = s.LampFlux;
    t.Basis = "per 1000 lamp lumens";
    if (s.PerKilolumen) return std::nullopt;
    if (const std::string why = UnscalableFlux(s.LampFlux); !why.empty()) {
      return std::pair{std::string("lamp flux"), "the lamps' flux, " + why};
    }
    factor = 1000.0f / s.LampFlux;
    return std::nullopt;
  }
  if (s.StatedLuminaireFlux) {
    t.KilolumenFlux = *s.StatedLuminaireFlux;
    t.Basis = "absolute photometry, per 1000 lm of the luminaire flux the file states";
    if (s.PerKilolumen) return std::nullopt;
    if (const std::string why = UnscalableFlux(t.KilolumenFlux); !why.empty()) {
      return std::pair{std::string("luminaire flux"), "the luminaire flux the file states, " + why};
    }
    factor = 1000.0f / t.KilolumenFlux;
    return std::nullopt;
  }
  const float flux = SourceDistribution(s).Flux();
  if (flux == 0.0f) return std::pair{std::string("intensities"), std::string(kNoLight)};
  if (const std::string why = UnscalableFlux(flux); !why.empty()) {
    const float largest = s.Values.empty() ? 0.0f : *std::max_element(s.Values.begin(), s.Values.end());
    return std::pair{std::string("intensities"), "the flux integrated from the intensities (the largest " +
                                                     ShownNumber(largest) + " cd), " + why};
  }
  factor = 1000.0f / flux;
  t.KilolumenFlux = s.PerKilolumen ? 0.0f : flux;
  t.Basis = s.PerKilolumen ? "absolute photometry without a stated flux, per 1000 lm of the flux integrated from the file"
                           : "absolute photometry, per 1000 lm of the luminaire flux integrated from the file";
  return std::nullopt;
}

// The header text as the I-table reader takes it without question: no comma
// (the luminaire description keeps it in a settings record), no control
// character (a TAB or a line end would end or refuse the table) and no
// "TILT=" in any letter case (the mark of an IES file, which the reader
// refuses): "TILT=INCLUDE" is kept as "TILT =INCLUDE".
std::string CleanHeaderText(const std::string& text) {
  std::string clean;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    clean.push_back(c == ',' || b < 0x20 || b == 0x7F ? ' ' : c);
  }
  for (size_t at = UpperCase(clean).find("TILT="); at != std::string::npos; at = UpperCase(clean).find("TILT=")) {
    clean.insert(at + 4, " ");
  }
  return Trim(CharLeft(Trim(clean), kHeaderTextLength));
}

std::string HeaderLine(const PhotometricSource& s, const std::string& description, const ItableConversion& t) {
  // A header without text is no I-table to the reader: a description or file
  // text of nothing but blanks (or commas) gives way to the next.
  std::string text = CleanHeaderText(description);
  if (text.empty()) text = CleanHeaderText(SourceHeaderText(s));
  if (text.empty()) text = CleanHeaderText("Converted from " + s.FormatName);
  if (s.Absolute) {
    text += " (absolute photometry per 1000 of " +
            (t.KilolumenFlux > 0.0f ? Lumens(t.KilolumenFlux) + (s.StatedLuminaireFlux ? " stated)" : " integrated)")
                                    : std::string("the integrated flux)"));
  }
  return std::string("   0") + (t.Symmetric ? "   1" : "   0") + "   0   " + text;
}

std::string SymmetryName(const PhotometricSource& s) {
  switch (s.Symmetry) {
    case PlaneSymmetry::Rotational: return "rotationally symmetric (one plane)";
    case PlaneSymmetry::Quadrant: return "symmetric in each quadrant (planes 0 to 90)";
    case PlaneSymmetry::MirrorC0C180: return "symmetric about the 0-180 plane (planes 0 to 180)";
    case PlaneSymmetry::MirrorC90C270:
      return s.Planes.front() < 0.0f ? "symmetric about the 90-270 plane (planes 270 through 0 to 90)"
                                     : "symmetric about the 90-270 plane (planes 90 to 270)";
    case PlaneSymmetry::None: break;
  }
  return "no symmetry (planes 0 to " + ShownNumber(s.Planes.back()) + ")";
}

std::string Percent(float ratio) { return ShownNumber(std::round(ratio * 1000.0f) / 10.0f) + " %"; }

bool Near(float a, float b, float share) { return std::fabs(a - b) <= share * std::fabs(b); }

}  // namespace

std::vector<float> LumenFiguresNamed(const std::string& lampText) {
  std::vector<float> figures;
  const std::string upper = UpperCase(lampText);
  const auto digit = [&](size_t i) { return i < upper.size() && std::isdigit(static_cast<unsigned char>(upper[i])); };
  for (size_t i = 0; i < upper.size(); ++i) {
    if (!digit(i) || (i > 0 && (digit(i - 1) || upper[i - 1] == '.' || upper[i - 1] == ','))) continue;
    std::string number;
    size_t end = i;
    for (; end < upper.size() && (digit(end) || upper[end] == '.' || upper[end] == ','); ++end) {
      if (upper[end] != ',') number += upper[end];  // "5,400": a thousands separator
    }
    size_t unit = end;
    while (unit < upper.size() && upper[unit] == ' ') ++unit;
    const bool lm = upper.compare(unit, 2, "LM") == 0 &&
                    !(unit + 2 < upper.size() && std::isalpha(static_cast<unsigned char>(upper[unit + 2])));
    if (!lm && upper.compare(unit, 5, "LUMEN") != 0) continue;
    if (const std::optional<double> value = ParseSourceNumber(number); value && *value > 0.0) {
      figures.push_back(static_cast<float>(*value));
    }
  }
  return figures;
}

std::vector<std::string> FluxWarnings(const PhotometricSource& s, float integral) {
  std::vector<std::string> warnings;
  if (!(integral > 0.0f) || !std::isfinite(integral)) return warnings;
  if (s.Absolute) {
    if (!s.StatedLuminaireFlux) return warnings;
    const float stated = *s.StatedLuminaireFlux;
    // Values per 1000 lm of the stated flux integrate to 1000 lm when it is the luminaire's.
    const float luminaire = s.PerKilolumen ? integral * stated / 1000.0f : integral;
    if (!Near(luminaire, stated, kFluxMismatch)) {
      warnings.push_back("The intensities integrate to " + Lumens(luminaire) + ", the luminaire flux the file states is " +
                         Lumens(stated) + " (" + Percent(luminaire / stated) + " of it): check the flux");
    }
    return warnings;
  }
  const float lamps = s.PerKilolumen ? 1000.0f : s.LampFlux;
  if (!(lamps > 0.0f)) return warnings;
  const float lor = integral / lamps;
  if (lor > kLorAllowance) {
    warnings.push_back("The intensities integrate to " + Lumens(integral * s.LampFlux / lamps) + ", " + Percent(lor) +
                       " of the lamps' " + Lumens(s.LampFlux) +
                       ": a light output ratio above 100 % (the lamps' flux or the intensities are wrong)");
  }
  if (s.StatedLor && !Near(lor * 100.0f, *s.StatedLor, kFluxMismatch)) {
    warnings.push_back("The file states a light output ratio of " + ShownNumber(*s.StatedLor) +
                       " %; its intensities integrate to " + Percent(lor));
  }
  if (s.LampFlux == 1000.0f) {
    warnings.push_back("The lamps' flux is exactly 1000 lm: the file may be normalised to 1000 lm rather than give "
                       "the lamps' real flux; check the initial lamp flux");
  } else if (!s.PerKilolumen && Near(integral, 1000.0f, 0.01f)) {
    warnings.push_back("The intensities integrate to " + Lumens(integral) + ", as if normalised to 1000 lm, against the " +
                       Lumens(s.LampFlux) + " of the lamps the file states: check the flux");
  }
  const float perLamp = s.LampCount > 0 ? s.LampFlux / static_cast<float>(s.LampCount) : s.LampFlux;
  for (const float named : LumenFiguresNamed(s.Lamp)) {
    if (Near(named, s.LampFlux, 0.01f) || Near(named, perLamp, 0.01f)) continue;
    warnings.push_back("The lamp text names " + Lumens(named) + ", the file's lamp flux is " + Lumens(s.LampFlux) +
                       ": check which is the lamps' flux");
    break;
  }
  return warnings;
}

StreetSideProposal ProposeStreetSide(const PhotometricSource& source) {
  const SourceDistribution d(source);
  // Moments of the downward flux about the vertical: first (the throw) and second (the elongation).
  float total = 0.0f, x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  for (int ci = 0; ci < 72; ++ci) {
    const float c = static_cast<float>(ci) * 5.0f;
    const float cosC = static_cast<float>(std::cos(c * kRad)), sinC = static_cast<float>(std::sin(c * kRad));
    const float cos2C = static_cast<float>(std::cos(2.0 * c * kRad)), sin2C = static_cast<float>(std::sin(2.0 * c * kRad));
    for (int gi = 0; gi < 36; ++gi) {
      const float gamma = 1.25f + 2.5f * static_cast<float>(gi);
      const float sinG = static_cast<float>(std::sin(gamma * kRad));
      const float flux = d.At(c, gamma) * sinG;
      total += flux;
      x1 += flux * sinG * cosC;
      y1 += flux * sinG * sinC;
      x2 += flux * sinG * cos2C;
      y2 += flux * sinG * sin2C;
    }
  }
  StreetSideProposal p;
  if (total > 0.0f && std::hypot(x1, y1) >= kClearShare * total) {
    p.ThrowDirection = NormalisedDegrees(static_cast<float>(std::atan2(y1, x1) / kRad));
    p.Degrees = NearestQuarter(p.ThrowDirection);
    p.FromData = true;
    p.Reason = "the main downward throw points to " + Direction(p.ThrowDirection, p.Degrees);
  } else if (total > 0.0f && std::hypot(x2, y2) >= kClearShare * total) {
    // The pattern is long along the road: the street side is square to its long axis.
    const float axis = NormalisedDegrees(static_cast<float>(std::atan2(y2, x2) / kRad / 2.0));
    p.ThrowDirection = axis;
    // Both sides of such a pattern are alike: 0 or 90 stands for 180 or 270.
    p.Degrees = NearestQuarter(axis + 90.0f);
    if (p.Degrees >= 180.0f) p.Degrees -= 180.0f;
    p.FromData = true;
    // An axis: C 90 stands for C 270 as well.
    const float itableAxis = std::fmod(std::round(ItableC(axis, p.Degrees)), 180.0f);
    p.Reason = "no main throw; the light spreads furthest along C " + ShownNumber(itableAxis) + " (file azimuth " +
               WholeDegrees(axis) + "), taken as the road's direction";
  } else {
    p.Reason = "the light has no main direction; the usual street side, file azimuth 90, is kept";
  }
  return p;
}

std::string SourceHeaderText(const PhotometricSource& s) {
  std::string text;
  for (const std::string* part : {&s.Luminaire, &s.Catalogue, &s.Maker}) {
    if (Trim(*part).empty()) continue;
    if (!text.empty()) text += " - ";
    text += Trim(*part);
  }
  return text.empty() ? "Converted from " + s.FormatName : text;
}

std::optional<float> StreetSideFromText(const std::string& text, std::string& error) {
  const std::optional<double> degrees = ParseSourceNumber(Trim(text));
  if (!degrees || std::fabs(*degrees) > kStreetSideLimit) {
    error = "--street-side must be a C angle from -" + ShownNumber(kStreetSideLimit) + " to " +
            ShownNumber(kStreetSideLimit) + " degrees, not '" + text.substr(0, 40) + "'";
    return std::nullopt;
  }
  return static_cast<float>(*degrees);
}

ConversionResult ConvertToItable(const PhotometricSource& source, float streetSide, const std::string& description,
                                 const std::string& name) {
  ConversionResult result;
  const auto refuse = [&](const std::string& field, const std::string& problem) {
    result.Error = {name, 0, field, problem};
    return result;
  };
  if (!(std::fabs(streetSide) <= kStreetSideLimit)) {
    return refuse("street side", ShownNumber(streetSide) + " is not a C angle from -" + ShownNumber(kStreetSideLimit) +
                                     " to " + ShownNumber(kStreetSideLimit) + " degrees");
  }
  ItableConversion t;
  t.StreetSide = NormalisedDegrees(streetSide);
  float factor = 1.0f;
  if (const auto problem = KilolumenBasis(source, factor, t)) return refuse(problem->first, problem->second);
  // File azimuth A of the I-table (90 = front) looks along the source's C angle A + streetSide - 90.
  const SourceDistribution d(source);
  std::array<std::array<float, kMaxFileColumns>, kGammaCount> v{};
  // The peak in double as well, exact, so that values beyond single precision
  // are told as they are (float(peak) is the single-precision peak).
  double peak = 0.0;
  int peakG = 0, peakP = 0;
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = 0; p < kMaxFileColumns; ++p) {
      const float raw = d.At(kFileAzimuths[p] + t.StreetSide - 90.0f, kGammaAngles[g]);
      v[g][p] = raw * factor;
      if (std::isnan(v[g][p])) return refuse("intensities", "a value is not a number");
      const double exact = static_cast<double>(raw) * static_cast<double>(factor);
      if (exact > peak) {
        peak = exact;
        peakG = g;
        peakP = p;
      }
    }
  }
  if (!(peak > 0.0)) return refuse("intensities", kNoLight);
  const auto tooLarge = [&](double value, float itableAzimuth, float gamma) {
    return refuse("peak intensity", ShownNumber(value) + " cd per 1000 lm at " +
                                        PeakDirection(itableAzimuth, gamma, t.StreetSide) + " is above " +
                                        std::to_string(kItableValueLimit) +
                                        ", the largest value an I-table holds; the file is not converted and not "
                                        "rescaled");
  };
  // Far beyond the layout even after the mean of the two sides: told at once,
  // in double so that a value beyond single precision is shown as it is.
  if (peak > 2.0 * (kItableValueLimit + 1)) return tooLarge(std::round(peak), kFileAzimuths[peakP], kGammaAngles[peakG]);
  const std::array<int, kMaxFileColumns> mirror = MirrorPositions();
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = kSymmetricColumns; p < kMaxFileColumns; ++p) {
      t.SideDifference = std::max(t.SideDifference, std::fabs(v[g][p] - v[g][mirror[p]]));
    }
  }
  t.Tolerance = std::max(1.0f, kSymmetryTolerance * static_cast<float>(peak));
  t.Symmetric = t.SideDifference <= t.Tolerance;
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = 0; p < t.ColumnCount(); ++p) {
      // A symmetric table keeps the mean of each value and its mirror image.
      const float value = t.Symmetric ? (v[g][p] + v[g][mirror[p]]) * 0.5f : v[g][p];
      const int whole = static_cast<int>(std::nearbyint(value));
      t.Values[g][p] = whole;
      if (whole > t.Peak) {
        t.Peak = whole;
        t.PeakAzimuth = kFileAzimuths[p];
        t.PeakGamma = kGammaAngles[g];
      }
    }
  }
  if (t.Peak > kItableValueLimit) return tooLarge(t.Peak, t.PeakAzimuth, t.PeakGamma);
  if (t.Peak == 0) {
    return refuse("intensities", "the largest intensity, " + ShownNumber(peak) +
                                     " cd per 1000 lm, rounds to 0: every whole value of the I-table would be 0");
  }
  t.HeaderLine = HeaderLine(source, description, t);
  t.IntegratedFlux = d.Flux();
  t.Warnings = FluxWarnings(source, t.IntegratedFlux);
  if (std::all_of(t.Values[0].begin(), t.Values[0].begin() + t.ColumnCount(), [](int v) { return v == 0; })) {
    t.Notes.push_back("Straight down (gamma 0) every value rounds to 0 cd per 1000 lm; the calculations take it as 1 "
                      "and their reports say \"(Photometric data adjusted at G=0)\"");
  }
  result.Table = t;
  return result;
}

std::string ItableFileText(const ItableConversion& t) {
  std::string text = Utf8ToCp1252(t.HeaderLine) + "\r\n";
  int onLine = 0;
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = 0; p < t.ColumnCount(); ++p) {
      char field[16];
      std::snprintf(field, sizeof field, "%4d", t.Values[g][p]);
      text += field;
      if (++onLine == kValuesPerLine) {
        text += "\r\n";
        onLine = 0;
      }
    }
  }
  if (onLine > 0) text += "\r\n";
  return text;
}

bool WriteItableFile(const ItableConversion& table, const std::string& path, std::string& error) {
  const WriteResult written = WriteOutputFile(path, ItableFileText(table));
  if (!written) error = "cannot write " + path + ": " + written.reason;
  return written.ok;
}

std::vector<std::string> ConversionFacts(const PhotometricSource& s, const StreetSideProposal& proposal,
                                         const ItableConversion* t) {
  std::vector<std::string> facts;
  facts.push_back("Format: " + s.FormatName);
  if (!s.Luminaire.empty()) facts.push_back("Luminaire: " + s.Luminaire);
  if (!s.Catalogue.empty()) facts.push_back("Catalogue number: " + s.Catalogue);
  if (!s.Maker.empty()) facts.push_back("Maker: " + s.Maker);
  if (!s.Lamp.empty()) facts.push_back("Lamp: " + s.Lamp);
  if (s.LampSets.size() > 1) {
    for (size_t i = 0; i < s.LampSets.size(); ++i) {
      const LampSet& set = s.LampSets[i];
      std::string fact = "Lamp set " + std::to_string(i + 1) + ": " + std::to_string(std::abs(set.Count)) + " x " +
                         (set.Type.empty() ? std::string("(no type)") : set.Type) + ", " + Lumens(set.Flux);
      if (!set.ColourTemperature.empty()) fact += ", colour temperature " + set.ColourTemperature;
      if (!set.ColourRendering.empty()) fact += ", colour rendering " + set.ColourRendering;
      if (!set.Wattage.empty()) fact += ", wattage " + set.Wattage;
      facts.push_back(fact);
    }
    facts.push_back("Lamp set used: " + LampSetText(s) +
                    " (the sets are alternatives; choose another with --lamp-set N, or --lamp-set all for every "
                    "set lit together; in the conversion window, Lamp set)");
  }
  if (s.Absolute) {
    facts.push_back("Lamps: " + std::to_string(s.LampCount) + ", absolute photometry" +
                    (s.StatedLuminaireFlux ? ", luminaire flux stated " + Lumens(*s.StatedLuminaireFlux)
                                           : std::string(", no flux stated")));
  } else {
    facts.push_back("Lamps: " + std::to_string(s.LampCount) + ", " + Lumens(s.LampFlux) + " in all");
  }
  if (s.ValueFactor != 1.0f) facts.push_back("Values multiplied on reading by " + ShownNumber(s.ValueFactor));
  facts.push_back("Symmetry of the file: " + SymmetryName(s));
  facts.push_back("Angles: " + std::to_string(s.Planes.size()) + " C planes, " + std::to_string(s.Gammas.size()) +
                  " gamma angles from " + ShownNumber(s.Gammas.front()) + " to " + ShownNumber(s.Gammas.back()));
  facts.push_back("Street side proposed: file azimuth " + WholeDegrees(proposal.Degrees) + "; " + proposal.Reason);
  for (const std::string& note : s.Notes) facts.push_back("Note: " + note);
  if (!t) return facts;
  facts.push_back("Street side used: file azimuth " + WholeDegrees(t->StreetSide) + " is the I-table's front (C = 0)");
  facts.push_back("Values: " + t->Basis + (t->KilolumenFlux > 0.0f ? ", " + Lumens(t->KilolumenFlux) : std::string()));
  if (s.Absolute && t->KilolumenFlux > 0.0f) {
    facts.push_back("Enter " + Lumens(t->KilolumenFlux) + " as the initial lamp flux of this luminaire");
  }
  const std::string difference = ShownNumber(std::round(t->SideDifference * 10.0f) / 10.0f);
  const std::string allowed = ShownNumber(std::round(t->Tolerance * 10.0f) / 10.0f);
  facts.push_back(t->Symmetric ? "I-table: symmetric, 27 planes (the two sides differ by at most " + difference +
                                     " cd per 1000 lm; " + allowed + " allowed)"
                               : "I-table: asymmetric, 52 planes (the two sides differ by up to " + difference +
                                     " cd per 1000 lm; " + allowed + " allowed for a symmetric table)");
  facts.push_back("Peak: " + std::to_string(t->Peak) + " cd per 1000 lm at " + PeakDirection(*t));
  for (const std::string& note : t->Notes) facts.push_back("Note: " + note);
  for (const std::string& warning : t->Warnings) facts.push_back("Warning: " + warning);
  return facts;
}

}  // namespace wayglow
