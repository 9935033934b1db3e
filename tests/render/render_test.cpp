#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "design/photometric.h"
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
// hottest cell in the top colour, the coldest in the bottom one.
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
  EXPECT_TRUE(ColourNear(image, layout.ToDevice(5.0f, 15.0f + 0.6f), 0, ScaleColour(0.1), 6));
  const auto cell = GridCellAt(picture, layout.ToFrame(hot));
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(*cell, std::make_pair(9, 4));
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
