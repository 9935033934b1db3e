#include "render/picture_paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "render/colour_scale.h"

namespace wayglow {

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kInk(30, 30, 30);
const QColor kRule(160, 160, 160);
const QColor kMinimumInk(200, 0, 40);  // the minimum point and a criterion not met

void SetFont(QPainter& painter, double points, bool bold = false) {
  QFont font = painter.font();
  font.setFamily(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  painter.setFont(font);
}

// The text of the plan view's isolux labels and edge names, points, and the
// height of a line of the captions under a picture, millimetres.
constexpr double kPlanLabelPoints = 7.0;
constexpr double kCaptionLineMm = 3.8;

// Text measured alike for every device (a 1200 dpi image), in millimetres:
// a layout reserves the room its painting then fills.
QSizeF TextSizeMm(const QString& text, double points, bool bold = false) {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(47244);
    image.setDotsPerMeterY(47244);
    return image;
  }();
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  const QFontMetricsF metrics(font, &device);
  return QSizeF(metrics.horizontalAdvance(text), metrics.height()) * (25.4 / 1200.0);
}

// A caption broken at its spaces into lines of at most `widthMm` (a word
// wider than that keeps a line of its own), so that it is never set smaller;
// "gamma = 60" stays on one line.
QStringList WrappedLines(const QString& text, double points, double widthMm) {
  QStringList words;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!words.isEmpty() && (word == QLatin1String("=") || words.back().endsWith(QLatin1String(" =")))) {
      words.back() += QLatin1Char(' ') + word;
    } else {
      words << word;
    }
  }
  QStringList lines;
  QString line;
  const double room = widthMm * 0.97;  // devices that round glyph widths up still fit
  for (const QString& word : words) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && TextSizeMm(longer, points).width() > room) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

QPen Pen(const QColor& colour, double widthMm, double mm, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, widthMm * mm, style, Qt::FlatCap, Qt::MiterJoin);
  return pen;
}

// The height of the title band: one line of title, or two with the subtitle.
double TitleHeight(const PaintStyle& style, double mm) {
  if (style.Title.isEmpty()) return 0.0;
  return (style.Subtitle.isEmpty() ? 8.0 : 12.0) * mm;
}

// Draws the title in a band at the top of `area` and returns what is left. A
// title too long for one line is set smaller and, if need be, on two lines:
// it is never cut.
QRectF TitleBand(QPainter& painter, QRectF area, const PaintStyle& style, double mm) {
  if (style.Title.isEmpty()) return area;
  painter.setPen(kInk);
  const double height = TitleHeight(style, mm);
  const double subtitle = style.Subtitle.isEmpty() ? 0.0 : 3.8 * mm;
  const QRectF band(area.left() + 2.0 * mm, area.top() + 0.5 * mm, area.width() - 4.0 * mm,
                    height - subtitle - 0.5 * mm);
  int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  for (double points = 10.0;; points -= 0.5) {
    SetFont(painter, points, true);
    const QFontMetricsF metrics(painter.font(), painter.device());
    if (metrics.horizontalAdvance(style.Title) <= band.width()) break;
    flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    const QRectF needed = metrics.boundingRect(band, flags, style.Title);
    if ((needed.height() <= band.height() + 0.5 * mm && needed.width() <= band.width()) || points <= 5.0) break;
  }
  painter.drawText(band, flags, style.Title);
  if (subtitle > 0.0) {
    SetFont(painter, 7.5);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF line(band.left(), band.bottom(), band.width(), subtitle);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(style.Subtitle, Qt::ElideMiddle, line.width()));
  }
  area.setTop(area.top() + height);
  return area;
}

// Text centred on a point.
void CentredText(QPainter& painter, QPointF at, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double w = metrics.horizontalAdvance(text);
  painter.drawText(QPointF(at.x() - w / 2.0, at.y() + (metrics.ascent() - metrics.descent()) / 2.0), text);
}

// A vertical colour bar with its ticks, the unit above it.
void PaintColourBar(QPainter& painter, const QRectF& bar, const ValueScale& scale, const QString& unit, double mm) {
  const int steps = std::max(2, static_cast<int>(bar.height()));
  for (int i = 0; i < steps; ++i) {
    const double t = (static_cast<double>(i) + 0.5) / steps;
    const double y = bar.bottom() - bar.height() * static_cast<double>(i + 1) / steps;
    painter.fillRect(QRectF(bar.left(), y, bar.width(), bar.height() / steps + 0.5), ScaleColour(t));
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(kInk, 0.2, mm));
  painter.drawRect(bar);
  SetFont(painter, 7.5);
  const QFontMetricsF metrics(painter.font(), painter.device());
  // The criterion marked across the bar, its label in bold; the other ticks
  // keep clear of it.
  const double markY = bar.bottom() - scale.Position(scale.Mark) * bar.height();
  if (scale.Mark > 0.0) {
    painter.setPen(Pen(Qt::white, 0.8, mm));
    painter.drawLine(QPointF(bar.left() - 1.0 * mm, markY), QPointF(bar.right() + 1.2 * mm, markY));
    painter.setPen(Pen(kMinimumInk, 0.4, mm));
    painter.drawLine(QPointF(bar.left() - 1.0 * mm, markY), QPointF(bar.right() + 1.2 * mm, markY));
    SetFont(painter, 7.5, true);
    painter.setPen(kInk);
    painter.drawText(QPointF(bar.right() + 1.8 * mm, markY + (metrics.ascent() - metrics.descent()) / 2.0),
                     scale.MarkLabel);
    SetFont(painter, 7.5);
    painter.setPen(Pen(kInk, 0.2, mm));
  }
  double lastLabel = 1e30;  // a tick too near the last one labelled is left out on a small picture
  for (double v : scale.Ticks()) {
    const double y = bar.bottom() - scale.Position(v) * bar.height();
    if (lastLabel - y < metrics.height()) continue;
    if (scale.Mark > 0.0 && std::fabs(y - markY) < metrics.height()) continue;
    lastLabel = y;
    painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 1.2 * mm, y));
    painter.drawText(QPointF(bar.right() + 1.8 * mm, y + (metrics.ascent() - metrics.descent()) / 2.0),
                     AxisNumber(v));
  }
  painter.drawText(QPointF(bar.left(), bar.top() - 2.0 * mm), unit);
}

// Cross hairs through a device point, screen only.
void PaintHover(QPainter& painter, const QRectF& plot, QPointF at, double mm) {
  if (!plot.contains(at)) return;
  painter.setPen(Pen(Qt::white, 0.3, mm, Qt::DashLine));
  painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
  painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
}

// A luminaire seen from above: a ring and an arrow towards its front.
void PaintLuminaire(QPainter& painter, QPointF at, QPointF front, double mm, const QString& label) {
  const double length = std::hypot(front.x(), front.y());
  const QPointF unit = length > 0 ? front / length : QPointF(1, 0);
  const QPointF tip = at + unit * 6.0 * mm;
  const QPointF across(-unit.y(), unit.x());
  QPolygonF head;
  head << tip << tip - unit * 2.0 * mm + across * 1.2 * mm << tip - unit * 2.0 * mm - across * 1.2 * mm;
  for (int pass = 0; pass < 2; ++pass) {  // a dark outline under a white body reads on any colour
    const QColor colour = pass == 0 ? kInk : Qt::white;
    const double widen = pass == 0 ? 0.5 : 0.0;
    painter.setPen(Pen(colour, 0.6 + widen, mm));
    painter.drawLine(at, tip - unit * 1.5 * mm);
    painter.setBrush(colour);
    painter.setPen(Pen(colour, widen > 0 ? 0.4 : 0.01, mm));
    painter.drawPolygon(head);
    painter.drawEllipse(at, (1.6 + widen) * mm, (1.6 + widen) * mm);
  }
  if (!label.isEmpty()) {
    // The number beside the ring, across the arrow, in a white box.
    SetFont(painter, 7.0, true);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QPointF centre = at + QPointF(0, -4.5 * mm);
    const double w = metrics.horizontalAdvance(label) + 1.6 * mm;
    const double h = metrics.height();
    const QRectF box(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
    painter.setPen(Pen(kInk, 0.2, mm));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(kInk);
    painter.drawText(box, Qt::AlignCenter, label);
  }
}

}  // namespace

double PixelsPerMm(const QPaintDevice& device) { return device.logicalDpiX() / 25.4; }

QString AxisNumber(double value) {
  if (std::fabs(value) < 1e-9) return QStringLiteral("0");
  const double a = std::fabs(value);
  const int decimals = a >= 100.0 ? 0 : a >= 1.0 ? 2 : a >= 0.01 ? 3 : 4;
  QString text = QString::number(value, 'f', decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text;
}

// ------------------------------------------------------------ polar curves

namespace {

constexpr double kPolarLinesMm = 4.5;  // a line of the legend
constexpr double kPolarAnglePoints = 7.5;
constexpr double kPolarLegendPoints = 8.0;

QString PeakText(const PolarCurves& curves) {
  return QStringLiteral("peak %1 %2").arg(AxisNumber(curves.Peak), QString::fromStdString(curves.Unit()));
}

// The lines of the legend under the key of the planes: the peak, the
// table's peak when it lies elsewhere, the flux behind candela; on paper and
// in files each broken into lines the picture's width holds (on screen a
// small window keeps its curves large: a line is set smaller instead).
QStringList PolarLegend(const PolarCurves& curves, double widthMm, Medium medium) {
  const QChar degree(0x00B0);
  const QString unit = QString::fromStdString(curves.Unit());
  QStringList texts;
  texts << QStringLiteral("%1 %2 %3 at C = %4%5, gamma = %6%5 (C = 0%5 is the front)")
               .arg(curves.PeakOfPlanesOnly() ? QStringLiteral("Peak of the planes shown:") : QStringLiteral("Peak"))
               .arg(AxisNumber(curves.Peak), unit)
               .arg(AxisNumber(curves.Planes[static_cast<size_t>(curves.PeakSide)]))
               .arg(degree)
               .arg(AxisNumber(curves.PeakGamma));
  if (curves.PeakOfPlanesOnly()) {
    texts << QStringLiteral("Peak of the whole table: %1 %2 at C = %3%4, gamma = %5%4")
                 .arg(AxisNumber(curves.TablePeak), unit, AxisNumber(curves.TablePeakC))
                 .arg(degree)
                 .arg(AxisNumber(curves.TablePeakGamma));
  }
  if (!curves.Basis.empty()) texts << QString::fromStdString(curves.Basis);
  QStringList lines;
  if (medium == Medium::Screen) return texts;
  for (const QString& text : texts) lines << WrappedLines(text, kPolarLegendPoints, widthMm);
  return lines;
}

// A text's box centred on a point, sized as the layouts measure it.
QRectF TextBox(QPointF at, const QString& text, double points, double mm) {
  const QSizeF size = TextSizeMm(text, points);
  const double w = size.width() * mm, h = size.height() * mm;
  return QRectF(at.x() - w / 2.0, at.y() - h / 2.0, w, h);
}

}  // namespace

double PolarScaleMax(const PolarCurves& curves) {
  const double top = curves.ScaleMax();
  const double step = RoundStep(top, 4);
  return std::max(step, std::ceil(top / step - 1e-9) * step);
}

PolarLayout LayOutPolar(const QRectF& target, const PolarCurves& curves, const PaintStyle& style, double mm) {
  PolarLayout layout;
  layout.Legend = PolarLegend(curves, target.width() / mm - 4.0, style.Target);
  QRectF area = target;
  area.setTop(area.top() + TitleHeight(style, mm));
  layout.LegendRoom = std::max(static_cast<int>(layout.Legend.size()), style.LegendLines);
  area.setBottom(area.bottom() - (4.0 + kPolarLinesMm * (1 + layout.LegendRoom)) * mm);  // the key and legend
  const double side = std::max(10.0 * mm, std::min(area.width(), area.height()) - 14.0 * mm);
  layout.Centre = area.center();
  layout.Radius = side / 2.0;
  layout.RingStep = RoundStep(curves.ScaleMax(), 4);
  layout.ScaleMax = PolarScaleMax(curves);

  // The labels of gamma round the outer ring, every 30 degrees.
  const QPointF c = layout.Centre;
  for (int g = 0; g <= 180; g += 30) {
    for (int side = 0; side < 2; ++side) {
      if (side == 1 && (g == 0 || g == 180)) continue;
      const double a = g * kPi / 180.0, r = layout.Radius + 4.0 * mm;
      const QPointF at(c.x() + (side == 0 ? 1.0 : -1.0) * r * std::sin(a), c.y() + r * std::cos(a));
      layout.AngleLabels.push_back({g, side, TextBox(at, QString::number(g) + QChar(0x00B0), kPolarAnglePoints, mm)});
    }
  }
  // The ring values up the upward axis, where little light usually goes.
  const double k = layout.Radius / layout.ScaleMax;
  for (double v = layout.RingStep; v <= layout.ScaleMax + layout.RingStep * 1e-6; v += layout.RingStep) {
    const QString text = AxisNumber(v);
    const QSizeF size = TextSizeMm(text, kPolarAnglePoints, false);
    layout.RingLabels.push_back({v, QRectF(c.x() + 1.0 * mm, c.y() - v * k + 0.6 * mm, size.width() * mm, size.height() * mm)});
  }

  // The peak's value beside its point, on the outer side where it is clear of
  // the labels above, else the first place round it that is.
  const double g = curves.PeakGamma * kPi / 180.0, r = curves.Peak * k;
  const double outward = curves.PeakSide == 0 ? 1.0 : -1.0;
  const QPointF peak(c.x() + outward * r * std::sin(g), c.y() + r * std::cos(g));
  const QSizeF size = TextSizeMm(PeakText(curves), kPolarAnglePoints, true);
  const double w = (size.width() + 1.6) * mm, h = size.height() * mm;
  QRectF room = area;
  room.setLeft(target.left());
  room.setRight(target.right());
  const auto clear = [&](const QRectF& box) {
    if (!room.contains(box)) return false;
    for (const PolarLabel& label : layout.AngleLabels) {
      if (label.Box.intersects(box)) return false;
    }
    for (const PolarRingLabel& label : layout.RingLabels) {
      if (label.Box.intersects(box)) return false;
    }
    return true;
  };
  std::optional<QRectF> first;
  for (const double along : {0.0, 0.25, 0.5}) {  // then nearer the centre
    const QPointF at = peak + (c - peak) * along;
    for (const auto& [dx, dy] : {std::pair{outward, 0.0}, std::pair{outward, 1.0}, std::pair{outward, -1.0},
                                 std::pair{0.0, 1.0}, std::pair{0.0, -1.0}, std::pair{-outward, 0.0},
                                 std::pair{-outward, 1.0}, std::pair{-outward, -1.0}}) {
      const QPointF centre(at.x() + dx * (w / 2.0 + 2.0 * mm), at.y() + dy * (h / 2.0 + 2.0 * mm));
      const QRectF box(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
      if (!first) first = box;
      if (clear(box)) {
        layout.PeakLabel = box;
        return layout;
      }
    }
  }
  layout.PeakLabel = *first;
  return layout;
}

std::optional<PolarPoint> PolarAt(const PolarLayout& layout, QPointF point) {
  const QPointF d = point - layout.Centre;
  const double r = std::hypot(d.x(), d.y());
  if (r > layout.Radius || layout.Radius <= 0) return std::nullopt;
  // Gamma from the downward axis; C1 lies to the right of it.
  const double gamma = std::atan2(std::fabs(d.x()), d.y()) * 180.0 / kPi;
  return PolarPoint{d.x() >= 0 ? 0 : 1, static_cast<float>(gamma)};
}

void PaintPolar(QPainter& painter, const QRectF& target, const PolarCurves& curves, const PaintStyle& style) {
  const double mm = PixelsPerMm(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  TitleBand(painter, target, style, mm);
  const PolarLayout layout = LayOutPolar(target, curves, style, mm);
  const QPointF c = layout.Centre;
  const double k = layout.Radius / layout.ScaleMax;
  auto at = [&](int side, double gamma, double value) {
    const double g = gamma * kPi / 180.0;
    const double r = value * k;
    return QPointF(c.x() + (side == 0 ? 1.0 : -1.0) * r * std::sin(g), c.y() + r * std::cos(g));
  };

  // Rings, spokes every 30 degrees, their labels.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(kRule, 0.15, mm));
  for (const PolarRingLabel& ring : layout.RingLabels) painter.drawEllipse(c, ring.Value * k, ring.Value * k);
  SetFont(painter, kPolarAnglePoints);
  for (const PolarLabel& label : layout.AngleLabels) {
    painter.setPen(Pen(kRule, 0.15, mm));
    painter.drawLine(c, at(label.Side, label.Gamma, layout.ScaleMax));
    painter.setPen(kInk);
    painter.drawText(label.Box, Qt::AlignCenter, QString::number(label.Gamma) + QChar(0x00B0));
  }
  painter.setPen(kInk);
  for (const PolarRingLabel& ring : layout.RingLabels) {
    painter.drawText(ring.Box, Qt::AlignLeft | Qt::AlignVCenter, AxisNumber(ring.Value));
  }
  painter.drawText(QPointF(target.left() + 2.0 * mm, c.y() - layout.Radius + 2.0 * mm),
                   QString::fromStdString(curves.Unit()));

  // The curves: C1 solid, C2 dashed, so that they part in grey too.
  const std::array<QColor, 2> colours{QColor(25, 60, 160), QColor(190, 70, 20)};
  for (int side = 0; side < 2; ++side) {
    painter.setPen(Pen(colours[static_cast<size_t>(side)], 0.5, mm, side == 0 ? Qt::SolidLine : Qt::DashLine));
    QPolygonF line;
    const std::vector<float>& values = curves.Values[static_cast<size_t>(side)];
    for (size_t i = 0; i <= values.size(); ++i) {
      if (i == values.size() || std::isnan(values[i])) {
        if (line.size() > 1) painter.drawPolyline(line);
        line.clear();
        continue;
      }
      line << at(side, static_cast<double>(i) * PolarCurves::kGammaStep, values[i]);
    }
  }
  if (style.Target == Medium::Screen && style.Hover) {
    const int side = style.Hover->x() < 0.5 ? 0 : 1;
    const double value = curves.ValueAt(side, static_cast<float>(style.Hover->y()));
    if (!std::isnan(value)) {
      painter.setPen(Pen(kInk, 0.3, mm));
      painter.setBrush(Qt::white);
      painter.drawEllipse(at(side, style.Hover->y(), value), 1.2 * mm, 1.2 * mm);
    }
  }

  // The peak, marked on its curve, its value in the box the layout found.
  const QPointF peak = at(curves.PeakSide, curves.PeakGamma, curves.Peak);
  painter.setPen(Pen(kInk, 0.35, mm));
  painter.setBrush(Qt::NoBrush);  // a ring round the point: the curve stays visible through it
  painter.drawEllipse(peak, 1.5 * mm, 1.5 * mm);
  SetFont(painter, kPolarAnglePoints, true);
  painter.setPen(Pen(kInk, 0.15, mm));
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRect(layout.PeakLabel);
  painter.setPen(kInk);
  painter.drawText(layout.PeakLabel, Qt::AlignCenter, PeakText(curves));

  // The legend under the picture: the key of the planes, then its lines.
  double y = target.bottom() - static_cast<double>(layout.LegendRoom) * kPolarLinesMm * mm - 3.5 * mm;
  const double x = target.left() + 2.0 * mm;
  SetFont(painter, kPolarLegendPoints);
  const QFontMetricsF metrics(painter.font(), painter.device());
  double cursor = x;
  for (int side = 0; side < 2; ++side) {
    painter.setPen(Pen(colours[static_cast<size_t>(side)], 0.5, mm, side == 0 ? Qt::SolidLine : Qt::DashLine));
    painter.drawLine(QPointF(cursor, y), QPointF(cursor + 10.0 * mm, y));
    painter.setPen(kInk);
    const QString text = QStringLiteral("C = %1%2 (%3)")
                             .arg(AxisNumber(curves.Planes[static_cast<size_t>(side)]))
                             .arg(QChar(0x00B0))
                             .arg(side == 0 ? QStringLiteral("right") : QStringLiteral("left"));
    painter.drawText(QPointF(cursor + 12.0 * mm, y + metrics.ascent() / 3.0), text);
    cursor += 16.0 * mm + metrics.horizontalAdvance(text);
  }
  for (const QString& line : layout.Legend) {
    y += kPolarLinesMm * mm;
    double points = kPolarLegendPoints;
    SetFont(painter, points);
    while (points > 5.5 && QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(line) > target.width() - 4.0 * mm) {
      points -= 0.5;  // on screen only: elsewhere the lines were broken to fit
      SetFont(painter, points);
    }
    painter.drawText(QPointF(x, y + metrics.ascent() / 3.0), line);
  }
  painter.restore();
}

// ------------------------------------------------------------ plan view

namespace {
// Frame (x, y) turned counterclockwise by quarter turns into screen axes (right, up).
QPointF Turn(double x, double y, int rotation) {
  switch (((rotation % 360) + 360) % 360) {
    case 90: return {-y, x};
    case 180: return {-x, -y};
    case 270: return {y, -x};
    default: return {x, y};
  }
}
}  // namespace

QPointF PlanLayout::ToDevice(float x, float y) const {
  const QPointF s = Turn(x, y, Rotation);
  const double k = Plot.width() / (2.0 * Half);
  return {Plot.center().x() + s.x() * k, Plot.center().y() - s.y() * k};
}

QPointF PlanLayout::ToFrame(QPointF point) const {
  const double k = Plot.width() / (2.0 * Half);
  const double right = (point.x() - Plot.center().x()) / k;
  const double up = (Plot.center().y() - point.y()) / k;
  return Turn(right, up, 360 - Rotation);
}

namespace {

// A small label in a white box centred on a point; the box it took.
QRectF BoxedLabel(QPainter& painter, QPointF at, const QString& text, double mm) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double w = metrics.horizontalAdvance(text) + 1.2 * mm;
  const double h = metrics.height();
  const QRectF box(at.x() - w / 2.0, at.y() - h / 2.0, w, h);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 215));
  painter.drawRect(box);
  painter.setPen(kInk);
  painter.drawText(box, Qt::AlignCenter, text);
  return box;
}

// A device rectangle as a box of the plan frame (quarter turns keep it square to the axes).
PlanBox FrameBox(const PlanLayout& layout, const QRectF& device) {
  const QPointF a = layout.ToFrame(device.topLeft()), b = layout.ToFrame(device.bottomRight());
  return {static_cast<float>(std::min(a.x(), b.x())), static_cast<float>(std::min(a.y(), b.y())),
          static_cast<float>(std::max(a.x(), b.x())), static_cast<float>(std::max(a.y(), b.y()))};
}

// The colour field: one image pixel per device pixel up to kPlanFieldDpi,
// each the value between the view's points at its middle, so that the field
// prints without steps and its colours change where the isolux lines run.
constexpr double kPlanFieldDpi = 300.0;

void PaintPlanField(QPainter& painter, const PlanLayout& layout, const PlanView& view, const ValueScale& scale,
                    double mm) {
  std::array<QRgb, 1024> lookup;
  for (size_t i = 0; i < lookup.size(); ++i) {
    lookup[i] = ScaleColour(static_cast<double>(i) / static_cast<double>(lookup.size() - 1)).rgb();
  }
  const double side = layout.Plot.width();
  const double dpi = std::min(mm * 25.4, kPlanFieldDpi);
  const int pixels = std::clamp(static_cast<int>(std::ceil(side / mm / 25.4 * dpi)), 2, 4096);
  QImage image(pixels, pixels, QImage::Format_RGB32);
  const double pixel = side / pixels;
  const float half = view.Half;
  for (int j = 0; j < pixels; ++j) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(j));
    for (int i = 0; i < pixels; ++i) {
      const QPointF at = layout.ToFrame(layout.Plot.topLeft() + QPointF((i + 0.5) * pixel, (j + 0.5) * pixel));
      const float e = view.Interpolated(std::clamp(static_cast<float>(at.x()), -half, half),
                                        std::clamp(static_cast<float>(at.y()), -half, half));
      line[i] = lookup[static_cast<size_t>(std::lround(scale.Position(e) * static_cast<double>(lookup.size() - 1)))];
    }
  }
  painter.drawImage(layout.Plot, image);
}

// The isolux lines, each labelled along itself where the labels stand clear
// of each other, of the luminaire's mark and of `keepOut` (device boxes of
// the captions over the view).
void PaintIsolux(QPainter& painter, const PlanLayout& layout, const PlanView& view, double mm,
                 const std::vector<QRectF>& keepOut) {
  const std::vector<IsoluxLine> lines = IsoluxLines(view);
  for (const IsoluxLine& line : lines) {
    for (int pass = 0; pass < 2; ++pass) {  // white under dark, to read on any colour
      painter.setPen(pass == 0 ? Pen(QColor(255, 255, 255, 170), 0.55, mm) : Pen(kInk, 0.22, mm));
      for (const auto& s : line.Segments) painter.drawLine(layout.ToDevice(s[0], s[1]), layout.ToDevice(s[2], s[3]));
    }
  }
  SetFont(painter, kPlanLabelPoints, true);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double perMetre = layout.Plot.width() / (2.0 * layout.Half);
  std::vector<float> widths;
  for (const IsoluxLine& line : lines) {
    widths.push_back(static_cast<float>((metrics.horizontalAdvance(AxisNumber(line.Level)) + 1.2 * mm) / perMetre));
  }
  std::vector<PlanBox> boxes{PlanLuminaireBox(layout, mm)};
  for (const QRectF& box : keepOut) boxes.push_back(FrameBox(layout, box));
  const std::vector<IsoluxLabel> labels = PlaceIsoluxLabels(view, lines, widths, static_cast<float>(metrics.height() / perMetre),
                                                            boxes, static_cast<float>(1.0 * mm / perMetre));
  for (const IsoluxLabel& label : labels) {
    if (!label.Placed) continue;
    // Turned as the line runs on the page, never upside down.
    const double a = label.Angle * kPi / 180.0;
    const QPointF centre = layout.ToDevice(label.X, label.Y);
    const QPointF d = layout.ToDevice(label.X + static_cast<float>(std::cos(a)), label.Y + static_cast<float>(std::sin(a))) - centre;
    double degrees = std::atan2(d.y(), d.x()) * 180.0 / kPi;
    if (degrees > 90.0) degrees -= 180.0;
    if (degrees <= -90.0) degrees += 180.0;
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    BoxedLabel(painter, QPointF(0, 0), AxisNumber(label.Level), mm);
    painter.restore();
  }
}

// The edges of the reserve or path: long dashes along the road, named; the
// boxes of the lines and their names.
std::vector<QRectF> PaintPlanEdges(QPainter& painter, const PlanLayout& layout, const PlanEdges& edges, double mm) {
  std::vector<QRectF> boxes;
  SetFont(painter, kPlanLabelPoints, true);
  const QString name = edges.Pathway ? QStringLiteral("path edge") : QStringLiteral("reserve boundary");
  for (float x : {edges.Behind, edges.Ahead}) {
    if (std::fabs(x) > layout.Half) continue;
    // The two names at different heights, so that close edges keep both whole.
    const float labelY = -layout.Half * (x == edges.Behind ? 0.84f : 0.74f);
    const QPointF a = layout.ToDevice(x, -layout.Half), b = layout.ToDevice(x, layout.Half);
    painter.setPen(Pen(kInk, 0.8, mm));
    painter.drawLine(a, b);
    painter.setPen(Pen(Qt::white, 0.4, mm, Qt::DashLine));
    painter.drawLine(a, b);
    boxes.push_back(QRectF(a, b).normalized().adjusted(-0.5 * mm, -0.5 * mm, 0.5 * mm, 0.5 * mm));
    boxes.push_back(BoxedLabel(painter, layout.ToDevice(x, labelY), name, mm));
  }
  return boxes;
}

// "Road side" in a box at the edge of the view the luminaire faces.
QRectF RoadSideBox(QPainter& painter, const PlanLayout& layout, double mm) {
  SetFont(painter, 8.0, true);
  const QPointF centre = layout.ToDevice(0, 0);
  const QPointF front = layout.ToDevice(1, 0) - centre;
  const QPointF unit = front / std::hypot(front.x(), front.y());
  const QPointF edge = layout.ToDevice(layout.Half, 0);
  const QFontMetricsF bold(painter.font(), painter.device());
  const double w = bold.horizontalAdvance(QStringLiteral("Road side")) + 2.0 * mm;
  const double h = bold.height() + 1.0 * mm;
  const QPointF inset = edge - QPointF(unit.x() * (w / 2.0 + 1.0 * mm), unit.y() * (h / 2.0 + 1.0 * mm));
  return QRectF(inset.x() - w / 2.0, inset.y() - h / 2.0, w, h);
}

}  // namespace

PlanBox PlanLuminaireBox(const PlanLayout& layout, double mm) {
  // The ring (1.6 mm and its outline) and the arrow 6 mm towards the front (+x), with a little room.
  const double metres = 2.0 * layout.Half / layout.Plot.width() * mm;
  return {static_cast<float>(-2.6 * metres), static_cast<float>(-2.6 * metres), static_cast<float>(6.8 * metres),
          static_cast<float>(2.6 * metres)};
}

namespace {
// The plan view's basis as it is set under the view, at 7.5 points.
QStringList PlanBasisLines(const PlanView& view, const QRectF& target, double mm) {
  if (view.Basis.empty()) return {};
  return WrappedLines(QString::fromStdString(view.Basis), 7.5, target.width() / mm - 4.0);
}
}  // namespace

PlanLayout LayOutPlan(const QRectF& target, const PlanView& view, const PaintStyle& style, double mm) {
  QRectF area = target;
  area.setTop(area.top() + TitleHeight(style, mm));
  const double basis = PlanBasisLines(view, target, mm).size() * kCaptionLineMm * mm;
  const QRectF plotArea = area.adjusted(13.0 * mm, 3.0 * mm, -26.0 * mm, -11.0 * mm - basis);
  const double side = std::max(10.0 * mm, std::min(plotArea.width(), plotArea.height()));
  PlanLayout layout;
  layout.Plot = QRectF(plotArea.left() + (plotArea.width() - side) / 2.0, plotArea.top(), side, side);
  layout.Bar = QRectF(layout.Plot.right() + 6.0 * mm, layout.Plot.top() + 6.0 * mm, 5.0 * mm,
                      std::max(5.0 * mm, side - 16.0 * mm));
  layout.Half = view.Half > 0 ? view.Half : 1.0f;
  layout.Rotation = style.Rotation;
  return layout;
}

void PaintPlan(QPainter& painter, const QRectF& target, const PlanView& view, const PaintStyle& style) {
  const double mm = PixelsPerMm(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  TitleBand(painter, target, style, mm);
  const PlanLayout layout = LayOutPlan(target, view, style, mm);
  const ValueScale scale = LogScale(view.ScaleMax());
  PaintPlanField(painter, layout, view, scale, mm);

  // Frame, ticks in metres along the bottom and the left.
  const double side = layout.Plot.width();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(kInk, 0.25, mm));
  painter.drawRect(layout.Plot);
  SetFont(painter, 7.5);
  const double step = RoundStep(layout.Half, 4);
  const QFontMetricsF metrics(painter.font(), painter.device());
  for (double u = -std::floor(layout.Half / step) * step; u <= layout.Half + 1e-6; u += step) {
    const double k = side / (2.0 * layout.Half);
    const double x = layout.Plot.center().x() + u * k;
    const double y = layout.Plot.center().y() - u * k;
    painter.drawLine(QPointF(x, layout.Plot.bottom()), QPointF(x, layout.Plot.bottom() + 1.2 * mm));
    painter.drawLine(QPointF(layout.Plot.left() - 1.2 * mm, y), QPointF(layout.Plot.left(), y));
    const QPointF h = Turn(u, 0, 360 - layout.Rotation);  // the frame point under the bottom tick
    const QPointF v = Turn(0, u, 360 - layout.Rotation);
    CentredText(painter, QPointF(x, layout.Plot.bottom() + 4.0 * mm), AxisNumber(h.x() + h.y()));
    const QString left = AxisNumber(v.x() + v.y());
    painter.drawText(QPointF(layout.Plot.left() - 2.0 * mm - metrics.horizontalAdvance(left),
                             y + (metrics.ascent() - metrics.descent()) / 2.0),
                     left);
  }
  const bool across = layout.Rotation % 180 == 0;
  CentredText(painter, QPointF(layout.Plot.center().x(), layout.Plot.bottom() + 8.5 * mm),
              across ? QStringLiteral("across the road, m") : QStringLiteral("along the road, m"));
  painter.save();
  painter.translate(layout.Plot.left() - 10.5 * mm, layout.Plot.center().y());
  painter.rotate(-90);
  CentredText(painter, QPointF(0, 0), across ? QStringLiteral("along the road, m") : QStringLiteral("across the road, m"));
  painter.restore();

  painter.save();
  painter.setClipRect(layout.Plot);
  std::vector<QRectF> captions;
  if (view.Edges) captions = PaintPlanEdges(painter, layout, *view.Edges, mm);
  const QRectF road = RoadSideBox(painter, layout, mm);
  captions.push_back(road);
  PaintIsolux(painter, layout, view, mm, captions);  // labels clear of the captions and the luminaire

  // The luminaire, its front and the road side.
  const QPointF centre = layout.ToDevice(0, 0);
  PaintLuminaire(painter, centre, layout.ToDevice(1, 0) - centre, mm, QString());
  painter.setPen(Pen(kInk, 0.2, mm));
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRect(road);
  painter.setPen(kInk);
  SetFont(painter, 8.0, true);
  painter.drawText(road, Qt::AlignCenter, QStringLiteral("Road side"));
  if (style.Target == Medium::Screen && style.Hover) {
    PaintHover(painter, layout.Plot, layout.ToDevice(static_cast<float>(style.Hover->x()),
                                                     static_cast<float>(style.Hover->y())), mm);
  }
  painter.restore();

  PaintColourBar(painter, layout.Bar, scale, QStringLiteral("lx"), mm);
  SetFont(painter, 7.5);
  painter.setPen(kInk);
  // Under the bar, moved left where a narrow picture has no room for them.
  const QString peak = QStringLiteral("max %1 lx").arg(AxisNumber(view.Max));
  const QString where =
      QStringLiteral("H %1 m, upcast %2%3").arg(AxisNumber(view.Height)).arg(AxisNumber(view.Tilt)).arg(QChar(0x00B0));
  const QFontMetricsF captionMetrics(painter.font(), painter.device());
  const double widest = std::max(captionMetrics.horizontalAdvance(peak), captionMetrics.horizontalAdvance(where));
  const double left = std::min(layout.Bar.left(), target.right() - widest - 1.0 * mm);
  painter.drawText(QPointF(left, layout.Bar.bottom() + 5.0 * mm), peak);
  painter.drawText(QPointF(left, layout.Bar.bottom() + 9.0 * mm), where);
  // What the lux stand for, under the axis caption, on more lines rather than smaller.
  double y = layout.Plot.bottom() + 10.5 * mm;
  for (const QString& line : PlanBasisLines(view, target, mm)) {
    painter.drawText(QRectF(target.left() + 2.0 * mm, y, target.width() - 4.0 * mm, kCaptionLineMm * mm),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    y += kCaptionLineMm * mm;
  }
  painter.restore();
}

// ------------------------------------------------------------ grid heat map

namespace {

// The edges of the cells around points at `at` (one more than the points).
std::vector<float> CellEdges(const std::vector<float>& at, float whole) {
  std::vector<float> edges;
  if (at.empty()) return edges;
  if (at.size() == 1) {
    const float half = whole / 2.0f;
    return {at[0] - half, at[0] + half};
  }
  edges.push_back(at[0] - (at[1] - at[0]) / 2.0f);
  for (size_t i = 1; i < at.size(); ++i) edges.push_back((at[i - 1] + at[i]) / 2.0f);
  edges.push_back(at.back() + (at.back() - at[at.size() - 2]) / 2.0f);
  return edges;
}

bool InView(const GridPicture& p, const LuminairePlace& place) {
  return place.Y >= -0.001f * p.Spacing && place.Y <= p.Spacing * 1.001f;
}

// Room around the grid for the luminaires' numbers, millimetres.
constexpr double kGridSideMm = 4.0;
constexpr double kGridEndMm = 7.5;
constexpr double kGridLineMm = 3.6;  // one line of the notes under the grid

// The lines of notes under the heat map: the minimum, average and maximum,
// one per criterion, and the scale; none when the picture goes without.
int GridNoteLines(const GridPicture& picture, const PaintStyle& style) {
  return style.Notes ? 3 + static_cast<int>(picture.Checks.size()) : 0;
}

// The luminaire's ring, radius in millimetres.
constexpr double kRingMm = 1.3;

}  // namespace

QPointF GridLayout::ToDevice(float x, float y) const {
  // Row 1 at the top, as the grid page prints it; one metre alike both ways.
  return {Plot.left() + (x - X0) / (X1 - X0) * Plot.width(), Plot.top() + (y - Y0) / (Y1 - Y0) * Plot.height()};
}

QPointF GridLayout::ToFrame(QPointF point) const {
  return {X0 + (point.x() - Plot.left()) / Plot.width() * (X1 - X0),
          Y0 + (point.y() - Plot.top()) / Plot.height() * (Y1 - Y0)};
}

GridLayout LayOutGrid(const QRectF& target, const GridPicture& picture, const PaintStyle& style, double mm) {
  QRectF area = target;
  area.setTop(area.top() + TitleHeight(style, mm));
  const double notes = GridNoteLines(picture, style) * kGridLineMm * mm + 1.0 * mm;
  QRectF region = area.adjusted(13.0 * mm, 3.0 * mm, -28.0 * mm, -11.0 * mm - notes);
  if (region.width() < 20.0 * mm) region.setWidth(20.0 * mm);
  if (region.height() < 20.0 * mm) region.setHeight(20.0 * mm);
  const std::vector<float> xs = CellEdges(picture.X, picture.Width);
  const std::vector<float> ys = CellEdges(picture.Y, picture.Spacing);
  float x0 = std::min(0.0f, xs.empty() ? 0.0f : xs.front());
  float x1 = std::max(picture.Width, xs.empty() ? picture.Width : xs.back());
  const float y0 = std::min(0.0f, ys.empty() ? 0.0f : ys.front());
  const float y1 = std::max(picture.Spacing, ys.empty() ? picture.Spacing : ys.back());
  for (const LuminairePlace& place : picture.Places) {
    if (!InView(picture, place)) continue;
    x0 = std::min(x0, place.X);
    x1 = std::max(x1, place.X);
  }
  // To scale: the same millimetres per metre across and along.
  const double spanX = std::max(0.1, static_cast<double>(x1 - x0));
  const double spanY = std::max(0.1, static_cast<double>(y1 - y0));
  const double k = std::max(1e-3 * mm, std::min((region.width() - 2.0 * kGridSideMm * mm) / spanX,
                                                (region.height() - 2.0 * kGridEndMm * mm) / spanY));
  const QSizeF size(spanX * k + 2.0 * kGridSideMm * mm, spanY * k + 2.0 * kGridEndMm * mm);
  GridLayout layout;
  layout.Plot = QRectF(QPointF(region.left() + (region.width() - size.width()) / 2.0, region.top()), size);
  layout.Bar = QRectF(layout.Plot.right() + 6.0 * mm, layout.Plot.top() + 6.0 * mm, 5.0 * mm,
                      std::max(5.0 * mm, std::min(layout.Plot.height(), 90.0 * mm) - 12.0 * mm));
  layout.X0 = static_cast<float>(x0 - kGridSideMm * mm / k);
  layout.X1 = static_cast<float>(x1 + kGridSideMm * mm / k);
  layout.Y0 = static_cast<float>(y0 - kGridEndMm * mm / k);
  layout.Y1 = static_cast<float>(y1 + kGridEndMm * mm / k);
  return layout;
}

std::optional<std::pair<int, int>> GridCellAt(const GridPicture& picture, QPointF frame) {
  const std::vector<float> xs = CellEdges(picture.X, picture.Width);
  const std::vector<float> ys = CellEdges(picture.Y, picture.Spacing);
  if (xs.size() < 2 || ys.size() < 2) return std::nullopt;
  if (frame.x() < xs.front() || frame.x() >= xs.back() || frame.y() < ys.front() || frame.y() >= ys.back()) {
    return std::nullopt;
  }
  int c = 1, r = 1;
  while (c < static_cast<int>(xs.size()) - 1 && frame.x() >= xs[static_cast<size_t>(c)]) ++c;
  while (r < static_cast<int>(ys.size()) - 1 && frame.y() >= ys[static_cast<size_t>(r)]) ++r;
  return std::make_pair(c, r);
}

std::vector<GridMarker> GridMarkers(const GridLayout& layout, const GridPicture& picture, double mm) {
  std::vector<GridMarker> markers;
  for (size_t i = 0; i < picture.Places.size(); ++i) {
    const LuminairePlace& place = picture.Places[i];
    if (!place.Present || !InView(picture, place)) continue;
    GridMarker m;
    m.Number = i < picture.Numbers.size() ? picture.Numbers[i] : static_cast<int>(i) + 1;
    m.Centre = layout.ToDevice(place.X, place.Y);
    const double a = place.Rotation * kPi / 180.0;  // the front's azimuth from +x towards +y
    const QPointF ahead = layout.ToDevice(place.X + static_cast<float>(std::cos(a)), place.Y + static_cast<float>(std::sin(a)));
    const QPointF d = ahead - m.Centre;
    const double length = std::hypot(d.x(), d.y());
    m.Front = length > 0 ? d / length : QPointF(1, 0);
    m.Tip = m.Centre + m.Front * 5.5 * mm;
    // The number outside the grid: above the luminaires of the first line,
    // below those of the last.
    const bool first = place.Y < picture.Spacing / 2.0f;
    m.Label = m.Centre + QPointF(0, (first ? -1.0 : 1.0) * 4.6 * mm);
    markers.push_back(m);
  }
  return markers;
}

namespace {

void PaintGridMarker(QPainter& painter, const GridMarker& m, double mm) {
  const QPointF across(-m.Front.y(), m.Front.x());
  const QPointF base = m.Tip - m.Front * 2.0 * mm;
  QPolygonF head;
  head << m.Tip << base + across * 1.1 * mm << base - across * 1.1 * mm;
  for (int pass = 0; pass < 2; ++pass) {  // a dark outline under a white body reads on any colour
    const QColor colour = pass == 0 ? kInk : Qt::white;
    const double widen = pass == 0 ? 0.45 : 0.0;
    painter.setPen(Pen(colour, 0.5 + widen, mm));
    painter.drawLine(m.Centre + m.Front * kRingMm * mm, base);
    painter.setBrush(colour);
    painter.setPen(Pen(colour, widen > 0 ? 0.4 : 0.01, mm));
    painter.drawPolygon(head);
    painter.drawEllipse(m.Centre, (kRingMm + widen) * mm, (kRingMm + widen) * mm);
  }
  SetFont(painter, 7.0, true);
  const QString label = QStringLiteral("L%1").arg(m.Number);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double w = metrics.horizontalAdvance(label) + 1.6 * mm;
  const double h = metrics.height();
  const QRectF box(m.Label.x() - w / 2.0, m.Label.y() - h / 2.0, w, h);
  painter.setPen(Pen(kInk, 0.2, mm));
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  painter.setPen(kInk);
  painter.drawText(box, Qt::AlignCenter, label);
}

// The heat map's colour scale: logarithmic, resolving the values about the
// minimum criterion of the grid (Eph, or Epv of a vertical grid), marked on it.
ValueScale GridScale(const GridPicture& picture) {
  for (const CriterionCheck& check : picture.Checks) {
    if (check.Name == "Eph" || check.Name == "Epv") {
      return CriterionScale(picture.Emin, picture.Emax, check.Limit,
                            QStringLiteral("%1 %2").arg(QString::fromStdString(check.Name),
                                                        QString::number(static_cast<double>(check.Limit), 'f', 2)));
    }
  }
  return CriterionScale(picture.Emin, picture.Emax, 0.0, QString());
}

// The text of a grid value as the grid page prints it.
QString GridValueText(float value) { return QString::number(static_cast<double>(value), 'f', 2); }

}  // namespace

void PaintGrid(QPainter& painter, const QRectF& target, const GridPicture& picture, const PaintStyle& style) {
  const double mm = PixelsPerMm(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  TitleBand(painter, target, style, mm);
  const GridLayout layout = LayOutGrid(target, picture, style, mm);
  const ValueScale scale = GridScale(picture);
  const std::vector<float> xs = CellEdges(picture.X, picture.Width);
  const std::vector<float> ys = CellEdges(picture.Y, picture.Spacing);
  const GridValues& v = picture.Values;
  const bool local = picture.Mode == SpacingMode::LocalRoads;
  auto cellRect = [&](int c, int r) {
    return QRectF(layout.ToDevice(xs[static_cast<size_t>(c - 1)], ys[static_cast<size_t>(r - 1)]),
                  layout.ToDevice(xs[static_cast<size_t>(c)], ys[static_cast<size_t>(r)]));
  };

  // The cells, each the colour of its point.
  painter.fillRect(layout.Plot, QColor(235, 235, 235));
  for (int c = 1; c <= v.Columns; ++c) {
    for (int r = 1; r <= v.Rows; ++r) {
      painter.fillRect(cellRect(c, r).adjusted(0, 0, 0.5, 0.5), ScaleColour(scale.Position(v.At(c, r))));
    }
  }
  // The edges of the road reserve or path, dashed; the values are written over them.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Pen(kInk, 0.3, mm, Qt::DashLine));
  for (float x : {0.0f, picture.Width}) {
    painter.drawLine(layout.ToDevice(x, layout.Y0), layout.ToDevice(x, layout.Y1));
  }
  // The point that decides the minimum, outlined just outside its cell.
  painter.setBrush(Qt::NoBrush);
  if (picture.MinColumn > 0) {
    const QRectF around = cellRect(picture.MinColumn, picture.MinRow).adjusted(-0.5 * mm, -0.5 * mm, 0.5 * mm, 0.5 * mm);
    painter.setPen(Pen(Qt::white, 0.9, mm));
    painter.drawRect(around);
    painter.setPen(Pen(kMinimumInk, 0.5, mm));
    painter.drawRect(around);
  }
  painter.setPen(Pen(kInk, 0.25, mm));
  painter.drawRect(layout.Plot);

  // The luminaires of the trial, numbered as the grid page numbers them.
  painter.save();
  painter.setClipRect(layout.Plot);
  const std::vector<GridMarker> markers = GridMarkers(layout, picture, mm);
  for (const GridMarker& m : markers) PaintGridMarker(painter, m, mm);
  painter.restore();

  // The values over everything, in the page's two decimals: as large as the
  // cells let them be, moved clear of a luminaire where the cell has room.
  double points = 6.5;
  double widest = 0.0;
  SetFont(painter, points);
  {
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (float value : v.Values) widest = std::max(widest, metrics.horizontalAdvance(GridValueText(value)));
  }
  const QRectF sample = v.Columns > 0 && v.Rows > 0 ? cellRect(1, 1) : QRectF();
  const double room = std::min((sample.width() - 0.3 * mm) / std::max(widest, 1e-9),
                               sample.height() / std::max(1e-9, QFontMetricsF(painter.font(), painter.device()).height()));
  if (room < 1.0) points = std::max(4.0, points * room);
  SetFont(painter, points);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const bool valuesFit = widest * points / 6.5 + 0.3 * mm <= sample.width() && metrics.height() <= sample.height() + 0.2 * mm;
  if (valuesFit) {
    for (int c = 1; c <= v.Columns; ++c) {
      for (int r = 1; r <= v.Rows; ++r) {
        const QRectF cell = cellRect(c, r);
        const QString text = GridValueText(v.At(c, r));
        const QSizeF size(metrics.horizontalAdvance(text) + 0.4 * mm, metrics.height());
        QRectF box(cell.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
        for (const GridMarker& m : markers) {
          const double reach = (kRingMm + 0.5) * mm;
          const QRectF ring(m.Centre - QPointF(reach, reach), QSizeF(2.0 * reach, 2.0 * reach));
          if (!box.intersects(ring)) continue;
          const QRectF above = box.translated(0, ring.top() - box.bottom());
          const QRectF below = box.translated(0, ring.bottom() - box.top());
          if (above.top() >= cell.top() - 0.2 * mm) box = above;
          else if (below.bottom() <= cell.bottom() + 0.2 * mm) box = below;
        }
        const double t = scale.Position(v.At(c, r));
        painter.fillRect(box, ScaleColour(t));
        painter.setPen(t < 0.55 ? Qt::white : kInk);
        painter.drawText(box, Qt::AlignCenter, text);
      }
    }
  }

  // Axes in metres: across at the foot, along down the left as the page runs.
  SetFont(painter, 7.5);
  const QFontMetricsF axis(painter.font(), painter.device());
  painter.setPen(Pen(kInk, 0.2, mm));
  const double xStep = RoundStep(layout.X1 - layout.X0, std::max(2, static_cast<int>(layout.Plot.width() / (9.0 * mm))));
  for (double x = std::ceil(layout.X0 / xStep) * xStep; x <= layout.X1; x += xStep) {
    const QPointF p(layout.ToDevice(static_cast<float>(x), 0).x(), layout.Plot.bottom());
    painter.drawLine(p, p + QPointF(0, 1.2 * mm));
    CentredText(painter, p + QPointF(0, 4.0 * mm), AxisNumber(x));
  }
  const double yStep = RoundStep(layout.Y1 - layout.Y0, 8);
  for (double y = std::ceil(layout.Y0 / yStep) * yStep; y <= layout.Y1; y += yStep) {
    const QPointF p(layout.Plot.left(), layout.ToDevice(0, static_cast<float>(y)).y());
    painter.drawLine(p, p - QPointF(1.2 * mm, 0));
    const QString text = AxisNumber(y);
    painter.drawText(QPointF(p.x() - 2.0 * mm - axis.horizontalAdvance(text),
                             p.y() + (axis.ascent() - axis.descent()) / 2.0),
                     text);
  }
  CentredText(painter, QPointF(layout.Plot.center().x(), layout.Plot.bottom() + 8.5 * mm),
              local ? QStringLiteral("across the road reserve, m") : QStringLiteral("across the path, m"));
  painter.save();
  painter.translate(layout.Plot.left() - 10.5 * mm, layout.Plot.center().y());
  painter.rotate(-90);
  CentredText(painter, QPointF(0, 0), local ? QStringLiteral("along the road, m") : QStringLiteral("along the path, m"));
  painter.restore();

  if (style.Target == Medium::Screen && style.Hover) {
    painter.save();
    painter.setClipRect(layout.Plot);
    PaintHover(painter, layout.Plot,
               layout.ToDevice(static_cast<float>(style.Hover->x()), static_cast<float>(style.Hover->y())), mm);
    painter.restore();
  }

  PaintColourBar(painter, layout.Bar, scale, QStringLiteral("lx"), mm);

  if (!style.Notes) {
    painter.restore();
    return;
  }
  // The notes under the picture.
  SetFont(painter, 7.0);
  const QFontMetricsF note(painter.font(), painter.device());
  const QRectF lines(target.left() + 2.0 * mm, layout.Plot.bottom() + 11.0 * mm, target.width() - 4.0 * mm,
                     GridNoteLines(picture, style) * kGridLineMm * mm);
  QStringList texts;
  const QString minimum = QStringLiteral("Minimum %1 lx (outlined): point across %2 m, along %3 m")
                              .arg(GridValueText(picture.Emin));
  if (picture.MinColumn > 0) {
    texts << minimum.arg(AxisNumber(picture.X[static_cast<size_t>(picture.MinColumn - 1)]),
                         AxisNumber(picture.Y[static_cast<size_t>(picture.MinRow - 1)]));
  } else {
    texts << QStringLiteral("Minimum %1 lx").arg(GridValueText(picture.Emin));
  }
  texts << QStringLiteral("Average %1 lx, maximum %2 lx").arg(GridValueText(picture.Eav), GridValueText(picture.Emax));
  for (const CriterionCheck& check : picture.Checks) texts << QString::fromStdString(CriterionText(check));
  const double along = layout.Y1 - layout.Y0, across = layout.X1 - layout.X0;
  QString scaleNote = QStringLiteral("Drawn to scale: a metre across is a metre along");
  if (along > 3.0 * across || across > 3.0 * along) {
    scaleNote += QStringLiteral(" (%1 m along, %2 m across)")
                     .arg(QString::number(static_cast<double>(picture.Spacing), 'f', 1),
                          QString::number(static_cast<double>(picture.Width), 'f', 1));
  }
  if (!valuesFit) scaleNote += QStringLiteral("; the values are too small to write here (see the grid page)");
  texts << scaleNote;
  double y = lines.top();
  for (int i = 0; i < texts.size(); ++i) {
    const bool isCheck = i >= 2 && i < 2 + static_cast<int>(picture.Checks.size());
    const bool failed = isCheck && !picture.Checks[static_cast<size_t>(i - 2)].Met;
    SetFont(painter, 7.0, failed);
    painter.setPen(failed ? kMinimumInk : kInk);
    painter.drawText(QRectF(lines.left(), y, lines.width(), kGridLineMm * mm),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     note.elidedText(texts[i], Qt::ElideRight, lines.width()));
    y += kGridLineMm * mm;
  }
  painter.restore();
}

}  // namespace wayglow
