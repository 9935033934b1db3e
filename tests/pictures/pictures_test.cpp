#include <gtest/gtest.h>

#include <cmath>

#include "design/photometric.h"
#include "pictures/grid_picture.h"
#include "pictures/plan_view.h"
#include "pictures/polar_curves.h"
#include "pictures/picture_fixtures.h"

namespace wayglow {
namespace {

using testing::ForwardThrowTable;
using testing::HandTable;

// At a table angle the curve is the table's value; between angles it is the
// engine's linear interpolation; a symmetric table mirrors C into 360 - C;
// the candela option multiplies by the lumen scale.
TEST(PolarCurves, TableValuesInterpolationMirrorAndCandela) {
  const ITable table = HandTable(true, [](float c, float g) { return 10.0f * c + g; });
  const PolarCurves curves = MakePolarCurves(table, 90.0f, 270.0f);
  ASSERT_EQ(curves.Error, "");
  EXPECT_EQ(curves.Unit(), "cd/klm");
  for (float g : {0.0f, 10.0f, 47.5f, 105.0f, 180.0f}) {
    SCOPED_TRACE(g);
    EXPECT_FLOAT_EQ(curves.ValueAt(0, g), 900.0f + g);  // the table's own value
    EXPECT_FLOAT_EQ(curves.ValueAt(1, g), 900.0f + g);  // 270 mirrors 90
  }
  EXPECT_FLOAT_EQ(curves.Peak, 1080.0f);
  EXPECT_FLOAT_EQ(curves.PeakGamma, 180.0f);

  // Between the planes 0 and 15 and between gamma 105 and 120: linear in both.
  const PolarCurves between = MakePolarCurves(table, 7.5f, 180.0f);
  EXPECT_FLOAT_EQ(between.ValueAt(0, 112.5f), 75.0f + 112.5f);
  EXPECT_FLOAT_EQ(between.ValueAt(1, 0.0f), 1800.0f);

  const float scale = LumenScale(3800.0f, 0.7f, 1.0f);  // 2.66
  const PolarCurves candela = MakePolarCurves(table, 90.0f, 270.0f, scale);
  EXPECT_EQ(candela.Unit(), "cd");
  EXPECT_FLOAT_EQ(candela.ValueAt(0, 10.0f), 910.0f * 2.66f);

  // An asymmetric table keeps its own values behind.
  const ITable forward = ForwardThrowTable();
  const PolarCurves pair = MakePolarCurves(forward, 0.0f, 180.0f);
  EXPECT_FLOAT_EQ(pair.ValueAt(0, 60.0f), 400.0f);
  EXPECT_FLOAT_EQ(pair.ValueAt(1, 60.0f), 100.0f);
  EXPECT_EQ(pair.PeakSide, 0);
  EXPECT_FLOAT_EQ(pair.PeakGamma, 60.0f);
}

TEST(PolarCurves, RefusedPlanesAndDarkTables) {
  const ITable dark = HandTable(false, [](float, float) { return 0.0f; });
  EXPECT_EQ(MakePolarCurves(dark, 0.0f, 180.0f).Error, "The I-table has no light in the planes C = 0 and C = 180.");
  const ITable table = ForwardThrowTable();
  EXPECT_EQ(MakePolarCurves(table, 0.0f, 360.0f).Error, "The plane C = 360 is outside 0 to 360 degrees.");
  EXPECT_EQ(MakePolarCurves(table, -15.0f, 90.0f).Error, "The plane C = -15 is outside 0 to 360 degrees.");

  std::array<float, 2> planes{};
  std::string error;
  EXPECT_TRUE(ParsePlanePair("90,270", planes, error));
  EXPECT_EQ(planes, (std::array<float, 2>{90.0f, 270.0f}));
  for (const char* bad : {"", "90", "90,", "a,90", "0,360", "-1,90", "0,180,90", "0;180"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParsePlanePair(bad, planes, error));
    EXPECT_EQ(error, "--planes must be two angles C1,C2 from 0 up to 360 degrees, such as 0,180");
  }
}

// Straight below an untilted luminaire E = scale * I(gamma 0) / h^2; one
// mounting height in front, E = scale * I(C 0, gamma 45) * cos^3(45) / h^2.
TEST(PlanView, HandWorkedIlluminances) {
  const ITable table = ForwardThrowTable();
  const float scale = LumenScale(3800.0f, 0.7f, 1.0f);  // 2.66
  const PlanView view = MakePlanView(table, scale, 6.0f, 0.0f, 0.5f);
  ASSERT_EQ(view.Error, "");
  ASSERT_EQ(view.Points, 201);
  EXPECT_FLOAT_EQ(view.Half, 24.0f);
  EXPECT_EQ(view.X(100), 0.0f);
  EXPECT_NEAR(view.At(100, 100), 2.66 * 100.0 / 36.0, 1e-5);  // 7.3889 lx
  EXPECT_FLOAT_EQ(view.ValueAt(0.0f, 0.0f), view.At(100, 100));

  const float x = view.X(125);  // 6 m in front
  EXPECT_NEAR(x, 6.0f, 1e-5f);
  const double cube = std::pow(std::cos(3.14159265358979 / 4.0), 3.0);
  EXPECT_NEAR(view.At(125, 100), 2.66 * 325.0 * cube / 36.0, 2e-3);  // I(0, 45) = 100 + 300 * 0.75
  // Behind and to the sides the forward throw is gone; the sides mirror.
  EXPECT_NEAR(view.At(75, 100), 2.66 * 100.0 * cube / 36.0, 2e-3);
  EXPECT_EQ(view.At(100, 125), view.At(100, 75));
  EXPECT_GT(view.MaxX, 0.0f);
  EXPECT_EQ(view.MaxY, 0.0f);

  // The same engine as the spacing tables: a tilted view matches the
  // direction, intensity and illuminance functions point by point.
  const PlanView tilted = MakePlanView(table, scale, 6.0f, 10.0f, 0.5f);
  const PreparedIntensities prepared = PrepareIntensities(table);
  const Direction dir = LuminaireDirection(tilted.X(140), tilted.X(90), 6.0f, 0.0f, 10.0f, false);
  EXPECT_EQ(tilted.At(140, 90), HorizontalIlluminance(*IntensityAt(prepared, dir.C, dir.Gamma), dir.Theta, 6.0f, scale));
}

TEST(PlanView, RefusedHeightsUpcastsAndDarkness) {
  const ITable table = ForwardThrowTable();
  struct Case {
    float H, Tilt;
    const char* Error;
  };
  for (const Case& c : {Case{0.4f, 0.0f, "The mounting height must be from 0.5 to 20 m for a plan view (0.4 m was asked)."},
                        Case{20.5f, 0.0f, "The mounting height must be from 0.5 to 20 m for a plan view (20.5 m was asked)."},
                        Case{NAN, 0.0f, "The mounting height must be from 0.5 to 20 m for a plan view (nan m was asked)."},
                        Case{6.0f, 46.0f, "The upcast angle must be from 0 to 45 degrees for a plan view."},
                        Case{6.0f, -1.0f, "The upcast angle must be from 0 to 45 degrees for a plan view."}}) {
    SCOPED_TRACE(c.H);
    const PlanView view = MakePlanView(table, 1.0f, c.H, c.Tilt, 0.5f);
    EXPECT_EQ(view.Error, c.Error);
    EXPECT_TRUE(view.Lux.empty());
  }
  const ITable upward = HandTable(false, [](float, float g) { return g > 95.0f ? 50.0f : 0.0f; });
  EXPECT_EQ(MakePlanView(upward, 1.0f, 6.0f, 0.0f, 0.5f).Error,
            "No light from this I-table reaches the ground around the luminaire.");
}

// The heat map takes the grid as the run handed it over and places its
// points where the spacing run put them.
TEST(GridPicture, PointsStatisticsAndLookUp) {
  CompliantGrid local{SpacingMode::LocalRoads, "t.cie", 7.5f, 10.0f, 30.0f, {}, std::nullopt, {}};
  local.Horizontal.Resize(11, 20);
  for (int c = 1; c <= 11; ++c) {
    for (int r = 1; r <= 20; ++r) local.Horizontal.At(c, r) = static_cast<float>(c + r);
  }
  local.Places = {{7.5f, 0.0f, 180.0f, 5.0f, true}, {7.5f, 30.0f, 180.0f, 5.0f, true}};
  const GridPicture picture = MakeGridPicture(local);
  ASSERT_EQ(picture.Error, "");
  EXPECT_EQ(picture.Values.Values, local.Horizontal.Values);
  EXPECT_EQ(picture.X.front(), 0.0f);
  EXPECT_EQ(picture.X[5], 5.0f);
  EXPECT_EQ(picture.X.back(), 10.0f);
  EXPECT_EQ(picture.Y.front(), 1.5f);
  EXPECT_EQ(picture.Y.back(), 30.0f);
  EXPECT_EQ(picture.Emin, 2.0f);
  EXPECT_EQ(picture.Emax, 31.0f);
  EXPECT_FLOAT_EQ(picture.Eav, 16.5f);
  EXPECT_EQ(picture.Places.size(), 2u);
  EXPECT_EQ(MakeGridPicture(local, true).Error, "The vertical illuminance was not calculated in this run.");

  CompliantGrid path{SpacingMode::Pathways, "t.cie", 4.0f, 3.0f, 9.0f, {}, std::nullopt, {}};
  path.Horizontal.Resize(PathColumns(3.0f), PathRows(9.0f));  // 2 x 5
  path.Vertical = path.Horizontal;
  const GridPicture vertical = MakeGridPicture(path, true);
  ASSERT_EQ(vertical.Error, "");
  EXPECT_TRUE(vertical.Vertical);
  EXPECT_EQ(vertical.X, (std::vector<float>{0.75f, 2.25f}));
  EXPECT_FLOAT_EQ(vertical.Y.front(), 1.8f);
  EXPECT_FLOAT_EQ(vertical.Y.back(), 9.0f);

  std::string error;
  const std::vector<CompliantGrid> grids{local, path};
  EXPECT_EQ(FindCompliantGrid(grids, 4.0f, 3.0f, error), &grids[1]);
  EXPECT_EQ(FindCompliantGrid(grids, 7.5f, 12.0f, error), nullptr);
  EXPECT_EQ(error, "No compliant spacing was found for a mounting height of 7.5 m and a width of 12 m.");
}

}  // namespace
}  // namespace wayglow
