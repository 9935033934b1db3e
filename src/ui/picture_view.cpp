/*
 * Holds one picture of three kinds, or none, in a variant and draws it on screen or onto another
 * painter through Paint. Save hands it to the file function of its kind. A PaintStyle chooses the
 * medium, and only the screen style carries the hover mark. Every Show, Clear, title or rotation
 * change calls Refit to reset the cached fit, clears the hover and schedules a repaint. On screen,
 * Scale shrinks the whole drawing when it would overflow: Reach paints it off-screen to measure
 * its ink, and the result is cached per widget size. Mouse moves map the pointer back through the
 * same scale and layout to report the value beneath it.
 */
#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace wayglow {

namespace {
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }
}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  // Mouse moves arrive without a button held, so the value readout follows the pointer.
  setMouseTracking(true);
  // With opaque painting Qt does not clear the background first, so paintEvent fills it white
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::ShowPolar(PolarCurves curves) {
  picture_ = std::move(curves);
  // Refit must come before anything asks for Scale, since the cached scale was worked out for the
  // previous picture.
  Refit();
  SetHover(std::nullopt, QString());
  update();
}

void PictureView::ShowPlan(PlanView view) {
  picture_ = std::move(view);
  Refit();
  SetHover(std::nullopt, QString());
  update();
}

void PictureView::ShowGrid(GridPicture picture) {
  picture_ = std::move(picture);
  Refit();
  SetHover(std::nullopt, QString());
  update();
}

void PictureView::Clear() {
  picture_ = std::monostate{};
  Refit();
  SetHover(std::nullopt, QString());
  update();
}

void PictureView::SetTitle(const QString& title, const QString& subtitle) {
  title_ = title;
  subtitle_ = subtitle;
  Refit();
  update();
}

void PictureView::SetRotation(int degrees) {
  // Rounds toward zero to a quarter turn and wraps into 0 to 270: 135 gives 90, -100 gives -90 and
  // then 270, and 450 gives 90.
  rotation_ = ((degrees / 90) * 90 % 360 + 360) % 360;
  Refit();
  SetHover(std::nullopt, QString());
  update();
}

QString PictureView::Error() const {
  return std::visit(
      [](const auto& p) -> QString {
        // Nothing shown has no error, so Error() is empty both for a drawable picture and for
        // none.
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
          return QString();
        } else {
          return QString::fromStdString(p.Error);
        }
      },
      picture_);
}

// Index 0 is the monostate, meaning nothing is shown.
bool PictureView::HasPicture() const { return picture_.index() != 0 && Error().isEmpty(); }

PaintStyle PictureView::Style(Medium medium) const {
  PaintStyle style;
  style.Target = medium;
  style.Title = title_;
  style.Subtitle = subtitle_;
  style.Rotation = rotation_;
  // Only the screen style carries the hover point, so exports and prints never show the mouse
  // mark.
  if (medium == Medium::Screen) style.Hover = hover_;
  return style;
}

void PictureView::Paint(QPainter& painter, const QRectF& target, const PaintStyle& style) const {
  // At most one of these matches, and with nothing shown none draws.
  if (const auto* polar = std::get_if<PolarCurves>(&picture_)) PaintPolar(painter, target, *polar, style);
  if (const auto* plan = std::get_if<PlanView>(&picture_)) PaintPlan(painter, target, *plan, style);
  if (const auto* grid = std::get_if<GridPicture>(&picture_)) PaintGrid(painter, target, *grid, style);
}

void PictureView::PaintTo(QPainter& painter, const QRectF& target) const {
  if (HasPicture()) Paint(painter, target, Style(Medium::Export));
}

QSizeF PictureView::PageMm() const {
  if (std::holds_alternative<PolarCurves>(picture_)) return kPolarPageMm;
  if (std::holds_alternative<PlanView>(picture_)) return kPlanPageMm;
  // Reached for a grid picture and also for an empty view.
  return kGridPageMm;
}

RenderResult PictureView::Save(const QString& path, double pngDpi) const {
  if (picture_.index() == 0) return {RenderStatus::NothingToDraw, QStringLiteral("There is no picture to save.")};
  const PaintStyle style = Style(Medium::Export);
  if (const auto* polar = std::get_if<PolarCurves>(&picture_)) return SavePolar(path, *polar, style, pngDpi);
  if (const auto* plan = std::get_if<PlanView>(&picture_)) return SavePlan(path, *plan, style, pngDpi);
  // std::get cannot throw here, because the monostate and the two other kinds are already ruled
  // out.
  return SaveGrid(path, std::get<GridPicture>(picture_), style, pngDpi);
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (picture_.index() == 0) return;
  const QString error = Error();
  // An error is drawn unscaled and word-wrapped inside a 12-pixel margin, in place of the picture.
  if (!error.isEmpty()) {
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, error);
    return;
  }
  const double scale = Scale();
  // The painter is scaled down so that Target(), larger by 1/scale, maps onto the widget.
  painter.scale(scale, scale);
  Paint(painter, Target(), Style(Medium::Screen));
}

double PictureView::Scale() const {
  // Cached per widget size, and Refit clears scaledFor_ so the next call works it out again.
  if (scaledFor_ == size()) return scale_;
  scaledFor_ = size();
  scale_ = 1.0;
  if (!HasPicture()) return scale_;
  // Drawn aside, the picture shows how far it reaches beyond its target; the
  // target grows (and the scale falls) until it holds all of it. Its text
  // keeps its size as the target grows, so this settles in a few rounds.
  for (int round = 0; round < 6; ++round) {
    const QRectF target = TargetAt(scale_);
    // Expanding to the target's size keeps fits at 1 or below, so the scale only falls; a picture
    // that inks nothing gives exactly 1.
    const QSizeF reach = Reach(target).expandedTo(target.size());
    // Example: a target 400 wide that inks 500 wide gives fits 0.8, scale 0.8, and a next target
    // 500 wide.
    const double fits = std::min(target.width() / reach.width(), target.height() / reach.height());
    if (fits > 0.995) break;
    // The 0.2 floor stops a picture that never fits from shrinking without end.
    scale_ = std::max(0.2, scale_ * fits);
  }
  return scale_;
}

QSizeF PictureView::Reach(const QRectF& target) const {
  // Painted onto a clear image twice the target's size, at this view's
  // resolution: the last row and column it inks.
  QImage aside((target.size() * 2.0).toSize().boundedTo(QSize(4000, 4000)), QImage::Format_ARGB32_Premultiplied);
  // The image takes the view's logical resolution so that text is measured at the size it has on
  // screen.
  aside.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  aside.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  aside.fill(Qt::transparent);
  {
    QPainter painter(&aside);
    // Moves the target's top-left corner to the image origin, so pixel positions count from that
    // corner.
    painter.translate(-target.topLeft());
    Paint(painter, target, Style(Medium::Screen));
  }
  int right = 0, bottom = 0;
  // bottom ends as the last row with any ink and right as the furthest inked column, both as sizes
  // (index + 1).
  for (int y = 0; y < aside.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(aside.constScanLine(y));
    for (int x = 0; x < aside.width(); ++x) {
      if (qAlpha(line[x]) != 0) {
        bottom = y + 1;
        right = std::max(right, x + 1);
      }
    }
  }
  return QSizeF(right, bottom);
}

QRectF PictureView::Target() const { return TargetAt(Scale()); }

QRectF PictureView::TargetAt(double scale) const {
  // Leaves a margin of 6 pixels left and right and 4 top and bottom; dividing by the scale
  // enlarges the target in the painter's shrunken coordinates.
  const QRectF area = QRectF(rect()).adjusted(6, 4, -6, -4);
  return QRectF(area.topLeft() / scale, area.size() / scale);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!HasPicture()) return;
  const QRectF target = Target();
  // Divided by the scale to reach the coordinates paintEvent draws in after painter.scale.
  const QPointF at = event->position() / Scale();
  const double mm = PixelsPerMm(*this);
  const PaintStyle style = Style(Medium::Screen);  // laid out as it is painted on screen
  if (const auto* polar = std::get_if<PolarCurves>(&picture_)) {
    const std::optional<PolarPoint> p = PolarAt(LayOutPolar(target, *polar, style, mm), at);
    const float value = p ? polar->ValueAt(p->Side, p->Gamma) : NAN;
    // A point off the curves, or one with no value, clears the readout instead.
    if (!p || std::isnan(value)) return SetHover(std::nullopt, QString());
    return SetHover(QPointF(p->Side, p->Gamma),
                    QStringLiteral("C = %1%2, gamma = %3%2: %4 %5")
                        .arg(AxisNumber(polar->Planes[static_cast<size_t>(p->Side)]))
                        .arg(QChar(0x00B0))
                        .arg(Fixed(p->Gamma, 1))
                        .arg(Fixed(value, 1))
                        .arg(QString::fromStdString(polar->Unit())));
  }
  if (const auto* plan = std::get_if<PlanView>(&picture_)) {
    const PlanLayout layout = LayOutPlan(target, *plan, style, mm);
    const QPointF frame = layout.ToFrame(at);
    const float value = plan->ValueAt(static_cast<float>(frame.x()), static_cast<float>(frame.y()));
    // ToFrame maps any point, so the plot-rectangle check keeps points outside the plot from
    // reporting a value.
    if (!layout.Plot.contains(at) || std::isnan(value)) return SetHover(std::nullopt, QString());
    return SetHover(frame, QStringLiteral("across %1 m, along %2 m: %3 lx")
                               .arg(Fixed(frame.x(), 2), Fixed(frame.y(), 2), Fixed(value, 2)));
  }
  const GridPicture& grid = std::get<GridPicture>(picture_);
  const QPointF frame = LayOutGrid(target, grid, style, mm).ToFrame(at);
  const auto cell = GridCellAt(grid, frame);
  if (!cell) return SetHover(std::nullopt, QString());
  // Cell numbers count from 1, hence the -1 when indexing the coordinate lists.
  const float x = grid.X[static_cast<size_t>(cell->first - 1)];
  const float y = grid.Y[static_cast<size_t>(cell->second - 1)];
  SetHover(QPointF(x, y), QStringLiteral("point across %1 m, along %2 m: %3 lx")
                              .arg(Fixed(x, 2), Fixed(y, 2), Fixed(grid.Values.At(cell->first, cell->second), 2)));
}

void PictureView::leaveEvent(QEvent*) { SetHover(std::nullopt, QString()); }

void PictureView::SetHover(std::optional<QPointF> hover, const QString& text) {
  // Worked out before hover_ and valueText_ change; the signal is sent only on a text change, and
  // the repaint happens on either change.
  const bool changed = hover != hover_ || text != valueText_;
  hover_ = hover;
  if (text != valueText_) {
    valueText_ = text;
    emit ValueChanged(valueText_);
  }
  if (changed) update();
}

}  // namespace wayglow
