#pragma once
// Hand-made I-tables for the calculation tests.
#include <functional>

#include "photometry/itable.h"

namespace wayglow::testing {

// A table whose intensity at plane c and gamma g is value(C angle, gamma angle);
// an asymmetric one has its wrap plane 360 equal to plane 0.
inline ITable MakeTable(bool symmetric, const std::function<float(float, float)>& value) {
  ITable t;
  t.Symmetric = symmetric;
  t.GammaCount = kGammaCount;
  t.PlaneCount = symmetric ? 27 : 52;
  t.GammaAngles = kGammaAngles;
  t.PlaneAngles = kPlaneAngles;
  const int planes = symmetric ? 27 : kMaxPlanes;
  for (int c = 1; c <= planes; ++c) {
    for (int g = 1; g <= kGammaCount; ++g) t.Intensity(c, g) = value(t.Plane(c), t.Gamma(g));
  }
  if (!symmetric) {
    for (int g = 1; g <= kGammaCount; ++g) t.Intensity(53, g) = t.Intensity(1, g);
  }
  return t;
}

}  // namespace wayglow::testing
