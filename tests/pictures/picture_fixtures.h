#pragma once
// Small I-tables whose values are easy to work by hand.
#include <cmath>

#include "photometry/itable.h"

namespace wayglow::testing {

// A table in the system's angles whose value is `value(C, gamma)` at every
// table angle (symmetric: planes 0..180 only).
template <typename Value>
ITable HandTable(bool symmetric, Value value) {
  ITable t;
  t.Symmetric = symmetric;
  t.GammaCount = kGammaCount;
  t.PlaneCount = symmetric ? 27 : kMaxPlanes;
  t.GammaAngles = kGammaAngles;
  t.PlaneAngles = kPlaneAngles;
  for (int c = 1; c <= kMaxPlanes; ++c) {
    for (int g = 1; g <= kGammaCount; ++g) t.Intensity(c, g) = value(t.Plane(c), t.Gamma(g));
  }
  return t;
}

// Light thrown forwards: 100 cd/klm straight down, rising to 400 at gamma 60
// in the plane C = 0 and falling off round to the back, none above 90.
inline ITable ForwardThrowTable() {
  return HandTable(false, [](float c, float g) {
    if (g > 90.0f) return 0.0f;
    const float front = static_cast<float>(std::cos(static_cast<double>(c) * 3.14159265358979 / 180.0));
    const float lift = g <= 60.0f ? g / 60.0f : (90.0f - g) / 30.0f;
    return 100.0f + 300.0f * lift * (front > 0.0f ? front : 0.0f);
  });
}

}  // namespace wayglow::testing
