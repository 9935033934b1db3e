#include "design/spacing_calc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "design/light_batch.h"
#include "design/test_tables.h"

namespace wayglow {
namespace {

struct Place {
  float X, Y, Rotation;
};

void ExpectPlaces(const LuminairePlace* places, int count, std::initializer_list<Place> expected, float tilt) {
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  int k = 0;
  for (const Place& e : expected) {
    SCOPED_TRACE("luminaire " + std::to_string(k + 1));
    EXPECT_EQ(places[k].X, e.X);
    EXPECT_EQ(places[k].Y, e.Y);
    EXPECT_EQ(places[k].Rotation, e.Rotation);
    EXPECT_EQ(places[k].Tilt, tilt);
    EXPECT_TRUE(places[k].Present);
    ++k;
  }
}

// Reserve 12 m, offset 2 m, spacing 30 m: the luminaires of rotation 180 stand
// at x = 10 facing x = 0, those of rotation 0 at x = 2 facing x = W.
TEST(SpacingPlaces, LocalRoadArrangements) {
  std::array<LuminairePlace, 4> places;
  int count = LocalLuminaires(0, 12.0f, 2.0f, 30.0f, 5.0f, places);
  ExpectPlaces(places.data(), count, {{10, 0, 180}, {10, 30, 180}}, 5.0f);
  count = LocalLuminaires(1, 12.0f, 2.0f, 30.0f, 5.0f, places);
  ExpectPlaces(places.data(), count, {{10, 0, 180}, {2, 30, 0}}, 5.0f);
  count = LocalLuminaires(2, 12.0f, 2.0f, 30.0f, 5.0f, places);
  ExpectPlaces(places.data(), count, {{10, 0, 180}, {10, 30, 180}, {2, 0, 0}, {2, 30, 0}}, 5.0f);
}

// Path 4 m, offset 1 m, spacing 20 m: places 5 and 6 are the adjacent span's.
TEST(SpacingPlaces, PathwayArrangements) {
  struct Case {
    int arrangement;
    bool ignoreAdjacentSpan;
    std::array<bool, 6> present;
    float secondX, secondRotation;
  };
  const Case cases[] = {
      {0, false, {true, true, false, false, true, false}, 3, 180},
      {1, false, {true, true, false, false, false, true}, 1, 0},
      {2, false, {true, true, true, true, true, true}, 3, 180},
      {2, true, {true, true, true, true, false, false}, 3, 180},
  };
  const Place fixed[6] = {{3, 0, 180}, {0, 20, 0}, {1, 0, 0}, {1, 20, 0}, {3, -20, 180}, {1, -20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("arrangement " + std::to_string(c.arrangement) + (c.ignoreAdjacentSpan ? ", span ignored" : ""));
    std::array<LuminairePlace, 6> places;
    PathPlaces(c.arrangement, c.ignoreAdjacentSpan, 4.0f, 1.0f, 20.0f, 0.0f, places);
    for (int k = 0; k < 6; ++k) {
      const Place e = k == 1 ? Place{c.secondX, 20, c.secondRotation} : fixed[k];
      EXPECT_EQ(places[k].Present, c.present[k]) << "place " << k + 1;
      EXPECT_EQ(places[k].X, e.X) << "place " << k + 1;
      EXPECT_EQ(places[k].Y, e.Y) << "place " << k + 1;
      EXPECT_EQ(places[k].Rotation, e.Rotation) << "place " << k + 1;
    }
  }
}

// One untilted luminaire of a uniform 100 cd table, 5 m above the 1.5 m plane
// and 3 m across from the single grid column of a 2 m path. The vertical
// illuminance on the plane facing back along the path is the largest one,
// k I cos^2(theta) / v^2 sin(theta), turned by sin A = t / d; at t = 4 m
// (d = 5, theta = 45 degrees) that is 100 x 0.02 x 0.7071 x 0.8 = 1.1314 lux.
TEST(PathGrid, VerticalIlluminanceIsTurnedToThePlane) {
  const ITable table = testing::MakeTable(true, [](float, float) { return 100.0f; });
  const PreparedIntensities prepared = PrepareIntensities(table);
  std::array<LuminairePlace, 6> places;
  PathPlaces(0, true, 2.0f, -2.0f, 8.0f, 0.0f, places);  // luminaire 1 at x = 4, y = 0
  GridValues grid;
  PathGridPass(prepared, 1.0f, 6.5f, 2.0f, 8.0f, places, 1.5f, grid);
  ASSERT_EQ(grid.Columns, 1);
  ASSERT_EQ(grid.Rows, 4);
  EXPECT_NEAR(grid.At(1, 2), 1.13137f, 1e-4);
  for (int r = 1; r <= 4; ++r) {
    const double t = 2.0 * r, d = std::hypot(3.0, t), theta = std::atan(d / 5);
    const double expected = 100 * std::cos(theta) * std::cos(theta) / 25 * std::sin(theta) * (t / d);
    EXPECT_NEAR(grid.At(1, r), expected, 1e-5 * expected) << "row " << r;
  }
}


// Passes longer than one batch (a column of 150 rows from two luminaires, of
// 100 rows from four) give, bit for bit, the values of the point-at-a-time
// way in every vector form, as does a short pass of several columns a batch.
TEST(PathGrid, LongAndShortPassesAreTheSameInEveryVectorForm) {
  const ITable table = testing::MakeTable(
      false, [](float c, float g) { return g > 100.0f ? 0.0f : 80.0f + 3.0f * g + 40.0f * std::cos(c / 57.3f); });
  const PreparedIntensities prepared = PrepareIntensities(table);
  struct Case {
    int arrangement;
    float w, s, planeHeight;
  };
  const Case cases[] = {{0, 4.0f, 300.0f, 0.0f}, {2, 4.0f, 200.0f, 0.0f}, {2, 4.0f, 250.0f, 1.5f},
                        {0, 12.0f, 20.0f, 0.0f}};
  const VectorPath kept = ActiveVectorPath();
  for (const Case& c : cases) {
    SCOPED_TRACE("arrangement " + std::to_string(c.arrangement) + ", spacing " + std::to_string(c.s));
    std::array<LuminairePlace, 6> places;
    PathPlaces(c.arrangement, false, c.w, 0.0f, c.s, 5.0f, places);
    SetVectorPath(VectorPath::Off);
    GridValues one;
    PathGridPass(prepared, 2.0f, 10.0f, c.w, c.s, places, c.planeHeight, one);
    for (const VectorPath form : {VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512}) {
      if (form > BestVectorPath()) continue;
      SetVectorPath(form);
      GridValues batched;
      PathGridPass(prepared, 2.0f, 10.0f, c.w, c.s, places, c.planeHeight, batched);
      ASSERT_EQ(batched.Values.size(), one.Values.size());
      for (size_t i = 0; i < one.Values.size(); ++i) {
        ASSERT_EQ(std::bit_cast<uint32_t>(batched.Values[i]), std::bit_cast<uint32_t>(one.Values[i]))
            << "form " << static_cast<int>(form) << ", value " << i << ": " << batched.Values[i] << " against "
            << one.Values[i];
      }
    }
  }
  SetVectorPath(kept);
}


// A trial fails on a point below its threshold, never on one equal to it:
// with the threshold set to a grid's least value exactly, the grid passes
// whether that point is worked out first (the probe) or met later; one float
// above it, the grid fails there. Likewise the pathway's check of one point.
TEST(GridAbove, AValueEqualToTheThresholdPasses) {
  const ITable table = testing::MakeTable(
      false, [](float c, float g) { return g > 100.0f ? 0.0f : 80.0f + 3.0f * g + 40.0f * std::cos(c / 57.3f); });
  const PreparedIntensities prepared = PrepareIntensities(table);
  std::array<LuminairePlace, 4> local;
  const int count = LocalLuminaires(1, 10.0f, 1.0f, 30.0f, 5.0f, local);
  std::array<LuminairePlace, 6> path;
  PathPlaces(2, false, 4.0f, 0.5f, 24.0f, 5.0f, path);
  struct Case {
    const char* name;
    bool local;
    float planeHeight;  // of a pathway's pass
  };
  const Case cases[] = {{"local road", true, 0.0f}, {"pathway", false, 0.0f}, {"pathway vertical", false, 1.5f}};
  const VectorPath kept = ActiveVectorPath();
  for (const VectorPath form : {BestVectorPath(), VectorPath::Off}) {
    SetVectorPath(form);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", vector form " + std::to_string(static_cast<int>(form)));
      const auto fill = [&](float failBelow, GridProbe& probe, GridValues& grid) {
        return c.local ? LocalGridAbove(prepared, 2.0f, 8.0f, 10.0f, 30.0f, local.data(), count, failBelow, probe, grid)
                       : PathGridPassAbove(prepared, 2.0f, 5.0f, 4.0f, 24.0f, path, c.planeHeight, failBelow, probe,
                                           grid);
      };
      GridValues whole;
      GridProbe weakest;
      ASSERT_TRUE(fill(-std::numeric_limits<float>::infinity(), weakest, whole));
      const float least = whole.At(weakest.Column, weakest.Row);
      const float above = std::nextafter(least, std::numeric_limits<float>::infinity());
      ASSERT_FALSE(weakest.Column == 1 && weakest.Row == 1);  // so that a probe at (1, 1) meets it later
      for (const GridProbe first : {weakest, GridProbe{1, 1}}) {
        GridValues grid;
        GridProbe probe = first;
        EXPECT_TRUE(fill(least, probe, grid)) << "first point " << first.Column << ", " << first.Row;
        EXPECT_EQ(grid.Values, whole.Values);
        probe = first;
        EXPECT_FALSE(fill(above, probe, grid));
        EXPECT_TRUE(probe.Column == weakest.Column && probe.Row == weakest.Row);
      }
      if (!c.local) {
        EXPECT_TRUE(PathPassPointAbove(prepared, 2.0f, 5.0f, 4.0f, 24.0f, path, c.planeHeight, least, weakest));
        EXPECT_FALSE(PathPassPointAbove(prepared, 2.0f, 5.0f, 4.0f, 24.0f, path, c.planeHeight, above, weakest));
      }
    }
  }
  SetVectorPath(kept);
}

}  // namespace
}  // namespace wayglow
