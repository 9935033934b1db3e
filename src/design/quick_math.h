#pragma once
// Quick forms of the elementary functions the calculations use, for loops the
// compiler can turn into vector instructions: straight-line arithmetic in
// double, without calls or branches.
//
// Each gives the float that the double library function, stored as a float,
// gives for the same float input, or says it cannot vouch for it. Its double
// result lies within 2^-44 of the true value, the library's within 2^-52, so
// when the whole band of 2^-40 around it rounds to one float, that float is
// the library's too. Elsewhere (about one input in 30000, and any input
// outside the function's range) `unsure` is set and the caller takes the
// library. bench/quick_math_proof.cpp compares them over every float input.
#include <cmath>

namespace wayglow::quick {

namespace detail {

// pi / 2 in three parts: the first two of 33 bits, so that k times them is exact.
inline constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
inline constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
inline constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kHalfPi = 0x1.921fb54442d18p+0;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to a whole number.
inline constexpr double kRounder = 0x1.8p52;

// Arctangent reduction points c and their arctangents, atan(x) = atan(c) +
// atan((x - c) / (1 + x c)); the bounds between them are tan(k pi / 16).
inline constexpr double kC1 = 0x1.a827999fcef32p-2, kAtanC1 = 0x1.921fb54442d18p-2;  // tan(pi / 8)
inline constexpr double kAtanOne = 0x1.921fb54442d18p-1;                             // pi / 4
inline constexpr double kC3 = 0x1.3504f333f9de6p+1, kAtanC3 = 0x1.2d97c7f3321d2p+0;  // tan(3 pi / 8)
inline constexpr double kBound1 = 0.198912367379658, kBound3 = 0.6681786379192989;
inline constexpr double kBound5 = 1.496605762665489, kBound7 = 5.027339492125846;

// The float of y when every double within 2^-40 of y rounds to it.
inline float Settle(double y, bool& unsure) {
  const float f = static_cast<float>(y);
  const double band = std::fabs(y) * 0x1p-40;
  unsure |= (static_cast<float>(y - band) != f) | (static_cast<float>(y + band) != f);
  return f;
}

// sin and cos of r in [-pi/4, pi/4] by their series (the first term left out
// is below 2^-50 of the value).
inline double SinSeries(double r) {
  const double z = r * r;
  const double v =
      r + r * z *
              (-1.0 / 6 +
               z * (1.0 / 120 +
                    z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 + z * (1.0 / 6227020800 +
                                                                                       z * (-1.0 / 1307674368000)))))));
  return r == 0.0 ? r : v;  // keeps the sign of a zero
}
inline double CosSeries(double r) {
  const double z = r * r;
  return 1.0 +
         z * (-1.0 / 2 +
              z * (1.0 / 24 +
                   z * (-1.0 / 720 +
                        z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600 + z * (-1.0 / 87178291200)))))));
}

// x = k pi / 2 + r with |r| <= pi / 4 (a little more at the edges), for |x| < 2^17.
inline double Reduce(double x, int& quadrant) {
  const double k = (x * kTwoOverPi + kRounder) - kRounder;
  quadrant = static_cast<int>(k);
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

}  // namespace detail

// atan(x) for every finite x.
inline float Atan(float value, bool& unsure) {
  using namespace detail;
  const double x = value;
  const double ax = std::fabs(x);
  // One division brings the argument within tan(pi / 16) of a reduction point.
  const bool huge = ax > kBound7;
  const double c = ax <= kBound1 ? 0.0 : ax <= kBound3 ? kC1 : ax <= kBound5 ? 1.0 : kC3;
  const double base = ax <= kBound1 ? 0.0 : ax <= kBound3 ? kAtanC1 : ax <= kBound5 ? kAtanOne : kAtanC3;
  // (Every value is worked out before a choice is made between them, so that
  // the compiler needs no branches.)
  const double offset = ax - c;
  const double across = 1.0 + ax * c;
  const double num = huge ? -1.0 : offset;
  const double den = huge ? ax : across;
  const double t = num / den;
  const double z = t * t;
  // The series to t^17; the first term left out is below 2^-46 of the value.
  const double series =
      t +
      t * z *
          (-1.0 / 3 +
           z * (1.0 / 5 +
                z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15 + z * (1.0 / 17))))))));
  const double a = (huge ? kHalfPi : base) + series;
  unsure |= !(ax <= 3.4028234663852886e38);  // NaN and the infinities
  return Settle(std::copysign(a, x), unsure);
}

namespace detail {

// The argument of the sine, cosine and tangent reduced (0 outside their range,
// which sets `unsure`).
inline double ReduceInRange(float value, int& quadrant, bool& unsure) {
  const double x = value;
  const bool outside = !(std::fabs(x) < 0x1p17);
  unsure |= outside;
  return Reduce(outside ? 0.0 : x, quadrant);
}

}  // namespace detail

// sin(x) and cos(x) for |x| < 2^17.
inline void SinCos(float value, float& sine, float& cosine, bool& unsure) {
  using namespace detail;
  int quadrant = 0;
  const double r = ReduceInRange(value, quadrant, unsure);
  const double s = SinSeries(r);
  const double c = CosSeries(r);
  const bool swap = (quadrant & 1) != 0;
  const double sv = swap ? c : s;
  const double cv = swap ? s : c;
  const double nsv = -sv, ncv = -cv;
  sine = Settle((quadrant & 2) != 0 ? nsv : sv, unsure);
  cosine = Settle(((quadrant + 1) & 2) != 0 ? ncv : cv, unsure);
}

// cos(x) for |x| < 2^17.
inline float Cos(float value, bool& unsure) {
  using namespace detail;
  int quadrant = 0;
  const double r = ReduceInRange(value, quadrant, unsure);
  const bool swap = (quadrant & 1) != 0;
  const double sr = SinSeries(r), cr = CosSeries(r);
  const double v = swap ? sr : cr;
  const double nv = -v;
  return Settle(((quadrant + 1) & 2) != 0 ? nv : v, unsure);
}

// tan(x) for |x| < 2^17. (r is never 0 in an odd quadrant: no float is an
// odd multiple of pi / 2; a division by 0 would give a band that is not sure.)
inline float Tan(float value, bool& unsure) {
  using namespace detail;
  int quadrant = 0;
  const double r = ReduceInRange(value, quadrant, unsure);
  const double s = SinSeries(r);
  const double c = CosSeries(r);
  const bool odd = (quadrant & 1) != 0;
  const double nc = -c;
  const double quotient = (odd ? nc : s) / (odd ? s : c);
  return Settle(quotient, unsure);
}

}  // namespace wayglow::quick
