#include "exchange/itable_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/text_codec.h"
#include "app/text_util.h"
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

// The peak of a conversion: the I-table's file position names the direction.
std::string PeakDirection(const ItableConversion& t) {
  // File azimuth A of the I-table looks along the source's angle A + streetSide - 90.
  return Direction(NormalisedDegrees(t.PeakAzimuth + t.StreetSide - 90.0f), t.StreetSide) + ", gamma " +
         ShownNumber(t.PeakGamma);
}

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

// The lumens the I-table's values are per 1000 of, and the factor from the
// source's values to cd per 1000 lm; false when the source holds no light.
bool KilolumenBasis(const PhotometricSource& s, float& factor, ItableConversion& t) {
  if (!s.Absolute) {
    t.KilolumenFlux = s.LampFlux;
    t.Basis = "per 1000 lamp lumens";
    if (s.PerKilolumen) {
      factor = 1.0f;
      return true;
    }
    factor = 1000.0f / s.LampFlux;
    return true;
  }
  if (s.StatedLuminaireFlux) {
    t.KilolumenFlux = *s.StatedLuminaireFlux;
    t.Basis = "absolute photometry, per 1000 lm of the luminaire flux the file states";
    factor = s.PerKilolumen ? 1.0f : 1000.0f / t.KilolumenFlux;
    return true;
  }
  const float flux = SourceDistribution(s).Flux();
  if (!(flux > 0.0f)) return false;
  factor = 1000.0f / flux;
  t.KilolumenFlux = s.PerKilolumen ? 0.0f : flux;
  t.Basis = s.PerKilolumen ? "absolute photometry without a stated flux, per 1000 lm of the flux integrated from the file"
                           : "absolute photometry, per 1000 lm of the luminaire flux integrated from the file";
  return true;
}

std::string CleanHeaderText(const std::string& text) {
  std::string clean;
  for (const char c : text) clean.push_back(c == ',' || (static_cast<unsigned char>(c) < 0x20) ? ' ' : c);
  return Trim(CharLeft(Trim(clean), kHeaderTextLength));
}

std::string HeaderLine(const PhotometricSource& s, const std::string& description, const ItableConversion& t) {
  std::string text = CleanHeaderText(description.empty() ? SourceHeaderText(s) : description);
  if (s.Absolute) {
    text += " (absolute photometry per 1000 of " +
            (t.KilolumenFlux > 0.0f ? Lumens(t.KilolumenFlux) : std::string("the integrated flux")) +
            (s.StatedLuminaireFlux ? " stated)" : " integrated)");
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

}  // namespace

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

ConversionResult ConvertToItable(const PhotometricSource& source, float streetSide, const std::string& description,
                                 const std::string& name) {
  ConversionResult result;
  ItableConversion t;
  t.StreetSide = NormalisedDegrees(streetSide);
  float factor = 1.0f;
  if (!KilolumenBasis(source, factor, t)) {
    result.Error = {name, 0, "intensities", "the file holds no light (every intensity is 0)"};
    return result;
  }
  // File azimuth A of the I-table (90 = front) looks along the source's C angle A + streetSide - 90.
  const SourceDistribution d(source);
  std::array<std::array<float, kMaxFileColumns>, kGammaCount> v{};
  float peak = 0.0f;
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = 0; p < kMaxFileColumns; ++p) {
      v[g][p] = d.At(kFileAzimuths[p] + t.StreetSide - 90.0f, kGammaAngles[g]) * factor;
      peak = std::max(peak, v[g][p]);
    }
  }
  if (!(peak > 0.0f)) {
    result.Error = {name, 0, "intensities", "the file holds no light (every intensity is 0)"};
    return result;
  }
  const std::array<int, kMaxFileColumns> mirror = MirrorPositions();
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = kSymmetricColumns; p < kMaxFileColumns; ++p) {
      t.SideDifference = std::max(t.SideDifference, std::fabs(v[g][p] - v[g][mirror[p]]));
    }
  }
  t.Tolerance = std::max(1.0f, kSymmetryTolerance * peak);
  t.Symmetric = t.SideDifference <= t.Tolerance;
  for (int g = 0; g < kGammaCount; ++g) {
    for (int p = 0; p < t.ColumnCount(); ++p) {
      // A symmetric table keeps the mean of each value and its mirror image.
      const float value = t.Symmetric ? (v[g][p] + v[g][mirror[p]]) * 0.5f : v[g][p];
      const int whole = static_cast<int>(std::nearbyint(std::min(value, 1.0e9f)));
      t.Values[g][p] = whole;
      if (whole > t.Peak) {
        t.Peak = whole;
        t.PeakAzimuth = kFileAzimuths[p];
        t.PeakGamma = kGammaAngles[g];
      }
    }
  }
  if (t.Peak > kItableValueLimit) {
    result.Error = {name, 0, "peak intensity",
                    ShownNumber(t.Peak) + " cd per 1000 lm at " + PeakDirection(t) + " is above " + std::to_string(kItableValueLimit) +
                        ", the largest value an I-table holds; the file is not converted and not rescaled"};
    return result;
  }
  t.HeaderLine = HeaderLine(source, description, t);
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
  const std::string temporary = path + ".part";
  const std::string text = ItableFileText(table);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      error = "cannot write " + path;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::vector<std::string> ConversionFacts(const PhotometricSource& s, const StreetSideProposal& proposal,
                                         const ItableConversion* t) {
  std::vector<std::string> facts;
  facts.push_back("Format: " + s.FormatName);
  if (!s.Luminaire.empty()) facts.push_back("Luminaire: " + s.Luminaire);
  if (!s.Catalogue.empty()) facts.push_back("Catalogue number: " + s.Catalogue);
  if (!s.Maker.empty()) facts.push_back("Maker: " + s.Maker);
  if (!s.Lamp.empty()) facts.push_back("Lamp: " + s.Lamp);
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
  return facts;
}

}  // namespace wayglow
