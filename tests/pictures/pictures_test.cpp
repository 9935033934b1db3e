#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_state.h"
#include "design/photometric.h"
#include "pictures/grid_picture.h"
#include "pictures/luminaire_pictures.h"
#include "pictures/picture_text.h"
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


// Light that falls off evenly all round: the isolux line of level L under an
// untilted luminaire at height h is the circle where s I h / (h^2 + d^2)^1.5 = L.
TEST(PlanView, IsoluxLinePassesAtTheHandWorkedDistance) {
  const ITable even = HandTable(false, [](float, float g) { return g <= 90.0f ? 100.0f : 0.0f; });
  const PlanView view = MakePlanView(even, 1.0f, 6.0f, 0.0f, 0.5f);  // 2.78 lx straight below
  ASSERT_EQ(view.Error, "");
  EXPECT_EQ(IsoluxLevels(view.Max), (std::vector<float>{0.1f, 0.2f, 0.5f, 1.0f, 2.0f}));
  const std::vector<IsoluxLine> lines = IsoluxLines(view);
  for (const auto& [level, distance] : {std::pair{1.0f, 5.928}, std::pair{0.5f, 8.771}, std::pair{2.0f, 2.969}}) {
    SCOPED_TRACE(level);
    // d = sqrt((s I h / L)^(2/3) - h^2)
    EXPECT_NEAR(std::sqrt(std::pow(600.0 / level, 2.0 / 3.0) - 36.0), distance, 1e-3);
    const float wanted = level;  // a structured binding is not captured by every compiler
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const IsoluxLine& l) { return l.Level == wanted; });
    ASSERT_NE(line, lines.end());
    ASSERT_GT(line->Segments.size(), 40u);
    for (const auto& s : line->Segments) {
      EXPECT_NEAR(std::hypot(s[0], s[1]), distance, 0.03);
      EXPECT_NEAR(std::hypot(s[2], s[3]), distance, 0.03);
    }
  }
  EXPECT_EQ(IsoluxLevels(30.0f), (std::vector<float>{0.2f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f}));
}

// One cell whose opposite corners are lit (a saddle between two pools): each
// line piece cuts off the corner on the other side of the level from the
// cell's mean, so the pools join where the mean is above the level and part
// where it is below.
TEST(PlanView, IsoluxSaddleTakesTheSideOfTheCellsMean) {
  PlanView view;
  view.Points = 2;
  view.Step = 1.0f;
  const std::array<float, 4> e{10.0f, 0.0f, 6.0f, 0.0f};  // corners counter-clockwise from (-1, -1); mean 4
  view.Lux = {e[0], e[1], e[3], e[2]};
  view.Max = 10.0f;
  const std::array<std::array<float, 2>, 4> corner{{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}}};
  const std::vector<IsoluxLine> lines = IsoluxLines(view);
  ASSERT_FALSE(lines.empty());
  for (const IsoluxLine& line : lines) {
    SCOPED_TRACE(line.Level);
    ASSERT_EQ(line.Segments.size(), 2u);
    for (const auto& s : line.Segments) {
      // The corner the piece cuts off is the one nearest its middle.
      const float mx = (s[0] + s[2]) / 2, my = (s[1] + s[3]) / 2;
      size_t cut = 0;
      for (size_t k = 1; k < 4; ++k) {
        if (std::hypot(corner[k][0] - mx, corner[k][1] - my) < std::hypot(corner[cut][0] - mx, corner[cut][1] - my)) cut = k;
      }
      EXPECT_NE(e[cut] >= line.Level, 4.0f >= line.Level) << "corner " << cut;
    }
  }
}

// Points spread over a label (its edges just inside), in the plan frame.
std::vector<std::array<float, 2>> PointsOf(const IsoluxLabel& l) {
  std::vector<std::array<float, 2>> points;
  const double a = static_cast<double>(l.Angle) * 3.14159265358979 / 180.0;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const float u = (static_cast<float>(i) / 8.0f - 0.5f) * l.Width * 0.999f;
      const float v = (static_cast<float>(j) / 4.0f - 0.5f) * l.Height * 0.999f;
      points.push_back({l.X + u * ux - v * uy, l.Y + u * uy + v * ux});
    }
  }
  return points;
}

bool Touch(const IsoluxLabel& a, const IsoluxLabel& b) {
  for (const auto& p : PointsOf(a)) {
    if (b.Covers(p[0], p[1])) return true;
  }
  for (const auto& p : PointsOf(b)) {
    if (a.Covers(p[0], p[1])) return true;
  }
  return false;
}

// The isolux labels of plan views as the report (about a metre of ground to
// a millimetre of paper) and the desktop (finer) draw them: each stands on
// its line, inside the view, clear of every other label, of the luminaire's
// mark and of a caption set where the labels would rather go; where the
// view is roomy, each runs along its line and over no other line.
TEST(PlanView, IsoluxLabelsStandOnTheirLinesClearOfEachOtherAndTheMark) {
  const ITable even = HandTable(false, [](float, float g) { return g <= 90.0f ? 100.0f : 0.0f; });
  const ITable forward = ForwardThrowTable();
  const ITable sideways = HandTable(false, [](float c, float g) {
    if (g > 90.0f) return 0.0f;
    const double side = std::sin(static_cast<double>(c) * 3.14159265358979 / 180.0);
    return static_cast<float>(100.0 + 300.0 * std::max(0.0, side) * std::sin(static_cast<double>(g) * 3.14159265358979 / 180.0));
  });
  struct Case {
    const char* Name;
    const ITable* Table;
    float Scale, Height, MetresPerMm;
    bool Caption;  // a caption over the view up and to the front of the luminaire
    // Lines with no room for a label: a loop round the mark smaller than its
    // label, or a piece cut off by a corner of the view shorter than it.
    std::vector<float> Unlabelled;
  };
  for (const Case& c : {Case{"even, report", &even, 5.0f, 6.0f, 1.12f, false, {0.1f, 10.0f}},
                        Case{"even, desktop", &even, 5.0f, 6.0f, 0.45f, false, {}},
                        Case{"forward, report", &forward, 2.66f, 6.0f, 1.12f, false, {10.0f}},
                        Case{"forward, caption", &forward, 2.66f, 6.0f, 1.12f, true, {10.0f}},
                        Case{"forward, low", &forward, 2.66f, 3.0f, 0.56f, false, {0.2f}},
                        Case{"sideways, report", &sideways, 2.66f, 8.0f, 1.49f, true, {}}}) {
    SCOPED_TRACE(c.Name);
    const PlanView view = MakePlanView(*c.Table, c.Scale, c.Height, 0.0f, 0.5f);
    ASSERT_EQ(view.Error, "");
    const std::vector<IsoluxLine> lines = IsoluxLines(view);
    ASSERT_GE(lines.size(), 4u);
    const float mm = c.MetresPerMm;
    std::vector<float> widths;
    for (const IsoluxLine& line : lines) widths.push_back((line.Level < 1.0f ? 4.9f : 3.7f) * mm);
    std::vector<PlanBox> keepOut{{-2.6f * mm, -2.6f * mm, 6.8f * mm, 2.6f * mm}};
    if (c.Caption) keepOut.push_back({2.0f * mm, 4.0f * mm, 30.0f * mm, 14.0f * mm});
    const std::vector<IsoluxLabel> labels = PlaceIsoluxLabels(view, lines, widths, 2.9f * mm, keepOut, 1.0f * mm);
    ASSERT_EQ(labels.size(), lines.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      const IsoluxLabel& label = labels[i];
      SCOPED_TRACE(label.Level);
      EXPECT_EQ(label.Level, lines[i].Level);
      const bool under = std::find(c.Unlabelled.begin(), c.Unlabelled.end(), label.Level) != c.Unlabelled.end();
      EXPECT_EQ(label.Placed, !under);
      if (!label.Placed) continue;
      float nearest = 1e9f;
      for (const auto& s : lines[i].Segments) {
        nearest = std::min({nearest, std::hypot(s[0] - label.X, s[1] - label.Y), std::hypot(s[2] - label.X, s[3] - label.Y)});
      }
      EXPECT_LE(nearest, view.Step);
      if (c.MetresPerMm < 1.0f) {
        // With room to spare each label runs along its own line (under both
        // of its ends) and crosses no other.
        const double a = static_cast<double>(label.Angle) * 3.14159265358979 / 180.0;
        for (const float end : {-0.5f, 0.5f}) {
          const float x = label.X + end * label.Width * static_cast<float>(std::cos(a));
          const float y = label.Y + end * label.Width * static_cast<float>(std::sin(a));
          float gap = 1e9f;
          for (const auto& s : lines[i].Segments) gap = std::min({gap, std::hypot(s[0] - x, s[1] - y), std::hypot(s[2] - x, s[3] - y)});
          EXPECT_LE(gap, 0.35f * 2.9f * mm + view.Step);
        }
        for (size_t j = 0; j < lines.size(); ++j) {
          if (j == i) continue;
          for (const auto& s : lines[j].Segments) {
            EXPECT_FALSE(label.Covers((s[0] + s[2]) / 2, (s[1] + s[3]) / 2)) << "crosses " << lines[j].Level;
          }
        }
      }
      for (const auto& p : PointsOf(label)) {
        EXPECT_LE(std::fabs(p[0]), view.Half - 0.99f * mm);
        EXPECT_LE(std::fabs(p[1]), view.Half - 0.99f * mm);
      }
      for (size_t j = i + 1; j < labels.size(); ++j) {
        if (labels[j].Placed) {
          EXPECT_FALSE(Touch(label, labels[j])) << "against " << labels[j].Level;
        }
      }
      for (const PlanBox& b : keepOut) {
        const IsoluxLabel box{0, (b.X0 + b.X1) / 2, (b.Y0 + b.Y1) / 2, b.X1 - b.X0, b.Y1 - b.Y0, 0, true};
        EXPECT_FALSE(Touch(label, box)) << "box at " << b.X0 << ", " << b.Y0;
      }
    }
  }
}

// Seen from above with the front to the right, C = 90 lies up the page (+y):
// a table that throws its light towards C = 90 lights +y, not -y; and the
// outermost rows and columns of points hold their light like every other.
TEST(PlanView, AlongTheRoadSideAndTheOuterPoints) {
  const ITable towards90 = HandTable(false, [](float c, float g) {
    if (g > 90.0f) return 0.0f;
    const float side = static_cast<float>(std::sin(static_cast<double>(c) * 3.14159265358979 / 180.0));
    return 100.0f + 200.0f * (side > 0.0f ? side : 0.0f);  // 300 at C = 90, 100 at C = 270
  });
  const PlanView view = MakePlanView(towards90, 1.0f, 6.0f, 0.0f, 0.5f);
  ASSERT_EQ(view.Error, "");
  const double cube = std::pow(std::cos(3.14159265358979 / 4.0), 3.0) / 36.0;  // one height out
  EXPECT_NEAR(view.At(100, 125), 300.0 * cube, 1e-4);  // (0, +6): C = 90
  EXPECT_NEAR(view.At(100, 75), 100.0 * cube, 1e-4);   // (0, -6): C = 270
  EXPECT_NEAR(view.ValueAt(0.0f, 6.0f), 300.0 * cube, 1e-4);

  // The corners lie 4 heights out each way: gamma = atan(sqrt(32)).
  const int last = view.Points - 1;
  const double corner = std::pow(std::cos(std::atan(std::sqrt(32.0))), 3.0) / 36.0;
  struct Point {
    int Ix, Iy;
    double Intensity;
  };
  for (const Point& p : {Point{last, last, 100.0 + 200.0 * std::sin(3.14159265358979 / 4.0)}, Point{last, 0, 100.0},
                         Point{0, last, 100.0 + 200.0 * std::sin(3.14159265358979 / 4.0)}, Point{0, 0, 100.0}}) {
    SCOPED_TRACE(::testing::Message() << p.Ix << "," << p.Iy);
    EXPECT_NEAR(view.At(p.Ix, p.Iy), p.Intensity * corner, 2e-3 * p.Intensity * corner);
  }
  // The middle of the far column and row: straight across and straight along.
  EXPECT_NEAR(view.At(last, 100), 100.0 * std::pow(std::cos(std::atan(4.0)), 3.0) / 36.0, 1e-5);
  EXPECT_NEAR(view.At(100, last), 300.0 * std::pow(std::cos(std::atan(4.0)), 3.0) / 36.0, 1e-5);
}

// The desktop's pictures use the luminaire's flux, maintenance factor and the
// de-rating of the category, say so under the plan and in candela, and mark
// the edges of the set-up's reserve around the luminaire.
TEST(LuminairePictures, FluxDeratingAndEdgesOfTheSetUp) {
  AppState state;
  state.CurrentItable = ForwardThrowTable();
  state.Luminaire.LampFlux = 10000.0f;
  state.Luminaire.MaintenanceFactor = 0.8f;
  LuminairePictureChoices choices = InitialPictureChoices(state);
  EXPECT_EQ(choices.Width, 0.0f);  // no set-up used yet: no edges
  choices.Height = 6.0f;
  choices.Upcast = 0.0f;
  const PlanView full = MakeLuminairePlan(state, choices);
  state.FluxDeratingFactor = 0.75f;  // HPS in a de-rated category
  const PlanView derated = MakeLuminairePlan(state, choices);
  EXPECT_NEAR(full.At(100, 100), 8.0 * 100.0 / 36.0, 1e-4);
  EXPECT_NEAR(derated.At(100, 100), 0.75 * 8.0 * 100.0 / 36.0, 1e-4);
  EXPECT_EQ(derated.Basis, "lx for 10000 lm lamp flux x maintenance factor 0.8 x de-rating 0.75 (6000 lm)");
  EXPECT_FALSE(derated.Edges.has_value());
  choices.Candela = true;
  const PolarCurves candela = MakeLuminairePolar(state, choices);
  EXPECT_FLOAT_EQ(candela.ValueAt(0, 0.0f), 600.0f);
  EXPECT_EQ(candela.Basis, "cd for 10000 lm lamp flux x maintenance factor 0.8 x de-rating 0.75 (6000 lm)");

  struct Case {
    int16_t Mode;
    float Width, Offset, Behind, Ahead;
  };
  for (const Case& c : {Case{kCalcModeLocalRoads, 12.0f, kOffsetQuarterReserve, -3.0f, 9.0f},
                        Case{kCalcModeLocalRoads, 20.0f, kOffsetHalfReserve, -10.0f, 10.0f},
                        Case{kCalcModeLocalRoads, 16.0f, 1.5f, -1.5f, 14.5f},
                        Case{kCalcModePathways, 3.0f, -0.5f, 0.5f, 3.5f}}) {
    SCOPED_TRACE(c.Width);
    state.CalcMode = c.Mode;
    state.Setup.WidthFrom = c.Width;
    state.Setup.Offset = c.Offset;
    LuminairePictureChoices set = InitialPictureChoices(state);
    EXPECT_EQ(set.Width, c.Width);
    set.Height = 6.0f;
    const PlanView plan = MakeLuminairePlan(state, set);
    ASSERT_TRUE(plan.Edges.has_value());
    EXPECT_FLOAT_EQ(plan.Edges->Behind, c.Behind);
    EXPECT_FLOAT_EQ(plan.Edges->Ahead, c.Ahead);
    EXPECT_EQ(plan.Edges->Pathway, c.Mode == kCalcModePathways);
  }
}

// The peak of the planes shown is told apart from the peak of the table.
TEST(PolarCurves, PeakOfThePlanesAndOfTheTable) {
  const ITable table = ForwardThrowTable();  // 400 at C = 0, gamma 60
  const PolarCurves front = MakePolarCurves(table, 0.0f, 180.0f);
  EXPECT_FLOAT_EQ(front.TablePeak, 400.0f);
  EXPECT_FALSE(front.PeakOfPlanesOnly());
  const PolarCurves along = MakePolarCurves(table, 90.0f, 270.0f);
  EXPECT_TRUE(along.PeakOfPlanesOnly());
  EXPECT_FLOAT_EQ(along.TablePeak, 400.0f);
  EXPECT_EQ(along.TablePeakC, 0.0f);
  EXPECT_EQ(along.TablePeakGamma, 60.0f);
  EXPECT_EQ(LuminaireName("  Post top 150 ", "/x/y.cie"), "Post top 150");
  EXPECT_EQ(LuminaireName(" ", "/x/y.cie"), "y.cie");
}

// The heat map numbers the luminaires as the grid page does, outlines the
// first point holding the minimum, and tests each criterion as the run does
// (rounded to one decimal more than the limit is written with).
TEST(GridPicture, PageNumbersMinimumAndCriteria) {
  CompliantGrid local{SpacingMode::LocalRoads, "t.cie", 7.5f, 10.0f, 30.0f, {}, std::nullopt, {}};
  local.Horizontal.Resize(11, 20);
  for (float& v : local.Horizontal.Values) v = 8.0f;
  local.Horizontal.At(3, 20) = 1.46f;
  local.Horizontal.At(7, 2) = 1.46f;  // the same value later column by column
  local.Horizontal.At(5, 5) = 40.0f;
  // Opposite: far side at y = 0 and y = S, near side at y = 0 and y = S.
  local.Places = {{7.5f, 0.0f, 180.0f, 0.0f, true}, {7.5f, 30.0f, 180.0f, 0.0f, true},
                  {2.5f, 0.0f, 0.0f, 0.0f, true}, {2.5f, 30.0f, 0.0f, 0.0f, true}};
  local.Limits = Criteria{7.0f, 1.5f, 5.0f, 0.0f};
  GridPicture picture = MakeGridPicture(local);
  EXPECT_EQ(picture.Numbers, (std::vector<int>{2, 1, 4, 3}));  // the page's Luminaire 1 stands at y = S
  EXPECT_EQ(picture.MinColumn, 3);
  EXPECT_EQ(picture.MinRow, 20);
  ASSERT_EQ(picture.Checks.size(), 3u);
  EXPECT_EQ(CriterionText(picture.Checks[0]), "Eav 8.09 lx, at least 7: met");
  EXPECT_EQ(CriterionText(picture.Checks[1]), "Eph 1.46 lx, at least 1.5: not met");
  EXPECT_EQ(CriterionText(picture.Checks[2]), "Up 4.95, at most 5: met");

  // 1.496 rounds to 1.50 at two decimals: met, as in the spacing run.
  local.Horizontal.At(3, 20) = 1.496f;
  local.Horizontal.At(7, 2) = 1.496f;
  EXPECT_TRUE(MakeGridPicture(local).Checks[1].Met);
  local.Limits.reset();
  EXPECT_TRUE(MakeGridPicture(local).Checks.empty());

  CompliantGrid path{SpacingMode::Pathways, "t.cie", 4.0f, 3.0f, 9.0f, {}, std::nullopt, {}};
  path.Horizontal.Resize(2, 5);
  path.Horizontal.Values = {3, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  path.Vertical = path.Horizontal;
  path.Places = {{3.0f, 0.0f, 180.0f, 0.0f, true}, {3.0f, 9.0f, 180.0f, 0.0f, true}};
  path.Limits = Criteria{3.5f, 1.0f, 10.0f, 2.5f};
  path.EpvAssessed = true;
  EXPECT_EQ(MakeGridPicture(path).Numbers, (std::vector<int>{1, 2}));  // the page's Luminaire 1 stands at y = 0
  const GridPicture vertical = MakeGridPicture(path, true);
  ASSERT_EQ(vertical.Checks.size(), 1u);
  EXPECT_EQ(CriterionText(vertical.Checks[0]), "Epv 2.00 lx, at least 2.5: not met");
  path.EpvAssessed = false;
  EXPECT_TRUE(MakeGridPicture(path, true).Checks.empty());
}

// The luminaires a pathway grid says it counts are those its pass sums, for
// every arrangement, with the adjacent span used or not: the grid holds the
// places that stand, in the order of the six.
TEST(GridPicture, CountsTheLuminairesThePathwayPassSums) {
  for (const int arrangement : {0, 1, 2}) {
    for (const bool ignore : {false, true}) {
      SCOPED_TRACE(std::to_string(arrangement) + (ignore ? " ignoring the adjacent span" : ""));
      std::array<LuminairePlace, 6> six;
      PathPlaces(arrangement, ignore, 4.0f, 1.0f, 13.7f, 0.0f, six);
      CompliantGrid path{SpacingMode::Pathways, "t.cie", 4.0f, 4.0f, 13.7f, {}, std::nullopt, {}};
      path.Horizontal.Resize(2, 7);
      path.Vertical = path.Horizontal;
      std::vector<int> index;  // the place of the six each kept place is
      for (size_t i = 0; i < six.size(); ++i) {
        if (!six[i].Present) continue;
        path.Places.push_back(six[i]);
        index.push_back(static_cast<int>(i));
      }
      for (const bool vertical : {false, true}) {
        const std::array<int, 4>& summed = PathPassPlaceIndices(vertical);
        std::vector<bool> expected;
        for (const int i : index) expected.push_back(std::find(summed.begin(), summed.end(), i) != summed.end());
        EXPECT_EQ(MakeGridPicture(path, vertical).Counted, expected) << (vertical ? "vertical" : "horizontal");
      }
    }
  }
}

}  // namespace
}  // namespace wayglow
