#include "design/photometric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "design/categories.h"
#include "design/spacing_calc.h"
#include "design/test_tables.h"
#include "photometry/luminaire_data.h"

namespace wayglow {
namespace {

using testing::MakeTable;

TEST(Geometry, NormaliseAngle) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0, 0}, {359.5f, 359.5f}, {360, 0}, {-30, 330}, {725, 5}, {-720, 0}, {-1e-8f, 0}};
  for (const Case& c : cases) {
    float a = c.in;
    NormaliseAngle(a);
    EXPECT_EQ(a, c.out) << c.in;
  }
  // Nonsense angles neither hang nor stay out of range.
  float huge = 1e12f;
  NormaliseAngle(huge);
  EXPECT_TRUE(huge >= 0 && huge < 360);
  float inf = INFINITY;
  NormaliseAngle(inf);
  EXPECT_TRUE(std::isnan(inf));
}

TEST(Geometry, AzimuthDistance) {
  struct Case {
    float p, q, azimuth, distance;
  };
  const Case cases[] = {
      {0, 0, 0, 0},          {3, -4, 143.1301f, 5}, {-3, 4, 323.1301f, 5}, {3, 4, 36.8699f, 5},
      {-3, -4, 216.8699f, 5}, {0, -2, 180, 2},      {2, 0, 90, 2},          {-2, 0, 270, 2},
      {0, 7, 0, 7},
  };
  for (const Case& c : cases) {
    const AzimuthAndDistance r = AzimuthDistance(c.p, c.q);
    EXPECT_NEAR(r.Azimuth, c.azimuth, 1e-3) << c.p << "," << c.q;
    EXPECT_NEAR(r.Distance, c.distance, 1e-6) << c.p << "," << c.q;
  }
}

TEST(Geometry, AzimuthToOffsetsAndCompass) {
  float a = -90;
  Offsets o = AzimuthToOffsets(a, 2);
  EXPECT_EQ(a, 270);  // normalised in place
  EXPECT_NEAR(o.P, -2, 1e-6);
  EXPECT_NEAR(o.Q, 0, 1e-6);
  a = 143.1301f;
  o = AzimuthToOffsets(a, 5);  // the inverse of AzimuthDistance
  EXPECT_NEAR(o.P, 3, 1e-4);
  EXPECT_NEAR(o.Q, -4, 1e-4);
  a = 400;
  o = AzimuthToOffsets(a, 0);
  EXPECT_EQ(a, 40);
  EXPECT_EQ(o.P, 0);
  EXPECT_EQ(o.Q, 0);

  EXPECT_EQ(AngleToCompass(0), 90);
  EXPECT_EQ(AngleToCompass(90), 0);
  EXPECT_EQ(AngleToCompass(180), 270);
  EXPECT_EQ(AngleToCompass(-90), 180);
}

TEST(RoundedTests, DecimalPlaces) {
  struct Case {
    float value;
    int places;
  };
  const Case cases[] = {{0.3f, 1}, {1.75f, 2},  {0.07f, 2}, {10, 0},   {0.85f, 2}, {0.14f, 2},
                        {17.5f, 1}, {0.01f, 2}, {0, 0},     {99, 0},   {0.125f, 3}, {1.5e-5f, 6}};
  for (const Case& c : cases) EXPECT_EQ(DecimalPlaces(c.value), c.places) << c.value;
  EXPECT_EQ(LimitDigits(0.14f), 3);
  EXPECT_EQ(LimitDigits(10), 1);
}

TEST(RoundedTests, RoundsTheExactBinaryValueTiesToEven) {
  struct Case {
    float value;
    int n;
    float rounded;
  };
  const Case cases[] = {
      {0.1396f, 3, 0.14f},  {0.1394f, 3, 0.139f}, {0.125f, 2, 0.12f},  {0.375f, 2, 0.38f},
      {2.5f, 0, 2},         {3.5f, 0, 4},         {-2.5f, 0, -2},      {10.25f, 1, 10.2f},
      {10.04f, 1, 10},      {10.05f, 1, 10.1f},   // 10.05f lies just above 10.05
      {0.145f, 2, 0.14f},   // 0.145f lies just below 0.145
      {40000, 3, 40000},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToDecimals(c.value, c.n), c.rounded) << c.value << " " << c.n;
}

TEST(RoundedTests, StrictComparisonsWithTheLimit) {
  EXPECT_FALSE(RoundedLess(0.1396f, 0.14f, 3));
  EXPECT_TRUE(RoundedLess(0.1394f, 0.14f, 3));
  EXPECT_FALSE(RoundedLess(0.14f, 0.14f, 3));
  EXPECT_FALSE(RoundedGreater(10.04f, 10, 1));
  EXPECT_TRUE(RoundedGreater(10.05f, 10, 1));
  EXPECT_TRUE(RoundedGreater(10.25f, 10, 1));  // 10.2 after ties to even, still above
  EXPECT_FALSE(RoundedGreater(10, 10, 1));
  EXPECT_FALSE(RoundedLess(1.7495f, 1.75f, 3));  // rounds up to 1.750
  EXPECT_TRUE(RoundedLess(1.7494f, 1.75f, 3));
}

// The threshold below which one grid point fails a trial is exactly where
// the rounded comparison turns: the float below it is rounded under the limit,
// the threshold itself is not.
TEST(RoundedTests, LessThresholdIsWhereTheComparisonTurns) {
  std::vector<float> limits = {0.0f, 0.01f, 1.234f, 20.0f, 99.0f, 1e-7f, 3e6f};
  for (int row = 1; row <= kCategoryCount; ++row) {
    limits.push_back(Category(row).Eph);
    limits.push_back(Category(row).Epv);
  }
  for (const float limit : limits) {
    const int digits = LimitDigits(limit);
    const float t = RoundedLessThreshold(limit, digits);
    const float below = std::nextafter(t, -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(RoundedLess(t, limit, digits)) << limit;
    EXPECT_TRUE(RoundedLess(below, limit, digits)) << limit;
  }
  EXPECT_EQ(RoundedLessThreshold(0.14f, 3), 0.1395f);  // 0.1395 (just above, in binary) rounds up to 0.140
}

TEST(Intensity, InterpolatesInCThenGamma) {
  const ITable t = MakeTable(true, [](float c, float g) { return 1000 - 2 * c - g; });
  const PreparedIntensities p = PrepareIntensities(t);
  EXPECT_EQ(p.Nc, 27);
  EXPECT_NEAR(*IntensityAt(p, 7.5f, 5), 1000 - 15 - 5, 1e-3);
  EXPECT_NEAR(*IntensityAt(p, 172.5f, 100), 1000 - 345 - 100, 1e-3);
  EXPECT_NEAR(*IntensityAt(p, 42, 130), 1000 - 84 - 130, 1e-3);
}

TEST(Intensity, EdgesOfTheTable) {
  // Each plane and row its own value, so a wrong neighbour shows.
  const ITable sym = MakeTable(true, [](float c, float g) { return c * 10 + g / 1000; });
  const PreparedIntensities s = PrepareIntensities(sym);
  EXPECT_EQ(*IntensityAt(s, 180, 50), 1800.05f);   // plane 27 alone
  EXPECT_EQ(*IntensityAt(s, 180, 180), 1800.18f);  // and row 36 alone
  EXPECT_NEAR(*IntensityAt(s, 0, 180), 0.18f, 1e-4);
  EXPECT_NEAR(*IntensityAt(s, 0, 0), 0, 1e-4);  // row 1
  EXPECT_NEAR(*IntensityAt(s, 90, 0), 900, 1e-3);
  EXPECT_FALSE(IntensityAt(s, 10, 180.01f));
  EXPECT_FALSE(IntensityAt(s, 10, -0.01f));
  EXPECT_FALSE(IntensityAt(s, 10, NAN));

  ITable asymTable = MakeTable(false, [](float c, float) { return c == 345 ? 30.0f : c == 0 ? 90.0f : 0.0f; });
  const PreparedIntensities a = PrepareIntensities(asymTable);
  EXPECT_EQ(a.Nc, 53);
  // 350 lies a third of the way from 345 to 360 (the copy of plane 0): weight 2/3 on 345.
  EXPECT_NEAR(*IntensityAt(a, 350, 20), 2.0f / 3 * 30 + 1.0f / 3 * 90, 1e-4);
  EXPECT_NEAR(*IntensityAt(a, 359.9f, 20), 90 - 0.1f / 15 * 60, 1e-3);
}

// The direction of a point in the tilted frame, worked out as a plain rotation
// of vectors in double precision.
void ExactTiltedDirection(double q, double p, double h, double rotation, double tilt, double& c,
                          double& gamma) {
  const double k = M_PI / 180;
  const double a = std::atan2(p, q) - rotation * k;  // azimuth from the front
  const double d = std::hypot(p, q);
  const double f = d * std::cos(a), s = d * std::sin(a);
  // Turn the downward axis towards the front by the tilt.
  const double fT = f * std::cos(tilt * k) - h * std::sin(tilt * k);
  const double hT = h * std::cos(tilt * k) + f * std::sin(tilt * k);
  gamma = std::atan2(std::hypot(s, fT), hT) / k;
  c = std::fmod(std::atan2(s, fT) / k + 720, 360);
}

TEST(Direction, TiltedDirectionIsARotation) {
  struct Case {
    float q, p, h, rotation, tilt;
  };
  const Case cases[] = {
      {-3, 0, 6, 180, 5},    {-3, 4, 6, 180, 5},   {2, -7, 6, 180, 15},  {-20, 9, 5, 180, 10},
      {5, 5, 6, 0, 20},      {-1, 12, 7, 0, 5},    {4, 0, 6, 180, 5},     // behind, within 90
      {30, 2, 4, 180, 15},   {30, -2, 4, 180, 15}, {45, 0, 3, 180, 10},   // behind, beyond 90
      {-8, 3, 6, 0, 45},
      {-6, 0, 6, 0, 45},  // one height behind at the largest upcast: exactly 90 from the axis, C' 180
  };
  for (const Case& k : cases) {
    const Direction dir = LuminaireDirection(k.q, k.p, k.h, k.rotation, k.tilt, false);
    double c, gamma;
    ExactTiltedDirection(k.q, k.p, k.h, k.rotation, k.tilt, c, gamma);
    EXPECT_NEAR(dir.Gamma, gamma, 2e-3) << k.q << "," << k.p << " tilt " << k.tilt;
    EXPECT_NEAR(std::fmod(dir.C - c + 540, 360) - 180, 0, 2e-3) << k.q << "," << k.p << " tilt " << k.tilt;
    // The angle of incidence stays the untilted one.
    EXPECT_NEAR(dir.Theta, std::atan(std::hypot(k.q, k.p) / k.h), 1e-6);
  }
}

TEST(Direction, UntiltedAndSpecialPoints) {
  // Straight below: gamma 0, C' = -rotation normalised.
  Direction d = LuminaireDirection(0, 0, 6, 180, 0, false);
  EXPECT_EQ(d.Gamma, 0);
  EXPECT_EQ(d.C, 180);
  EXPECT_EQ(d.Distance, 0);

  // In front of a luminaire facing azimuth 180, at 45 degrees.
  d = LuminaireDirection(-6, 0, 6, 180, 0, true);
  EXPECT_EQ(d.Azimuth, 180);
  EXPECT_NEAR(d.C, 0, 1e-6);
  EXPECT_NEAR(d.Gamma, 45, 1e-4);
  EXPECT_EQ(d.Gamma, d.Theta * kDegreesPerRadian);

  // Along the road: C' 270 on an asymmetric table, folded to 90 on a symmetric one.
  EXPECT_NEAR(LuminaireDirection(0, 6, 6, 180, 0, false).C, 270, 1e-4);
  EXPECT_NEAR(LuminaireDirection(0, 6, 6, 180, 0, true).C, 90, 1e-4);

  // C' = 200 on a symmetric table is looked up as 160.
  const float r = 200 / kDegreesPerRadian;
  const float q = 5 * static_cast<float>(std::cos(r)), p = 5 * static_cast<float>(std::sin(r));
  EXPECT_NEAR(LuminaireDirection(q, p, 6, 0, 0, true).C, 160, 1e-3);
  EXPECT_NEAR(LuminaireDirection(q, p, 6, 0, 0, false).C, 200, 1e-3);

  // Tilt 5: the point straight ahead at f = h tan 5 lies on the tilted axis.
  const float ahead = 6 * static_cast<float>(std::tan(5 / 57.29577951));
  d = LuminaireDirection(ahead, 0, 6, 0, 5, false);
  EXPECT_NEAR(d.Gamma, 0, 1e-3);
}

TEST(Illuminance, InverseSquareCosineLaws) {
  const float scale = LumenScale(3800, 0.7f, 0.75f);
  EXPECT_NEAR(scale, 1.995f, 1e-6);
  EXPECT_NEAR(HorizontalIlluminance(100, 0, 5, scale), 1.995f * 100 / 25, 1e-5);
  EXPECT_EQ(VerticalIlluminanceMax(100, 0, 5, scale), 0);
  const float theta = std::atan(1.0);  // 45 degrees: cos = sin
  const float expected = 1.995f * 100 * 0.5f / 25 * 0.70710678f;
  EXPECT_NEAR(HorizontalIlluminance(100, theta, 5, scale), expected, 1e-5);
  EXPECT_NEAR(VerticalIlluminanceMax(100, theta, 5, scale), expected, 1e-5);

  LuminaireData lum;
  lum.LampFlux = 10000;
  lum.MaintenanceFactor = 0.8f;
  EXPECT_NEAR(LumenScale(lum, 0.5f), 4, 1e-6);
}

TEST(Illuminance, PointFromTheTable) {
  // A uniform table: directly below and at 45 degrees from a luminaire at 6 m.
  const ITable t = MakeTable(true, [](float, float) { return 100.0f; });
  const PreparedIntensities p = PrepareIntensities(t);
  const float scale = LumenScale(1000, 1, 1);
  for (const float x : {0.0f, -6.0f}) {
    const Direction d = LuminaireDirection(x, 0, 6, 180, 0, p.Symmetric());
    const auto i = IntensityAt(p, d.C, d.Gamma);
    ASSERT_TRUE(i);
    EXPECT_NEAR(*i, 100, 1e-4);
    const float c = std::cos(d.Theta);
    EXPECT_NEAR(HorizontalIlluminance(*i, d.Theta, 6, scale), 100.0f / 36 * c * c * c, 1e-5) << x;
  }
}

}  // namespace
}  // namespace wayglow
