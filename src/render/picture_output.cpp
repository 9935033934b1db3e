/*
 * Writes a picture, drawn by a paint callback, to a PNG, SVG or PDF file chosen by the path's
 * ending. SavePicture checks the ending and the PNG resolution, then PictureBytes draws the whole
 * picture into a memory buffer through the matching Qt paint device. Only then are the bytes
 * handed to WriteOutputFile. The wrappers for the three pictures refuse one that carries an error,
 * and the QString overloads convert the path with QFile::encodeName before calling the byte-path
 * forms.
 */
#include "render/picture_output.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "base/file_util.h"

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
  // When begin fails, the paint routine is never called.
  if (!painter.begin(&device)) return false;
  paint(painter, target);
  return painter.end();
}

}  // namespace

QImage PictureImage(const QSizeF& sizeMm, double dpi, const PaintRoutine& paint) {
  // Millimetres become pixels, rounded: 150 mm at 150 dpi is 150 / 25.4 * 150 = 885.8, so 886
  // pixels.
  const QSize pixels(static_cast<int>(std::lround(sizeMm.width() / kMmPerInch * dpi)),
                     static_cast<int>(std::lround(sizeMm.height() / kMmPerInch * dpi)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // The image reports this resolution, which lets the paint routines size lines and text in
  // millimetres; the saved PNG records it too. At 150 dpi it is 5906 dots per metre.
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000.0));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // The format has alpha, so the image is filled white before painting.
  image.fill(Qt::white);
  if (!PaintOn(image, QRectF(QPointF(0, 0), QSizeF(pixels)), paint)) return QImage();
  return image;
}

namespace {

// The picture as the bytes of a file of that format ("png", "svg" or "pdf");
// false when it could not be drawn.
bool PictureBytes(const QString& format, const QSizeF& sizeMm, const PaintRoutine& paint, double pngDpi,
                  QByteArray& bytes) {
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  if (format == QLatin1String("png")) {
    const QImage image = PictureImage(sizeMm, pngDpi, paint);
    // A null image means the size came to nothing or the painter failed.
    return !image.isNull() && image.save(&buffer, "PNG");
  }
  if (format == QLatin1String("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The SVG is sized at 90 dpi: 150 mm gives 150 / 25.4 * 90 = 531.5, rounded to 531 pixels.
    const int dpi = 90;
    const QSize pixels(static_cast<int>(std::lround(sizeMm.width() / kMmPerInch * dpi)),
                       static_cast<int>(std::lround(sizeMm.height() / kMmPerInch * dpi)));
    svg.setResolution(dpi);
    svg.setSize(pixels);
    // The view box matches the pixel size, so the paint routine's coordinates are the picture's
    // own.
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    svg.setTitle(QStringLiteral("Wayglow picture"));
    return PaintOn(svg, QRectF(QPointF(0, 0), QSizeF(pixels)), [&](QPainter& painter, const QRectF& target) {
      // A white background is painted first, so the SVG is not left transparent.
      painter.fillRect(target, Qt::white);
      paint(painter, target);
    });
  }
  // Any other format reaching here is pdf, since SavePicture admits only the three endings.
  QPdfWriter pdf(&buffer);
  pdf.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  // The page has zero margins, so width() and height(), in 600 dpi units, cover the whole page.
  pdf.setResolution(600);
  pdf.setCreator(QStringLiteral("Wayglow"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  paint(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
  return painter.end();
}

}  // namespace

RenderResult SavePicture(const std::string& path, const QSizeF& sizeMm, const PaintRoutine& paint, double pngDpi) {
  // The path stays in the platform's bytes; it becomes text only for messages.
  const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
  const std::string::size_type dot = path.rfind('.');
  // The ending is taken after the last dot only when no '/' follows it, so "dir.v2/picture" has
  // none and is refused. Case is ignored, so ".PNG" is accepted.
  const QString suffix = dot == std::string::npos || path.find('/', dot) != std::string::npos
                             ? QString()
                             : QString::fromLatin1(QByteArray::fromStdString(path.substr(dot + 1))).toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
    return Failure(RenderStatus::UnknownFormat,
                   QStringLiteral("The picture file '%1' must end in .png, .svg or .pdf.").arg(shown));
  }
  // The negated range also refuses NaN, and it is checked whatever the format.
  if (!(pngDpi >= kMinPngDpi && pngDpi <= kMaxPngDpi)) {
    return Failure(RenderStatus::CannotWrite, QStringLiteral("The resolution of a PNG image must be from %1 to %2 dpi.")
                                                  .arg(kMinPngDpi)
                                                  .arg(kMaxPngDpi));
  }
  QByteArray bytes;
  if (!PictureBytes(suffix, sizeMm, paint, pngDpi, bytes)) return CannotWrite(shown, QStringLiteral("the picture could not be drawn"));
  // Drawing finishes before anything is written, so a failed drawing writes nothing.
  const WriteResult written = WriteOutputFile(path, bytes.toStdString());
  if (!written) return CannotWrite(shown, QString::fromStdString(written.reason));
  return {};
}

RenderResult SavePicture(const QString& path, const QSizeF& sizeMm, const PaintRoutine& paint, double pngDpi) {
  // encodeName gives the platform's bytes for the name, so both overloads go through the same
  // checks.
  return SavePicture(QFile::encodeName(path).toStdString(), sizeMm, paint, pngDpi);
}

RenderResult SavePolar(const std::string& path, const PolarCurves& curves, const PaintStyle& style, double pngDpi) {
  // A picture holding an error returns that error as the message, and no file is written.
  if (!curves.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(curves.Error));
  return SavePicture(path, kPolarPageMm, [&](QPainter& p, const QRectF& r) { PaintPolar(p, r, curves, style); }, pngDpi);
}

RenderResult SavePlan(const std::string& path, const PlanView& view, const PaintStyle& style, double pngDpi) {
  if (!view.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(view.Error));
  return SavePicture(path, kPlanPageMm, [&](QPainter& p, const QRectF& r) { PaintPlan(p, r, view, style); }, pngDpi);
}

RenderResult SaveGrid(const std::string& path, const GridPicture& picture, const PaintStyle& style, double pngDpi) {
  if (!picture.Error.empty()) return Failure(RenderStatus::NothingToDraw, QString::fromStdString(picture.Error));
  return SavePicture(path, kGridPageMm, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, picture, style); }, pngDpi);
}

RenderResult SavePolar(const QString& path, const PolarCurves& curves, const PaintStyle& style, double pngDpi) {
  return SavePolar(QFile::encodeName(path).toStdString(), curves, style, pngDpi);
}
RenderResult SavePlan(const QString& path, const PlanView& view, const PaintStyle& style, double pngDpi) {
  return SavePlan(QFile::encodeName(path).toStdString(), view, style, pngDpi);
}
RenderResult SaveGrid(const QString& path, const GridPicture& picture, const PaintStyle& style, double pngDpi) {
  return SaveGrid(QFile::encodeName(path).toStdString(), picture, style, pngDpi);
}

}  // namespace wayglow
