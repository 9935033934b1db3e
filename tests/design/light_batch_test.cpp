// The batches of points give, bit for bit, what the point-at-a-time
// functions give, in every vector form the processor runs.
#include "design/light_batch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "test_tables.h"

namespace wayglow {
namespace {

// One plane point. Q and P go in that order to both LightBatch::Add and PointLight, so each batch
// slot and its single-point check see the same coordinates.
struct Point {
  float Q, P;
};

// Random points near the luminaire and far from it, with the awkward ones:
// on the axes, under the luminaire, signed zeros, beyond any range, NaN.
std::vector<Point> Points() {
  // A fixed seed gives the same point list on every run, so a point named in a failure message can
  // be found again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> near(-60.0f, 60.0f), far(-2000.0f, 2000.0f);
  std::vector<Point> points;
  for (int i = 0; i < 600; ++i) points.push_back({near(random), near(random)});
  for (int i = 0; i < 100; ++i) points.push_back({far(random), far(random)});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each a is paired with each b both ways round, giving 11 × 6 × 2 = 132 edge points; with the
  // 700 random points and the two below, the list holds 834.
  for (const float a : {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-7f, -1e-7f, 2e-6f, -2e-6f, 5.0f, -5.0f, 1e20f}) {
    for (const float b : {0.0f, -0.0f, 3.0f, -3.0f, 5.0f, -5.0f}) {
      points.push_back({a, b});
      points.push_back({b, a});
    }
  }
  // A NaN coordinate and an infinite one must also come out with identical bits in both paths.
  points.push_back({nan, 1.0f});
  points.push_back({1.0f, inf});
  return points;
}

// Compares by bit pattern. +0 and -0 count as different, and a NaN matches a NaN of the same bits,
// which float == never allows.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(LightBatch, EqualsThePointAtATimeLightInEveryVectorForm) {
  const ITable symmetric = testing::MakeTable(
      true, [](float c, float g) { return g > 170.0f ? 0.0f : 200.0f + 150.0f * std::sin(g / 40.0f) + c / 3.0f; });
  const ITable asymmetric = testing::MakeTable(
      false, [](float c, float g) { return 50.0f + 4.0f * g + 60.0f * std::cos(c / 57.3f) * std::sin(g / 30.0f); });
  const std::vector<Point> points = Points();
  std::vector<VectorPath> forms;
  for (const VectorPath form : {VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512}) {
    // Keeps only the forms up to the processor's best, relying on the enumerators being ordered
    // from weakest to strongest.
    if (form <= BestVectorPath()) forms.push_back(form);
  }
  // The active form is global, so it is saved here and put back after the loops.
  const VectorPath kept = ActiveVectorPath();
  for (const ITable* table : {&symmetric, &asymmetric}) {
    const PreparedIntensities prepared = PrepareIntensities(*table);
    // A local road (8 m), a pathway's horizontal pass, its vertical pass
    // from above the plane and from below it.
    const std::vector<LightOptions> setups = {{&prepared, 3.8f, 8.0f, 8.0f, false, false},
                                              {&prepared, 2.1f, 4.5f, 4.5f, false, true},
                                              {&prepared, 2.1f, 3.0f, 3.0f, true, true},
                                              {&prepared, 2.1f, -0.5f, 0.5f, true, true}};
    for (const LightOptions& options : setups) {
      for (const float tilt : {0.0f, 5.0f, 15.0f, -10.0f, 60.0f, 89.5f}) {
        const TiltTerms terms = MakeTiltTerms(options.Depth, tilt);
        for (const float rotation : {0.0f, 180.0f, 90.0f, 270.0f, 359.5f, -30.0f}) {
          for (const VectorPath form : forms) {
            SetVectorPath(form);
            // Points are cut into runs of kLightBatch. The last run may be shorter, and
            // batch.Count then limits the comparison below to the filled slots.
            for (size_t first = 0; first < points.size(); first += kLightBatch) {
              LightBatch batch;
              for (size_t i = first; i < points.size() && i < first + kLightBatch; ++i) {
                batch.Add(points[i].Q, points[i].P, rotation, terms);
              }
              // The batch is worked out under the form just set, while PointLight is the reference
              // it must match exactly.
              WorkOutLight(batch, options);
              for (int i = 0; i < batch.Count; ++i) {
                const Point& at = points[first + static_cast<size_t>(i)];
                const LightAtPoint one = PointLight(at.Q, at.P, rotation, terms, options);
                const auto k = static_cast<size_t>(i);
                ASSERT_TRUE(Bits(batch.Azimuth[k]) == Bits(one.Dir.Azimuth) &&
                            Bits(batch.Distance[k]) == Bits(one.Dir.Distance) &&
                            Bits(batch.Theta[k]) == Bits(one.Dir.Theta) && Bits(batch.C[k]) == Bits(one.Dir.C) &&
                            Bits(batch.Gamma[k]) == Bits(one.Dir.Gamma) && Bits(batch.Lux[k]) == Bits(one.Lux))
                    << "q " << at.Q << " p " << at.P << " tilt " << tilt << " rotation " << rotation << " form "
                    << static_cast<int>(form) << " vertical " << options.Vertical << " height " << options.Height
                    << ": lux " << batch.Lux[k] << " against " << one.Lux << ", gamma " << batch.Gamma[k] << " against "
                    << one.Dir.Gamma;
              }
            }
          }
        }
      }
    }
  }
  // Puts back the saved form so later tests do not run under the last form this loop chose.
  SetVectorPath(kept);
}

// Asking for Avx512 leaves the best form the processor has active, while Off is taken as asked.
TEST(LightBatch, AFormTheProcessorLacksIsNeverTaken) {
  const VectorPath kept = ActiveVectorPath();
  SetVectorPath(VectorPath::Avx512);
  EXPECT_EQ(ActiveVectorPath(), BestVectorPath());
  SetVectorPath(VectorPath::Off);
  EXPECT_EQ(ActiveVectorPath(), VectorPath::Off);
  SetVectorPath(kept);
}

}  // namespace
}  // namespace wayglow
