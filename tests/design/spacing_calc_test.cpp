#include "design/spacing_calc.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace wayglow
