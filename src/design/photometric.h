#pragma once
// Geometry and photometry of one luminaire seen from a point: the direction in
// the luminaire's own frame, the intensity interpolated there and the
// illuminance it gives. Everything is single precision on purpose: each
// elementary function is evaluated in double and stored as a float, and each
// formula is worked one float operation at a time, left to right. The look-up
// functions allocate nothing and are meant for the inner loops.
//
// Angles are in degrees, lengths in metres, intensities in candela per 1000
// lamp lumens. C = 0 is the luminaire's front, C = 90 runs along the road.
#include <array>
#include <cstdint>
#include <optional>

#include "photometry/itable.h"

namespace wayglow {

struct LuminaireData;

inline constexpr float kDegreesPerRadian = 57.29577951f;

// ------------------------------------------------------------ geometry

// Adds or subtracts 360 until 0 <= a < 360. A value that is not finite
// becomes NaN; one of more than a hundred turns is first reduced in double.
void NormaliseAngle(float& a);

struct AzimuthAndDistance {
  float Azimuth;   // from the +q axis towards the +p axis, 0 <= A < 360
  float Distance;  // sqrt(p*p + q*q)
};
// (0, 0) gives 0 and 0; (0, q < 0) gives 180; (p > 0, 0) gives 90.
AzimuthAndDistance AzimuthDistance(float p, float q);

struct Offsets {
  float P;  // d sin A
  float Q;  // d cos A
};
// Normalises `azimuth` in place, then p = d sin A, q = d cos A (both 0 when d is 0).
Offsets AzimuthToOffsets(float& azimuth, float distance);

// 90 - a, normalised.
float AngleToCompass(float a);

// y1 + (x - x1) / (x2 - x1) * (y2 - y1).
inline float Interpolate(float x, float x1, float x2, float y1, float y2) {
  return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

// ------------------------------------------------------------ rounded tests

// The number of decimals of the value as the program prints it (7 significant
// digits, trailing zeros dropped): 0.3 gives 1, 1.75 gives 2, 10 gives 0.
int DecimalPlaces(float value);
// The float's exact binary value rounded to n decimals, ties to even, then
// taken to the nearest float.
float RoundToDecimals(float value, int decimals);
// Strict comparisons of the value rounded to n decimals with the limit.
bool RoundedLess(float value, float limit, int decimals);
bool RoundedGreater(float value, float limit, int decimals);
// The rounding digits a limit is tested with: DecimalPlaces(limit) + 1.
inline int LimitDigits(float limit) { return DecimalPlaces(limit) + 1; }

// ------------------------------------------------------------ photometry

// An I-table ready for look-ups: Nc = 27 planes (0..180) for a symmetric
// table, 53 (0..345 and the wrap plane 360) for an asymmetric one. It refers to
// the table, which must outlive it. For each whole degree it keeps where the
// search for the first angle above it ends, so that a look-up starts there.
struct PreparedIntensities {
  const ITable* Table = nullptr;
  int Nc = 0;
  // For degree d: the 0-based index of the first plane from the second on
  // whose angle is above d (Nc when none is), and the same for the gammas.
  std::array<int32_t, 362> PlaneFrom{};
  std::array<int32_t, 182> GammaFrom{};
  // True when the planes and the gammas each lie a degree or more apart, so
  // that a look-up moves at most one step on from its whole degree.
  bool DegreeApart = false;
  bool Symmetric() const { return Table->Symmetric; }
};
PreparedIntensities PrepareIntensities(const ITable& table);

// A point seen from a luminaire.
struct Direction {
  float Azimuth;   // road-frame azimuth of the point (AzimuthDistance of p, q)
  float Distance;  // horizontal distance d
  float Theta;     // untilted angle of incidence, radians: atan(d / h)
  float C;         // C' in the luminaire's frame (folded into 0..180 for a symmetric table)
  float Gamma;     // gamma' from the luminaire's (tilted) downward axis
};
// The point lies `q` across (road azimuth 0) and `p` along (azimuth 90) from
// the luminaire and `h` below it (h > 0). `rotation` is the road azimuth of the
// luminaire's front; `tilt` turns its downward axis towards its front.
Direction LuminaireDirection(float q, float p, float h, float rotation, float tilt, bool symmetric);
// What a tilt contributes that depends only on the tilt and h: worked out
// once for all the points seen from one height.
struct TiltTerms {
  float Tilt = 0;
  float R0 = 0;  // the distance of the plane square to the tilted axis
};
TiltTerms MakeTiltTerms(float h, float tilt);
// The same direction with the tilt's terms for this h made beforehand.
Direction LuminaireDirection(float q, float p, float h, float rotation, const TiltTerms& tilt, bool symmetric);

// Bilinear intensity at (C', gamma'), linear in C first; std::nullopt when
// gamma' lies outside the table's gamma range.
std::optional<float> IntensityAt(const PreparedIntensities& table, float c, float gamma);

// lumenScale * I * cos^2(theta) / h^2 * cos(theta), lux on the horizontal.
float HorizontalIlluminance(float intensity, float theta, float h, float lumenScale);
// lumenScale * I * cos^2(theta) / h^2 * sin(theta), lux on the vertical plane
// that faces the luminaire.
float VerticalIlluminanceMax(float intensity, float theta, float h, float lumenScale);

// flux * maintenance factor * flux de-rating factor / 1000: turns an I-table
// value into candela.
float LumenScale(float lampFlux, float maintenanceFactor, float fluxDeratingFactor);
float LumenScale(const LuminaireData& luminaire, float fluxDeratingFactor);

}  // namespace wayglow
