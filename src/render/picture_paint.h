#pragma once
// Drawing of the pictures with QPainter, one routine per picture for every
// medium: the caller makes the device (widget, QImage, QSvgGenerator,
// QPdfWriter, QPrinter), begins a painter on it and passes the target
// rectangle in device units. Sizes are worked out in millimetres of the
// device, so a picture looks alike on screen, paper and in files. Painting
// never calls the engine: it draws the numbers the pictures/ structs hold.
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "pictures/grid_picture.h"
#include "pictures/plan_view.h"
#include "pictures/polar_curves.h"

namespace wayglow {

enum class Medium { Screen, Export };

struct PaintStyle {
  Medium Target = Medium::Export;
  QString Title;     // drawn above the picture when not empty
  QString Subtitle;  // a smaller line under the title (the I-table's file name)
  // Plan view: the picture turned counterclockwise by 0, 90, 180 or 270
  // degrees. At 0 the luminaire's front (the road side) points right and the
  // road runs up the page.
  int Rotation = 0;
  // Polar curves: room kept for at least this many lines of legend, so that
  // pictures set side by side draw their rings alike.
  int LegendLines = 0;
  // Screen only: the point under the mouse, in the picture's own frame
  // (metres for the plan and the grid); drawn as cross hairs.
  std::optional<QPointF> Hover;
  // Heat map: the notes under the picture (minimum, average, maximum, the
  // criteria); off where the page beside it states them.
  bool Notes = true;
};

// Device pixels per millimetre of the painter's device.
double PixelsPerMm(const QPaintDevice& device);

// ------------------------------------------------------------ polar curves

// A label of gamma round the outer ring and a ring's value, device boxes.
struct PolarLabel {
  int Gamma = 0, Side = 0;
  QRectF Box;
};
struct PolarRingLabel {
  double Value = 0;
  QRectF Box;
};
struct PolarLayout {
  QPointF Centre;
  double Radius = 0;    // pixels of the outer ring
  double ScaleMax = 0;  // the value of the outer ring: the curves' ScaleMax rounded up
  double RingStep = 0;
  std::vector<PolarLabel> AngleLabels;
  std::vector<PolarRingLabel> RingLabels;
  QRectF PeakLabel;     // the peak's value beside its point, clear of the labels
  QStringList Legend;   // the lines under the key of the planes
  int LegendRoom = 0;   // the lines of room kept for them
};
// The value of the outer ring: the curves' ScaleMax rounded up to a ring.
double PolarScaleMax(const PolarCurves& curves);
PolarLayout LayOutPolar(const QRectF& target, const PolarCurves& curves, const PaintStyle& style, double mm);
// The side (0 for C1, 1 for C2) and gamma of a device point; std::nullopt outside the outer ring.
struct PolarPoint {
  int Side = 0;
  float Gamma = 0;
};
std::optional<PolarPoint> PolarAt(const PolarLayout& layout, QPointF point);
void PaintPolar(QPainter& painter, const QRectF& target, const PolarCurves& curves, const PaintStyle& style = {});

// ------------------------------------------------------------ plan view

struct PlanLayout {
  QRectF Plot;  // the square of the view
  QRectF Bar;   // the colour bar
  float Half = 0;
  int Rotation = 0;
  QPointF ToDevice(float x, float y) const;
  QPointF ToFrame(QPointF point) const;
};
// The luminaire's mark (its ring and the arrow towards its front) as a box of
// the plan frame, metres: the isolux labels keep clear of it.
PlanBox PlanLuminaireBox(const PlanLayout& layout, double mm);
PlanLayout LayOutPlan(const QRectF& target, const PlanView& view, const PaintStyle& style, double mm);
void PaintPlan(QPainter& painter, const QRectF& target, const PlanView& view, const PaintStyle& style = {});

// ------------------------------------------------------------ grid heat map

struct GridLayout {
  QRectF Plot, Bar;
  float X0 = 0, X1 = 1, Y0 = 0, Y1 = 1;  // the frame shown, metres
  QPointF ToDevice(float x, float y) const;
  QPointF ToFrame(QPointF point) const;
};
GridLayout LayOutGrid(const QRectF& target, const GridPicture& picture, const PaintStyle& style, double mm);
// Where a luminaire of the heat map is drawn: its ring at its place, an
// arrow towards its front ending at Tip, and its number at Label, outside the grid.
struct GridMarker {
  int Number = 0;
  QPointF Centre, Tip, Label, Front;
};
std::vector<GridMarker> GridMarkers(const GridLayout& layout, const GridPicture& picture, double mm);
// The 1-based column and row whose cell holds a frame point; std::nullopt outside the grid.
std::optional<std::pair<int, int>> GridCellAt(const GridPicture& picture, QPointF frame);
void PaintGrid(QPainter& painter, const QRectF& target, const GridPicture& picture, const PaintStyle& style = {});

// The text of a value on the axes and legends: no more decimals than it needs.
QString AxisNumber(double value);

}  // namespace wayglow
