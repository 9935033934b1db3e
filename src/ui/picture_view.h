#pragma once
// A widget that shows one picture (polar curves, plan view or grid heat map)
// and tells the value under the mouse. The drawing is render/'s: the widget
// only hands it the screen as a device, so print and files look the same.
#include <QString>
#include <QWidget>
#include <variant>

#include "render/picture_output.h"

namespace wayglow {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  void ShowPolar(PolarCurves curves);
  // The plan view, its road side marked; SetRotation turns it by quarter turns.
  void ShowPlan(PlanView view);
  void ShowGrid(GridPicture picture);
  void Clear();

  // The title above the picture and a smaller line under it (the file name).
  void SetTitle(const QString& title, const QString& subtitle = QString());
  // 0, 90, 180 or 270 degrees counterclockwise (the plan view; others ignore it).
  void SetRotation(int degrees);
  int Rotation() const { return rotation_; }

  // The picture's error, empty when it can be drawn (and when nothing is shown).
  QString Error() const;
  bool HasPicture() const;
  // The value under the mouse: angle and intensity, or position and lux.
  const QString& ValueText() const { return valueText_; }

  // The picture on another device (printer, file) with the export style.
  void PaintTo(QPainter& painter, const QRectF& target) const;
  // Into a file by its ending; `pngDpi` is the resolution of a PNG image.
  RenderResult Save(const QString& path, double pngDpi = kDefaultPngDpi) const;
  QSizeF PageMm() const;

  // The picture keeps its lines of text at their size as the view shrinks;
  // once they no longer fit, the whole picture is drawn smaller (by Scale(),
  // at most 1) into a target as much larger (Target()), so that nothing of
  // it is cut off. Reach: how far the picture inks when drawn into `target`.
  double Scale() const;
  QRectF Target() const;
  QSizeF Reach(const QRectF& target) const;

  QSize sizeHint() const override { return {420, 380}; }
  QSize minimumSizeHint() const override { return {160, 140}; }

 signals:
  void ValueChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  PaintStyle Style(Medium medium) const;
  void Paint(QPainter& painter, const QRectF& target, const PaintStyle& style) const;
  QRectF TargetAt(double scale) const;
  void Refit() { scaledFor_ = QSize(); }
  void SetHover(std::optional<QPointF> hover, const QString& text);

  std::variant<std::monostate, PolarCurves, PlanView, GridPicture> picture_;
  QString title_, subtitle_;
  int rotation_ = 0;
  std::optional<QPointF> hover_;
  QString valueText_;
  mutable double scale_ = 1.0;
  mutable QSize scaledFor_;  // the view's size Scale() was worked out for
};

}  // namespace wayglow
