#include "design/float_atan.h"

#include <array>
#include <cmath>

namespace wayglow {
namespace {

constexpr int kDivisions = 32;  // table points k / 32, k = 0..32
constexpr double kHalfPi = 1.57079632679489661923;

const std::array<double, kDivisions + 1>& TableAtans() {
  static const std::array<double, kDivisions + 1> table = [] {
    std::array<double, kDivisions + 1> t{};
    for (int k = 0; k <= kDivisions; ++k) t[static_cast<size_t>(k)] = std::atan(static_cast<double>(k) / kDivisions);
    return t;
  }();
  return table;
}

}  // namespace

float FloatAtan(float value) {
  const double x = value;
  const double ax = std::fabs(x);
  // NaN, infinities and huge values: the library; the arctangent of -0 is -0.
  if (!(ax <= 1e30)) return static_cast<float>(std::atan(x));
  if (ax == 0.0) return value;
  // atan(x) = pi/2 - atan(1/x) above 1; atan(r) = atan(c) + atan(t) with
  // t = (r - c) / (1 + r c), c the nearest k / 32, so |t| <= 1/64.
  const bool invert = ax > 1.0;
  const double r = invert ? 1.0 / ax : ax;
  const int k = static_cast<int>(r * kDivisions + 0.5);
  const double c = static_cast<double>(k) / kDivisions;
  const double t = (r - c) / (1.0 + r * c);
  const double t2 = t * t;
  // The series to t^11; the first term left out is below 2^-78.
  const double series =
      t + t * t2 * (-1.0 / 3.0 + t2 * (1.0 / 5.0 + t2 * (-1.0 / 7.0 + t2 * (1.0 / 9.0 + t2 * (-1.0 / 11.0)))));
  double a = TableAtans()[static_cast<size_t>(k)] + series;
  if (invert) a = kHalfPi - a;
  if (x < 0.0) a = -a;
  // The error of `a` is below 2^-45 of its size; the library's result lies
  // within 2^-52. Only when the whole band of 2^-40 rounds to one float is
  // that float certain.
  const float result = static_cast<float>(a);
  const double band = std::fabs(a) * 0x1p-40;
  if (static_cast<float>(a - band) != result || static_cast<float>(a + band) != result) {
    return static_cast<float>(std::atan(x));
  }
  return result;
}

}  // namespace wayglow
