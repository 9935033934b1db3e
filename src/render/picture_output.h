#pragma once
// Pictures into files: PNG through QImage, SVG through Qt SVG's generator,
// PDF through QPdfWriter. The file is written whole or not at all: the
// picture is drawn into memory and the file written by WriteOutputFile.
#include <QSizeF>
#include <QString>
#include <functional>
#include <string>

#include "render/picture_paint.h"

namespace wayglow {

enum class RenderStatus {
  Written = 0,
  NothingToDraw,   // the picture holds an error (no light, a height refused, ...)
  UnknownFormat,   // the file name ends in none of .png, .svg, .pdf
  CannotWrite,     // the file could not be created or completed
};

struct RenderResult {
  RenderStatus Status = RenderStatus::Written;
  QString Message;  // what went wrong, for the window or the command line to show
  bool ok() const { return Status == RenderStatus::Written; }
};

// Paints into a target rectangle of a device, as the Paint* routines do.
using PaintRoutine = std::function<void(QPainter& painter, const QRectF& target)>;

// The page size of each picture in a file, millimetres.
inline const QSizeF kPolarPageMm{150.0, 165.0};
inline const QSizeF kPlanPageMm{170.0, 150.0};
inline const QSizeF kGridPageMm{170.0, 190.0};

// The resolution of PNG images unless another is asked for, and the range offered.
inline constexpr double kDefaultPngDpi = 150.0;
inline constexpr int kMinPngDpi = 50;
inline constexpr int kMaxPngDpi = 1200;

// Writes a picture of `sizeMm` to `path`, the format chosen by its ending: it
// is drawn into memory whole, then written by WriteOutputFile. The path is in
// the platform's own bytes (a name that is not UTF-8 stays as it is); the
// QString form converts with QFile::encodeName. A PNG image has `pngDpi`
// pixels per inch (kMinPngDpi..kMaxPngDpi).
RenderResult SavePicture(const std::string& path, const QSizeF& sizeMm, const PaintRoutine& paint,
                         double pngDpi = kDefaultPngDpi);
RenderResult SavePicture(const QString& path, const QSizeF& sizeMm, const PaintRoutine& paint,
                         double pngDpi = kDefaultPngDpi);

// The three pictures into files, refused with their error when they hold one.
RenderResult SavePolar(const std::string& path, const PolarCurves& curves, const PaintStyle& style = {},
                       double pngDpi = kDefaultPngDpi);
RenderResult SavePlan(const std::string& path, const PlanView& view, const PaintStyle& style = {},
                      double pngDpi = kDefaultPngDpi);
RenderResult SaveGrid(const std::string& path, const GridPicture& picture, const PaintStyle& style = {},
                      double pngDpi = kDefaultPngDpi);
RenderResult SavePolar(const QString& path, const PolarCurves& curves, const PaintStyle& style = {},
                       double pngDpi = kDefaultPngDpi);
RenderResult SavePlan(const QString& path, const PlanView& view, const PaintStyle& style = {},
                      double pngDpi = kDefaultPngDpi);
RenderResult SaveGrid(const QString& path, const GridPicture& picture, const PaintStyle& style = {},
                      double pngDpi = kDefaultPngDpi);

// The picture drawn into an image of `widthPx` pixels at `dpi` (the tests and the PNG files).
QImage PictureImage(const QSizeF& sizeMm, double dpi, const PaintRoutine& paint);

}  // namespace wayglow
