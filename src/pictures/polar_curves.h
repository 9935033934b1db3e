#pragma once
// The numbers behind the polar curves of an I-table: the intensity in two
// opposite half-planes of a plane pair (C1 drawn to the right of the downward
// axis, C2 to the left), gamma 0..180 in half-degree steps, interpolated as
// the calculations interpolate between the table's angles.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "photometry/itable.h"

namespace wayglow {

struct PolarCurves {
  static constexpr float kGammaStep = 0.5f;
  static constexpr int kSamples = 361;  // gamma 0, 0.5, ..., 180

  std::array<float, 2> Planes{};  // C1, C2 in degrees
  // Intensity at gamma = i * kGammaStep, [side][i]; NaN where the table holds
  // no value for that gamma.
  std::array<std::vector<float>, 2> Values;
  bool Candela = false;  // true: cd for the luminaire; false: cd per 1000 lamp lumens
  float Peak = 0;        // the largest value of both sides
  float PeakGamma = 0;
  int PeakSide = 0;
  // The largest value of the whole table (all planes) and where it lies.
  float TablePeak = 0, TablePeakC = 0, TablePeakGamma = 0;
  std::string Basis;  // in candela: the flux behind the values
  std::string Error;  // empty when the curves can be drawn
  // The value the radial scale must reach when several pictures share one
  // (the plane pairs of a document); 0: the picture's own peak.
  float ScaleTop = 0;
  float ScaleMax() const { return ScaleTop > Peak ? ScaleTop : Peak; }

  // Whether the table's peak lies outside the planes shown (higher than their peak).
  bool PeakOfPlanesOnly() const { return TablePeak > Peak * 1.0001f; }

  std::string Unit() const { return Candela ? "cd" : "cd/klm"; }
  // The value of one side at any gamma, linear between the samples; NaN
  // outside 0..180 or where the table holds none.
  float ValueAt(int side, float gamma) const;
};

// The plane pairs offered: front-back (0/180) and along the road (90/270).
inline constexpr std::array<float, 2> kFrontBackPlanes{0.0f, 180.0f};
inline constexpr std::array<float, 2> kAlongRoadPlanes{90.0f, 270.0f};

// The curves of `table` in planes c1 and c2 (0 <= C < 360). A symmetric table
// gives C and 360 - C the same values. `lumenScale` turns the values into
// candela for the luminaire (LumenScale of its flux, maintenance factor and
// de-rating); without it they stay per 1000 lamp lumens. Error is set when a
// plane is outside 0..360 or both planes hold no light.
PolarCurves MakePolarCurves(const ITable& table, float c1, float c2, std::optional<float> lumenScale = std::nullopt);

// Reads "C1,C2" (two numbers, 0 <= C < 360); false with a message otherwise.
bool ParsePlanePair(const std::string& text, std::array<float, 2>& planes, std::string& error);

}  // namespace wayglow
