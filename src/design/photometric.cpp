#include "design/photometric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/text_util.h"
#include "photometry/luminaire_data.h"

namespace wayglow {

namespace {

// Elementary functions: evaluated in double, the result stored as a float.
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

// Arctangent in degrees: the float arctangent times the float degrees per radian.
inline float AtanDegrees(float x) { return Atan(x) * kDegreesPerRadian; }
inline float Radians(float degrees) { return degrees / kDegreesPerRadian; }

}  // namespace

// ------------------------------------------------------------ geometry

void NormaliseAngle(float& a) {
  if (!std::isfinite(a)) {
    a = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  // Far outside one turn the repeated steps would stall or take too long.
  if (std::fabs(a) > 36000.0f) a = static_cast<float>(std::fmod(static_cast<double>(a), 360.0));
  while (a >= 360.0f) a -= 360.0f;
  while (a < 0.0f) {
    a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // a tiny negative angle rounds up to 360
  }
}

AzimuthAndDistance AzimuthDistance(float p, float q) {
  const float d = Sqrt(p * p + q * q);
  const float c = p == 0.0f ? 90.0f : AtanDegrees(std::fabs(q) / std::fabs(p));
  float a;
  if (p >= 0.0f) {
    a = q >= 0.0f ? 90.0f - c : 90.0f + c;
  } else {
    a = q >= 0.0f ? 270.0f + c : 270.0f - c;
  }
  NormaliseAngle(a);
  return {a, d};
}

Offsets AzimuthToOffsets(float& azimuth, float distance) {
  NormaliseAngle(azimuth);
  if (distance == 0.0f) return {0.0f, 0.0f};
  const float r = Radians(azimuth);
  return {distance * Sin(r), distance * Cos(r)};
}

float AngleToCompass(float a) {
  float b = 90.0f - a;
  NormaliseAngle(b);
  return b;
}

// ------------------------------------------------------------ rounded tests

int DecimalPlaces(float value) {
  std::string text = Trim(NumberText(value));
  int exponent = 0;
  if (const size_t e = text.find('E'); e != std::string::npos) {
    exponent = static_cast<int>(LeadingNumber(text.substr(e + 1)));
    text.erase(e);
  }
  int decimals = 0;
  if (const size_t point = text.find('.'); point != std::string::npos) {
    text += "00";
    for (size_t i = text.size() - 1; i > point; --i) {
      if (text[i] != '0') {
        decimals = static_cast<int>(i - point);
        break;
      }
    }
  }
  decimals -= exponent;
  return decimals > 0 ? decimals : 0;
}

float RoundToDecimals(float value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > 40) decimals = 40;
  // The fixed-point text of the exact binary value rounds ties to even; reading
  // it back gives the nearest float. Neither depends on the locale.
  char buffer[96];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                     std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return value;
  float rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

bool RoundedLess(float value, float limit, int decimals) { return RoundToDecimals(value, decimals) < limit; }

bool RoundedGreater(float value, float limit, int decimals) {
  return RoundToDecimals(value, decimals) > limit;
}

// ------------------------------------------------------------ photometry

namespace {

// The 0-based index of the first of angles[1 .. n - 1] above x, n when none
// is; `from` holds that index for each whole degree, so only the few angles
// between the degree and x are looked at. Outside the degrees, or for NaN,
// the whole range is searched.
template <size_t N, size_t M>
int FirstAbove(const std::array<float, N>& angles, int n, const std::array<int32_t, M>& from, float x) {
  if (x >= 0.0f && x < static_cast<float>(M - 1)) {
    int k = from[static_cast<size_t>(x)];
    while (k < n && angles[static_cast<size_t>(k)] <= x) ++k;
    return k;
  }
  return static_cast<int>(std::upper_bound(angles.begin() + 1, angles.begin() + n, x) - angles.begin());
}

// Fills `from` and says whether angles[0 .. n - 1] lie a degree or more apart.
template <size_t N, size_t M>
bool FillFirstAbove(const std::array<float, N>& angles, int n, std::array<int32_t, M>& from) {
  for (size_t d = 0; d < M; ++d) {
    from[d] = static_cast<int32_t>(
        std::upper_bound(angles.begin() + 1, angles.begin() + n, static_cast<float>(d)) - angles.begin());
  }
  for (int k = 1; k < n; ++k) {
    if (!(angles[static_cast<size_t>(k)] - angles[static_cast<size_t>(k - 1)] >= 1.0f)) return false;
  }
  return true;
}

}  // namespace

PreparedIntensities PrepareIntensities(const ITable& table) {
  PreparedIntensities prepared;
  prepared.Table = &table;
  prepared.Nc = table.Symmetric ? 27 : kMaxPlanes;
  const bool planesApart = FillFirstAbove(table.PlaneAngles, prepared.Nc, prepared.PlaneFrom);
  const bool gammasApart = FillFirstAbove(table.GammaAngles, kGammaCount, prepared.GammaFrom);
  prepared.DegreeApart = planesApart && gammasApart;
  return prepared;
}

TiltTerms MakeTiltTerms(float h, float tilt) {
  if (tilt == 0.0f) return {tilt, 0.0f};  // R0 serves tilted luminaires only
  const float hTanT = h * Tan(Radians(tilt));
  return {tilt, Sqrt(h * h + hTanT * hTanT)};
}

Direction LuminaireDirection(float q, float p, float h, float rotation, float tilt, bool symmetric) {
  return LuminaireDirection(q, p, h, rotation, MakeTiltTerms(h, tilt), symmetric);
}

Direction LuminaireDirection(float q, float p, float h, float rotation, const TiltTerms& terms, bool symmetric) {
  const float tilt = terms.Tilt;
  const AzimuthAndDistance ad = AzimuthDistance(p, q);
  const float ratio = ad.Distance / h;
  const float theta = Atan(ratio);
  float c = ad.Azimuth - rotation;
  float gamma;
  if (tilt == 0.0f) {
    NormaliseAngle(c);
    gamma = theta * kDegreesPerRadian;
  } else {
    // Rotate the direction about the luminaire's C = 90 axis. f runs along the
    // front axis, s along the C = 90 axis.
    const Offsets sf = AzimuthToOffsets(c, ad.Distance);
    const float s = sf.P;
    const float f = sf.Q;
    // The angle in the front-to-back plane from the tilted axis, and the angle
    // out of that plane, which the tilt does not change.
    const float alpha = AtanDegrees(f / h) - tilt;
    const float beta = AtanDegrees(s / Sqrt(f * f + h * h));
    // Project onto a plane square to the tilted axis at distance R0.
    const float r0 = terms.R0;
    const float fT = r0 * Tan(Radians(alpha));
    const float sT = Sqrt(fT * fT + r0 * r0) * Tan(Radians(beta));
    if (std::fabs(alpha) <= 90.0f) {
      const AzimuthAndDistance tilted = AzimuthDistance(sT, fT);
      c = tilted.Azimuth;
      gamma = AtanDegrees(tilted.Distance / r0);
    } else {
      // The direction lies beyond the plane square to the tilted axis: the
      // projection comes out through the opposite side, with the front axis
      // reversed, and gamma' lies above 90.
      const AzimuthAndDistance tilted = AzimuthDistance(sT, -fT);
      c = tilted.Azimuth;
      gamma = 180.0f - AtanDegrees(tilted.Distance / r0);
    }
  }
  if (symmetric && c > 180.0f) c = 360.0f - c;
  return {ad.Azimuth, ad.Distance, theta, c, gamma};
}

std::optional<float> IntensityAt(const PreparedIntensities& prepared, float c, float gamma) {
  const ITable& t = *prepared.Table;
  // Also refuses a NaN angle.
  if (!(gamma >= t.GammaAngles[0] && gamma <= t.GammaAngles[kGammaCount - 1])) return std::nullopt;
  // kc: the first plane from 2 to Nc whose angle is above C', else Nc; kg
  // likewise for gamma'.
  const int kc = std::min(FirstAbove(t.PlaneAngles, prepared.Nc, prepared.PlaneFrom, c) + 1, prepared.Nc);
  const int kg = std::min(FirstAbove(t.GammaAngles, kGammaCount, prepared.GammaFrom, gamma) + 1, kGammaCount);
  const float c1 = t.Plane(kc);
  const float c0 = t.Plane(kc - 1);
  const float ia = Interpolate(c, c1, c0, t.Intensity(kc, kg), t.Intensity(kc - 1, kg));
  const float ib = Interpolate(c, c1, c0, t.Intensity(kc, kg - 1), t.Intensity(kc - 1, kg - 1));
  return Interpolate(gamma, t.Gamma(kg), t.Gamma(kg - 1), ia, ib);
}

float HorizontalIlluminance(float intensity, float theta, float h, float lumenScale) {
  const float c = Cos(theta);
  return lumenScale * intensity * (c * c) / (h * h) * c;
}

float VerticalIlluminanceMax(float intensity, float theta, float h, float lumenScale) {
  const float c = Cos(theta);
  const float s = Sin(theta);
  return lumenScale * intensity * (c * c) / (h * h) * s;
}

float LumenScale(float lampFlux, float maintenanceFactor, float fluxDeratingFactor) {
  return lampFlux * maintenanceFactor * fluxDeratingFactor / 1000.0f;
}

float LumenScale(const LuminaireData& luminaire, float fluxDeratingFactor) {
  return LumenScale(luminaire.LampFlux, luminaire.MaintenanceFactor, fluxDeratingFactor);
}

}  // namespace wayglow
