#include "render/picture_output.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace wayglow {

namespace {

constexpr double kMmPerInch = 25.4;

RenderResult Failure(RenderStatus status, const QString& message) { return {status, message}; }

RenderResult CannotWrite(const QString& path, const QString& reason) {
  return Failure(RenderStatus::CannotWrite,
                 QStringLiteral("Cannot write the picture to '%1': %2").arg(path, reason));
}

// Paints the picture on a device already set up, true when the painter could begin and end.
bool PaintOn(QPaintDevice& device, const QRectF& target, const PaintRoutine& paint) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  paint(painter, target);
  return painter.end();
}

}  // namespace

QImage PictureImage(const QSizeF& sizeMm, double dpi, const PaintRoutine& paint) {
  const QSize pixels(static_cast<int>(std::lround(sizeMm.width() / kMmPerInch * dpi)),
                     static_cast<int>(std::lround(sizeMm.height() / kMmPerInch * dpi)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000.0));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  if (!PaintOn(image, QRectF(QPointF(0, 0), QSizeF(pixels)), paint)) return QImage();
  return image;
}

RenderResult SavePicture(const QString& path, const QSizeF& sizeMm, const PaintRoutine& paint, double pngDpi) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
    return Failure(RenderStatus::UnknownFormat,
                   QStringLiteral("The picture file '%1' must end in .png, .svg or .pdf.").arg(path));
  }
  if (!(pngDpi >= kMinPngDpi && pngDpi <= kMaxPngDpi)) {
    return Failure(RenderStatus::CannotWrite, QStringLiteral("The resolution of a PNG image must be from %1 to %2 dpi.")
                                                  .arg(kMinPngDpi)
                                                  .arg(kMaxPngDpi));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
  bool painted = false;
  if (suffix == QLatin1String("png")) {
    const QImage image = PictureImage(sizeMm, pngDpi, paint);
    painted = !image.isNull() && image.save(&file, "PNG");
  } else if (suffix == QLatin1String("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    const int dpi = 90;
    const QSize pixels(static_cast<int>(std::lround(sizeMm.width() / kMmPerInch * dpi)),
                       static_cast<int>(std::lround(sizeMm.height() / kMmPerInch * dpi)));
    svg.setResolution(dpi);
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    svg.setTitle(QStringLiteral("Wayglow picture"));
    painted = PaintOn(svg, QRectF(QPointF(0, 0), QSizeF(pixels)), [&](QPainter& painter, const QRectF& target) {
      painter.fillRect(target, Qt::white);
      paint(painter, target);
    });
  } else {
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Wayglow"));
    QPainter painter;
    painted = painter.begin(&pdf);
    if (painted) {
      paint(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
      painted = painter.end();
    }
  }
  if (!painted) {
    file.cancelWriting();
    return CannotWrite(path, file.error() != QFileDevice::NoError ? file.errorString()
                                                                   : QStringLiteral("the picture could not be drawn"));
  }
  if (!file.commit()) return CannotWrite(path, file.errorString());
  return {};
}

RenderResult SavePolar(const QString& path, const PolarCurves& curves, const PaintStyle& style, double pngDpi) {
  if (!curves.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(curves.Error));
  return SavePicture(path, kPolarPageMm, [&](QPainter& p, const QRectF& r) { PaintPolar(p, r, curves, style); }, pngDpi);
}

RenderResult SavePlan(const QString& path, const PlanView& view, const PaintStyle& style, double pngDpi) {
  if (!view.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(view.Error));
  return SavePicture(path, kPlanPageMm, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, view, style); }, pngDpi);
}

RenderResult SaveGrid(const QString& path, const GridPicture& picture, const PaintStyle& style, double pngDpi) {
  if (!picture.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(picture.Error));
  return SavePicture(path, kGridPageMm, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, picture, style); }, pngDpi);
}

}  // namespace wayglow
