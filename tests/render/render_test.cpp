#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <numeric>
#include <cmath>
#include <cstdlib>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/text_util.h"
#include "design/photometric.h"
#include "design/design_setup.h"
#include "design/spacing_report.h"
#include "reports/report_file.h"
#include "pictures/picture_fixtures.h"
#include "render/colour_scale.h"
#include "render/picture_output.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ForwardThrowTable;

class Render : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_render";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // kept to the end: Qt's globals outlive the tests
  }
  static constexpr double kDpi = 100.0;
  static double Mm() { return kDpi / 25.4; }
};

int Distance(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// Whether a pixel within `radius` of `at` is close to `colour`.
bool ColourNear(const QImage& image, QPointF at, int radius, const QColor& colour, int tolerance = 40) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
      if (image.rect().contains(p) && Distance(image.pixel(p), colour) <= tolerance) return true;
    }
  }
  return false;
}

// The polar curve of C = 0 passes through its peak (gamma 60, right of the
// downward axis) and not through the mirror point on the left, where C = 180
// holds a quarter of it.
TEST_F(Render, PolarCurvePassesThroughItsPeak) {
  const ITable table = ForwardThrowTable();
  const PolarCurves curves = MakePolarCurves(table, 0.0f, 180.0f);
  const PaintRoutine paint = [&](QPainter& p, const QRectF& r) { PaintPolar(p, r, curves); };
  const QImage image = PictureImage(kPolarPageMm, kDpi, paint);
  ASSERT_FALSE(image.isNull());
  const QRectF target(QPointF(0, 0), QSizeF(image.size()));
  const PolarLayout layout = LayOutPolar(target, curves, {}, Mm());
  EXPECT_EQ(layout.ScaleMax, 400.0);
  const double k = layout.Radius / layout.ScaleMax;
  const double g = 60.0 * 3.14159265358979 / 180.0;
  const QPointF peak = layout.Centre + QPointF(400.0 * k * std::sin(g), 400.0 * k * std::cos(g));
  const QPointF mirror = layout.Centre + QPointF(-400.0 * k * std::sin(g), 400.0 * k * std::cos(g));
  const QColor front(25, 60, 160);
  EXPECT_TRUE(ColourNear(image, peak, 2, front));
  EXPECT_FALSE(ColourNear(image, mirror, 4, front));
  // C = 180 at gamma 60 holds 100 cd/klm: its dashed curve passes a quarter of the way out.
  const QPointF back = layout.Centre + QPointF(-100.0 * k * std::sin(g), 100.0 * k * std::cos(g));
  EXPECT_TRUE(ColourNear(image, back, 6, QColor(190, 70, 20)));
}

// The peak's value stands beside its point wherever the peak lies (either
// side, on the outer ring or within it), clear of the labels of gamma and of
// the rings and inside the picture, in the page's and the report's sizes; a
// scale shared with another picture sets the outer ring; the legend breaks
// a long line rather than set it smaller or cut it.
TEST_F(Render, PolarPeakLabelClearOfTheLabelsAndOneScaleShared) {
  struct Case {
    float Gamma;
    int Side;
    float Peak, Top;
    double Ring;  // the outer ring's value
  };
  const std::string basis = "cd for 10000 lm lamp flux x maintenance factor 0.63 x de-rating 0.75 (4725 lm)";
  for (const Case& c : {Case{0, 0, 400, 0, 400}, Case{30, 0, 400, 0, 400}, Case{60, 1, 400, 0, 400},
                        Case{90, 0, 400, 0, 400}, Case{90, 1, 400, 0, 400}, Case{120, 0, 400, 0, 400},
                        Case{150, 1, 390, 0, 400}, Case{180, 0, 400, 0, 400}, Case{75, 0, 100, 400, 400},
                        Case{90, 1, 100, 400, 400}}) {
    SCOPED_TRACE(::testing::Message() << "gamma " << c.Gamma << " side " << c.Side << " peak " << c.Peak);
    PolarCurves curves;
    curves.Planes = {0.0f, 180.0f};
    curves.Values = {std::vector<float>(PolarCurves::kSamples, 0.0f), std::vector<float>(PolarCurves::kSamples, 0.0f)};
    curves.Peak = curves.TablePeak = c.Peak;
    curves.PeakGamma = c.Gamma;
    curves.PeakSide = c.Side;
    curves.ScaleTop = c.Top;
    curves.Basis = basis;
    for (const QSizeF& sizeMm : {kPolarPageMm, QSizeF(78.0, 85.8)}) {
      const QRectF target(0, 0, sizeMm.width() * Mm(), sizeMm.height() * Mm());
      const PolarLayout layout = LayOutPolar(target, curves, {}, Mm());
      EXPECT_EQ(layout.ScaleMax, c.Ring);
      EXPECT_TRUE(target.contains(layout.PeakLabel));
      for (const PolarLabel& label : layout.AngleLabels) {
        EXPECT_FALSE(label.Box.intersects(layout.PeakLabel)) << label.Gamma << " degrees, side " << label.Side;
      }
      for (const PolarRingLabel& ring : layout.RingLabels) EXPECT_FALSE(ring.Box.intersects(layout.PeakLabel)) << ring.Value;
      EXPECT_NE(layout.Legend.join(QLatin1Char(' ')).indexOf(QString::fromStdString(basis)), -1);
    }
  }
}

// The strongest colour of the plan view lies where the peak illuminance is,
// in front of the luminaire, and turns with the view.
TEST_F(Render, PlanViewPeakColourLiesInFrontAndTurns) {
  const ITable table = ForwardThrowTable();
  const PlanView view = MakePlanView(table, 2.66f, 6.0f, 0.0f, 0.5f);
  ASSERT_EQ(view.Error, "");
  ASSERT_GT(view.MaxX, 2.0f);
  for (int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    PaintStyle style;
    style.Rotation = rotation;
    const QImage image = PictureImage(kPlanPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, view, style); });
    const PlanLayout layout = LayOutPlan(QRectF(QPointF(0, 0), QSizeF(image.size())), view, style, Mm());
    const QPointF peak = layout.ToDevice(view.MaxX, view.MaxY);
    EXPECT_TRUE(ColourNear(image, peak, 1, ScaleColour(1.0), 12));
    // Far behind the luminaire the light is a small fraction of the peak.
    const QPointF behind = layout.ToDevice(-view.MaxX, view.MaxY);
    EXPECT_FALSE(ColourNear(image, behind, 3, ScaleColour(1.0), 60));
    const QPointF front = layout.ToDevice(1.0f, 0.0f) - layout.ToDevice(0.0f, 0.0f);
    const QPointF expected = rotation == 0 ? QPointF(1, 0) : rotation == 90 ? QPointF(0, -1)
                           : rotation == 180 ? QPointF(-1, 0) : QPointF(0, 1);
    EXPECT_GT(QPointF::dotProduct(front, expected), 0.0);
    const QPointF back = layout.ToFrame(peak);
    EXPECT_NEAR(back.x(), view.MaxX, 1e-3);
    EXPECT_NEAR(back.y(), view.MaxY, 1e-3);
  }
}

// The heat map paints each point's cell in the colour of its value: the
// hottest cell in the top colour, the coldest in the bottom one, and a value
// between at its place on the logarithmic scale (three decades below the
// maximum where a point is dark and no criterion is known: 1 of 10 lies two
// thirds up).
TEST_F(Render, GridCellsTakeTheColourOfTheirValues) {
  CompliantGrid grid{SpacingMode::LocalRoads, "t.cie", 7.5f, 10.0f, 30.0f, {}, std::nullopt, {}};
  grid.Horizontal.Resize(11, 20);
  for (int c = 1; c <= 11; ++c) {
    for (int r = 1; r <= 20; ++r) grid.Horizontal.At(c, r) = 1.0f;
  }
  grid.Horizontal.At(9, 4) = 10.0f;  // x = 8 m, y = 6 m
  grid.Horizontal.At(2, 17) = 0.0f;  // x = 1 m, y = 25.5 m
  grid.Places = {{7.5f, 0.0f, 180.0f, 5.0f, true}, {7.5f, 30.0f, 180.0f, 5.0f, true}};
  const GridPicture picture = MakeGridPicture(grid);
  const QImage image = PictureImage(kGridPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, picture); });
  const GridLayout layout = LayOutGrid(QRectF(QPointF(0, 0), QSizeF(image.size())), picture, {}, Mm());
  // A corner of the cell, clear of the value written in its middle.
  const QPointF hot = layout.ToDevice(8.0f - 0.4f, 6.0f + 0.6f);
  const QPointF cold = layout.ToDevice(1.0f - 0.4f, 25.5f + 0.6f);
  EXPECT_TRUE(ColourNear(image, hot, 0, ScaleColour(1.0), 6));
  EXPECT_TRUE(ColourNear(image, cold, 0, ScaleColour(0.0), 6));
  EXPECT_TRUE(ColourNear(image, layout.ToDevice(5.0f, 15.0f + 0.6f), 0, ScaleColour(2.0 / 3.0), 6));
  const auto cell = GridCellAt(picture, layout.ToFrame(hot));
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(*cell, std::make_pair(9, 4));
}

// Light thrown towards C = 90 (along +y when the front is +x): not symmetric
// along the road.
ITable TowardsNinetyTable() {
  return testing::HandTable(false, [](float c, float g) {
    if (g > 90.0f) return 0.0f;
    const float side = static_cast<float>(std::sin(static_cast<double>(c) * 3.14159265358979 / 180.0));
    return 100.0f + 300.0f * (side > 0.0f ? side : 0.0f);
  });
}

// A local road grid of that table as the spacing run forms it: single
// sided, W = 12 m (luminaires 3 m in from x = 12), S = 30 m, h = 6 m.
CompliantGrid LocalRoadGrid() {
  const ITable table = TowardsNinetyTable();
  const PreparedIntensities prepared = PrepareIntensities(table);
  std::array<LuminairePlace, 4> places;
  const int count = LocalLuminaires(0, 12.0f, ResolveOffset(kOffsetQuarterReserve, 12.0f), 30.0f, 0.0f, places);
  CompliantGrid grid{SpacingMode::LocalRoads, "t.cie", 6.0f, 12.0f, 30.0f, {}, std::nullopt, {}};
  LocalGrid(prepared, 2.66f, 6.0f, 12.0f, 30.0f, places.data(), count, grid.Horizontal);
  grid.Places.assign(places.begin(), places.begin() + count);
  grid.Limits = Criteria{3.5f, 0.7f, 10.0f, 0.0f};
  return grid;
}

// The texts of an SVG drawing with their places: [text] = (x, y), in drawing order.
std::vector<std::pair<QString, QPointF>> SvgTexts(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  std::vector<std::pair<QString, QPointF>> texts;
  static const QRegularExpression text(
      QStringLiteral("<text[^>]*? x=\"([-0-9.]+)\"[^>]*? y=\"([-0-9.]+)\"[^>]*>\\s*([^<]*?)\\s*</text>"));
  for (auto m = text.globalMatch(svg); m.hasNext();) {
    const auto match = m.next();
    texts.push_back({match.captured(3), QPointF(match.captured(1).toDouble(), match.captured(2).toDouble())});
  }
  return texts;
}

// The heat map is the grid page drawn to scale: reading its values top to
// bottom gives the page's rows in the page's order, luminaire 1 stands where
// the page puts "(Luminaire 1)" (below the last row on a local road), and the
// minimum the page shows is the one outlined and named.
TEST_F(Render, HeatMapReadsAsTheGridPage) {
  const testing::TempFolder folder;
  const CompliantGrid grid = LocalRoadGrid();
  AppState state;
  const std::string pagePath = folder.path() + "page.txt";
  {
    ReportFile page(pagePath);
    WriteLocalGridPage(page, state, grid.Height, grid.Width, grid.Spacing, grid.Horizontal);
    ASSERT_TRUE(page.Close());
  }
  // The page's rows of values, top to bottom; "(Luminaire n)" lines with them.
  std::vector<std::vector<double>> pageRows;
  std::vector<std::string> order;
  const auto lines = ReadTextLines(pagePath);
  ASSERT_TRUE(lines.has_value());
  for (const std::string& line : *lines) {
    if (line.find("(Luminaire 1)") != std::string::npos) order.push_back("L1");
    if (line.find("(Luminaire 2)") != std::string::npos) order.push_back("L2");
    if (line.size() < 70 || line.rfind("   |", 0) != 0 || line.find('.') == std::string::npos) continue;
    std::vector<double> row;
    for (size_t at = 4; at + 6 <= line.size() - 2; at += 6) {
      const std::string cell = Trim(line.substr(at, 6));
      if (cell == ".") break;  // the excluded line of points
      row.push_back(std::stod(cell));
    }
    if (row.size() == 11) {
      pageRows.push_back(row);
      order.push_back("row");
    }
  }
  ASSERT_EQ(pageRows.size(), 20u);
  ASSERT_EQ(order.front(), "L2");
  ASSERT_EQ(order.back(), "L1");
  // Not symmetric along the road: the rows two from each end differ by far.
  const auto sum = [](const std::vector<double>& row) { return std::accumulate(row.begin(), row.end(), 0.0); };
  ASSERT_GT(std::fabs(sum(pageRows[1]) - sum(pageRows[18])), 0.2 * sum(pageRows[18]));

  const GridPicture picture = MakeGridPicture(grid);
  const QString svgPath = QString::fromStdString(folder.path()) + "grid.svg";
  ASSERT_TRUE(SaveGrid(svgPath, picture).ok());
  struct Written {
    double X, Y, Value;
  };
  std::vector<Written> values;
  double l1 = 0, l2 = 0, top = 1e9, bottom = -1e9;
  QString minimumNote;
  static const QRegularExpression number(QStringLiteral("^\\d+\\.\\d\\d$"));
  for (const auto& [text, at] : SvgTexts(svgPath)) {
    if (text == "L1") l1 = at.y();
    if (text == "L2") l2 = at.y();
    if (text.startsWith("Minimum ")) minimumNote = text;
    if (!number.match(text).hasMatch()) continue;
    values.push_back({at.x(), at.y(), text.toDouble()});
  }
  // The colour bar's ticks stand right of the grid: keep the 220 leftmost.
  std::sort(values.begin(), values.end(), [](const Written& a, const Written& b) { return a.X < b.X; });
  ASSERT_GE(values.size(), 220u) << "every value written";
  values.resize(220);
  // Columns: texts start a digit's width apart at most within one column.
  std::vector<std::vector<Written>> cells(1);
  for (const Written& w : values) {
    if (!cells.back().empty() && w.X - cells.back().back().X > 6.0) cells.emplace_back();
    cells.back().push_back(w);
    top = std::min(top, w.Y);
    bottom = std::max(bottom, w.Y);
  }
  ASSERT_EQ(cells.size(), 11u);
  for (size_t c = 0; c < 11; ++c) {
    ASSERT_EQ(cells[c].size(), 20u) << c;
    std::sort(cells[c].begin(), cells[c].end(), [](const Written& a, const Written& b) { return a.Y < b.Y; });
    for (size_t r = 0; r < 20; ++r) EXPECT_NEAR(cells[c][r].Value, pageRows[r][c], 0.006) << c << "," << r;
  }
  EXPECT_GT(l1, bottom);  // L1 below the last row
  EXPECT_LT(l2, top);     // L2 above the first

  // The page's minimum, its place named under the map.
  size_t minRow = 0, minColumn = 0;
  for (size_t r = 0; r < 20; ++r) {
    for (size_t c = 0; c < 11; ++c) {
      if (pageRows[r][c] < pageRows[minRow][minColumn]) std::tie(minRow, minColumn) = std::tie(r, c);
    }
  }
  EXPECT_EQ(minimumNote, QStringLiteral("Minimum %1 lx (outlined): point across %2 m, along %3 m")
                             .arg(QString::number(pageRows[minRow][minColumn], 'f', 2))
                             .arg(AxisNumber(grid.Width / 10.0 * static_cast<double>(minColumn)))
                             .arg(AxisNumber(grid.Spacing / 20.0f * static_cast<float>(minRow + 1))));
  // ... and outlined around its cell.
  const QImage image = PictureImage(kGridPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, picture); });
  const GridLayout layout = LayOutGrid(QRectF(QPointF(0, 0), QSizeF(image.size())), picture, {}, Mm());
  const float x = picture.X[minColumn], y = picture.Y[minRow];
  const QPointF corner = layout.ToDevice(x - 0.6f, y - 0.75f) + QPointF(-0.5 * Mm(), -0.5 * Mm());
  EXPECT_TRUE(ColourNear(image, corner, 1, QColor(200, 0, 40), 60));
}

// Drawn to scale: a metre across is as long as a metre along, also for a
// long, narrow path, which the picture says is drawn so.
TEST_F(Render, HeatMapIsToScale) {
  CompliantGrid path{SpacingMode::Pathways, "t.cie", 4.0f, 2.0f, 40.0f, {}, std::nullopt, {}};
  path.Horizontal.Resize(PathColumns(2.0f), PathRows(40.0f));
  for (float& v : path.Horizontal.Values) v = 2.0f;
  path.Places = {{2.0f, 0.0f, 180.0f, 0.0f, true}, {2.0f, 40.0f, 180.0f, 0.0f, true}};
  for (const CompliantGrid& grid : {LocalRoadGrid(), path}) {
    const GridPicture picture = MakeGridPicture(grid);
    const GridLayout layout = LayOutGrid(QRectF(0, 0, 600, 700), picture, {}, Mm());
    const QPointF across = layout.ToDevice(1.0f, 0.0f) - layout.ToDevice(0.0f, 0.0f);
    const QPointF along = layout.ToDevice(0.0f, 1.0f) - layout.ToDevice(0.0f, 0.0f);
    EXPECT_NEAR(across.x(), along.y(), 1e-4);
    EXPECT_GT(along.y(), 0.0);  // along runs down the page, as the page's rows
  }
  const testing::TempFolder folder;
  const QString svgPath = QString::fromStdString(folder.path()) + "path.svg";
  ASSERT_TRUE(SaveGrid(svgPath, MakeGridPicture(path)).ok());
  bool noted = false;
  for (const auto& [text, at] : SvgTexts(svgPath)) noted |= text.startsWith("Drawn to scale: a metre across is a metre along (40.0 m along, 2.0 m across)");
  EXPECT_TRUE(noted);
}

// Every luminaire of the trial is drawn, those at y = S too, each with its
// arrow across the road towards its front.
TEST_F(Render, HeatMapLuminairesAndTheirArrows) {
  CompliantGrid grid = LocalRoadGrid();
  // Staggered, 3 m in: one at (9, 0) facing x = 0, one at (3, 30) facing x = 12.
  grid.Places = {{9.0f, 0.0f, 180.0f, 0.0f, true}, {3.0f, 30.0f, 0.0f, 0.0f, true}};
  const GridPicture picture = MakeGridPicture(grid);
  const QImage image = PictureImage(kGridPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, picture); });
  const GridLayout layout = LayOutGrid(QRectF(QPointF(0, 0), QSizeF(image.size())), picture, {}, Mm());
  for (const QPointF place : {QPointF(9, 0), QPointF(3, 30)}) {
    SCOPED_TRACE(place.y());
    EXPECT_TRUE(ColourNear(image, layout.ToDevice(place.x(), place.y()), 1, Qt::white, 12)) << "the ring";
  }
  // The arrow's white shaft runs across towards the front (x = 0, left on
  // the page), level with the ring, in the margin above the first row.
  const QPointF ring = layout.ToDevice(9.0f, 0.0f);
  EXPECT_TRUE(ColourNear(image, ring + QPointF(-3.4 * Mm(), 0), 1, Qt::white, 12)) << "the arrow across";
  EXPECT_FALSE(ColourNear(image, ring + QPointF(3.4 * Mm(), 0), 1, Qt::white, 12)) << "nothing behind";
}

// The plan view's colour scale spans three decades below the maximum: a
// point at a thirtieth of the maximum lies half way up the scale.
TEST_F(Render, PlanViewColoursSpanThreeDecades) {
  const ITable table = ForwardThrowTable();
  const PlanView view = MakePlanView(table, 2.66f, 6.0f, 0.0f, 0.5f);
  const QImage image = PictureImage(kPlanPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, view); });
  const PlanLayout layout = LayOutPlan(QRectF(QPointF(0, 0), QSizeF(image.size())), view, {}, Mm());
  // Behind the luminaire along the axis, the point nearest Max / 30.
  int best = 100;
  for (int ix = 0; ix <= 100; ++ix) {
    if (std::fabs(view.At(ix, 100) - view.Max / 30.0f) < std::fabs(view.At(best, 100) - view.Max / 30.0f)) best = ix;
  }
  const double e = view.At(best, 100);
  ASSERT_NEAR(e, view.Max / 30.0, view.Max / 300.0);
  const QColor expected = ScaleColour(std::log(e / (view.Max / 1000.0)) / std::log(1000.0));
  EXPECT_TRUE(ColourNear(image, layout.ToDevice(view.X(best), 0.0f), 1, expected, 10));
  // A scale shared with a brighter view tops at its maximum: the same point lies lower on it.
  PlanView shared = view;
  shared.ScaleTop = view.Max * 10.0f;
  const QImage lower = PictureImage(kPlanPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, shared); });
  const QColor lowered = ScaleColour(std::log(e / (shared.ScaleTop / 1000.0)) / std::log(1000.0));
  EXPECT_TRUE(ColourNear(lower, layout.ToDevice(view.X(best), 0.0f), 1, lowered, 10));
  EXPECT_FALSE(ColourNear(lower, layout.ToDevice(view.X(best), 0.0f), 1, expected, 10));
}

// The heat map's scale is logarithmic from below the lesser of the grid's
// minimum and the criterion, so the values about the criterion get colours
// of their own; the criterion is a tick of the scale and lies on it, and
// the grid's least and greatest values lie within it.
TEST(ColourScale, CriterionScaleResolvesTheMinimumAndMarksTheCriterion) {
  struct Case {
    double Min, Max, Criterion;
  };
  for (const Case c : {Case{5.0, 12.0, 0.85}, Case{0.3, 300.0, 0.85}, Case{0.0, 50.0, 2.0}, Case{1.2, 1.3, 1.25},
                       Case{3.5, 80.0, 7.0}}) {
    SCOPED_TRACE(std::to_string(c.Min) + " to " + std::to_string(c.Max) + ", criterion " + std::to_string(c.Criterion));
    const ValueScale scale = CriterionScale(c.Min, c.Max, c.Criterion, QStringLiteral("Eph"));
    EXPECT_TRUE(scale.Logarithmic);
    const std::vector<double> ticks = scale.Ticks();
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), c.Criterion), ticks.end());
    EXPECT_EQ(std::adjacent_find(ticks.begin(), ticks.end(), std::greater_equal<double>()), ticks.end());
    for (const double tick : ticks) {  // no label beyond the bar's ends
      EXPECT_GE(tick, scale.Low * 0.999);
      EXPECT_LE(tick, scale.High * 1.001);
    }
    EXPECT_EQ(scale.Mark, c.Criterion);
    EXPECT_GT(scale.Position(c.Criterion), 0.0);
    EXPECT_LT(scale.Position(c.Criterion), 1.0);
    EXPECT_LE(scale.Position(c.Max), 1.0 + 1e-12);
    if (c.Min > 0.0) {
      EXPECT_GT(scale.Position(c.Min), 0.0);
    }
    // A tenth above the criterion is a step of the scale a reader sees, not a
    // shade of the same colour (a linear scale to 300 gives it 0.0003).
    EXPECT_GT(scale.Position(c.Criterion * 1.1) - scale.Position(c.Criterion), 0.01);
  }
  EXPECT_EQ(CriterionScale(2.0, 40.0, 0.0, QString()).Mark, 0.0);  // no criterion, none marked
}

// Seen from above with the front to the right, the side of C = 90 is up the
// page: the brighter side of a table that throws along +y is drawn above.
TEST_F(Render, PlanViewIsNotMirroredAlongTheRoad) {
  const PlanView view = MakePlanView(TowardsNinetyTable(), 2.66f, 6.0f, 0.0f, 0.5f);
  ASSERT_GT(view.At(100, 125), 1.5f * view.At(100, 75));
  const QImage image = PictureImage(kPlanPageMm, kDpi, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, view); });
  const PlanLayout layout = LayOutPlan(QRectF(QPointF(0, 0), QSizeF(image.size())), view, {}, Mm());
  const double k = layout.Plot.width() / (2.0 * view.Half);  // pixels per metre
  const ValueScale scale = LogScale(view.Max);
  const QPointF up = layout.Plot.center() + QPointF(-0.3 * k, -6.3 * k);  // 6.3 m along +y, beside the axis
  const QPointF down = layout.Plot.center() + QPointF(-0.3 * k, 6.3 * k);
  EXPECT_TRUE(ColourNear(image, up, 1, ScaleColour(scale.Position(view.ValueAt(-0.3f, 6.3f))), 10));
  EXPECT_TRUE(ColourNear(image, down, 1, ScaleColour(scale.Position(view.ValueAt(-0.3f, -6.3f))), 10));
}

// Files are written whole in the format of their ending; a bad ending, a
// folder that does not exist and a picture with an error each give their
// message and leave no file.
TEST_F(Render, SavingWritesWholeFilesOrNone) {
  const testing::TempFolder folder;
  const ITable table = ForwardThrowTable();
  const PolarCurves curves = MakePolarCurves(table, 0.0f, 180.0f);
  struct Written {
    const char* Name;
    QByteArray Magic;
  };
  for (const Written& w : {Written{"p.png", "\x89PNG"}, Written{"p.svg", "<?xml"}, Written{"p.PDF", "%PDF"}}) {
    SCOPED_TRACE(w.Name);
    const QString path = QString::fromStdString(folder.path()) + QString::fromLatin1(w.Name);
    const RenderResult result = SavePolar(path, curves);
    EXPECT_TRUE(result.ok()) << result.Message.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(w.Magic));
    EXPECT_GT(bytes.size(), 1000);
  }
  const QString bad = QString::fromStdString(folder.path()) + "p.jpg";
  RenderResult result = SavePolar(bad, curves);
  EXPECT_EQ(result.Status, RenderStatus::UnknownFormat);
  EXPECT_EQ(result.Message, "The picture file '" + bad + "' must end in .png, .svg or .pdf.");
  EXPECT_FALSE(QFile::exists(bad));

  const QString missing = QString::fromStdString(folder.path()) + "no/such/p.png";
  result = SavePolar(missing, curves);
  EXPECT_EQ(result.Status, RenderStatus::CannotWrite);
  EXPECT_TRUE(result.Message.startsWith("Cannot write the picture to '" + missing + "': ")) << result.Message.toStdString();

  const ITable dark = testing::HandTable(false, [](float, float) { return 0.0f; });
  const QString empty = QString::fromStdString(folder.path()) + "dark.svg";
  result = SavePolar(empty, MakePolarCurves(dark, 0.0f, 180.0f));
  EXPECT_EQ(result.Status, RenderStatus::NothingToDraw);
  EXPECT_EQ(result.Message, "The I-table has no light in the planes C = 0 and C = 180.");
  EXPECT_FALSE(QFile::exists(empty));
  result = SavePlan(empty, MakePlanView(table, 1.0f, 30.0f, 0.0f, 0.5f));
  EXPECT_EQ(result.Status, RenderStatus::NothingToDraw);
  EXPECT_FALSE(QFile::exists(empty));
}

}  // namespace
}  // namespace wayglow
