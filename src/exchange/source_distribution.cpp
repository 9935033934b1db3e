#include "exchange/source_distribution.h"

#include <algorithm>
#include <cmath>

namespace wayglow {
namespace {

float Normalised(float c, float from) {
  c = std::fmod(c - from, 360.0f);
  if (c < 0.0f) c += 360.0f;
  return c + from;
}

struct Bracket {
  size_t Low, High;
  float Weight;  // of High
};

// Where `x` lies among ascending `knots` (clamped to their ends).
Bracket Find(const std::vector<float>& knots, float x) {
  if (knots.size() == 1 || x <= knots.front()) return {0, 0, 0.0f};
  if (x >= knots.back()) return {knots.size() - 1, knots.size() - 1, 0.0f};
  const size_t high = static_cast<size_t>(std::upper_bound(knots.begin(), knots.end(), x) - knots.begin());
  const size_t low = high - 1;
  return {low, high, (x - knots[low]) / (knots[high] - knots[low])};
}

}  // namespace

float SourceDistribution::Fold(float c) const {
  c = Normalised(c, 0.0f);
  switch (s_.Symmetry) {
    case PlaneSymmetry::Rotational: return s_.Planes.front();
    case PlaneSymmetry::Quadrant:
      if (c > 180.0f) c = 360.0f - c;
      return c > 90.0f ? 180.0f - c : c;
    case PlaneSymmetry::MirrorC0C180: return c > 180.0f ? 360.0f - c : c;
    case PlaneSymmetry::MirrorC90C270: {
      // The mirror image of C about the 90-270 plane is 180 - C.
      const float first = s_.Planes.front();
      c = Normalised(c, first);
      return c > s_.Planes.back() ? Normalised(180.0f - c, first) : c;
    }
    case PlaneSymmetry::None: break;
  }
  return c;
}

float SourceDistribution::At(float c, float gamma) const {
  const std::vector<float>& g = s_.Gammas;
  // Written so that a NaN angle, too, finds no light rather than a place past the angles.
  if (!(gamma >= g.front() && gamma <= g.back()) || !std::isfinite(c)) return 0.0f;
  const Bracket gb = Find(g, gamma);
  const float folded = Fold(c);
  Bracket cb = Find(s_.Planes, folded);
  // Without symmetry, the gap between the last plane and 360 closes on plane 0.
  if (s_.Symmetry == PlaneSymmetry::None && folded > s_.Planes.back()) {
    cb = {s_.Planes.size() - 1, 0, (folded - s_.Planes.back()) / (360.0f - s_.Planes.back())};
  }
  const auto inPlane = [&](size_t plane) {
    return s_.Value(plane, gb.Low) + gb.Weight * (s_.Value(plane, gb.High) - s_.Value(plane, gb.Low));
  };
  const float low = inPlane(cb.Low);
  return low + cb.Weight * (inPlane(cb.High) - low);
}

float SourceDistribution::Flux() const {
  // Over gamma the piecewise-linear intensity is integrated exactly against
  // sin(gamma); over C, steps of a quarter degree (the finest plane spacing a
  // file may have) with the trapezoid rule, exact for the linear interpolation.
  constexpr int kSteps = 1440;
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const std::vector<float>& g = s_.Gammas;
  float total = 0.0f;
  for (int step = 0; step < kSteps; ++step) {
    const float c = static_cast<float>(step) * 0.25f;
    float plane = 0.0f;
    for (size_t k = 0; k + 1 < g.size(); ++k) {
      const double a = g[k] * kRad, b = g[k + 1] * kRad, d = b - a;
      const float i1 = At(c, g[k]), i2 = At(c, g[k + 1]);
      const float w1 = static_cast<float>((d * std::cos(a) + std::sin(a) - std::sin(b)) / d);
      const float w2 = static_cast<float>((-d * std::cos(b) + std::sin(b) - std::sin(a)) / d);
      plane += i1 * w1 + i2 * w2;
    }
    total += plane;
  }
  return total * static_cast<float>(0.25 * kRad);
}

}  // namespace wayglow
