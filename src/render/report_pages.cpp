/*
 * Draws a text report onto paged devices in a fixed-pitch font. PaintReportPages has PlanPrint lay
 * the lines out with the output margin. FitToSheets then splits them by how many lines fit the
 * page's paint rectangle. Each line is drawn at its indent, measured in average character widths,
 * and is bold or italic as the line asks. ReportPagesPdf wraps this in a QPdfWriter that writes at
 * 600 dpi into an in-memory buffer, always on portrait pages.
 */
#include "render/report_pages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "reports/output_settings.h"
#include "reports/viewer_logic.h"

namespace wayglow {

bool PaintReportPages(QPagedPaintDevice& device, int dpi, const OutputSettings& output,
                      const std::vector<std::string>& reportLines) {
  QFont font(QString::fromStdString(output.FontName));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(std::max<int>(output.FontSize, 1));  // the file's values are taken unchecked
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QFontMetricsF metrics(font, &device);
  // The line height is held at one pixel or more, so the lines-per-sheet division below can never
  // divide by zero.
  const double lineHeight = std::max(metrics.lineSpacing(), 1.0);
  const double columnWidth = metrics.averageCharWidth();
  const QRect area = device.pageLayout().paintRectPixels(dpi);
  const int linesPerSheet = static_cast<int>(area.height() / lineHeight);

  bool first = true;
  for (const PrintPage& sheet : FitToSheets(PlanPrint(reportLines, output.Margin), linesPerSheet)) {
    // A new page is started before every sheet but the first. If the device refuses one, painting
    // stops there, and the result then rests on end() alone.
    if (!first && !device.newPage()) break;
    first = false;
    // The first baseline sits one ascent down, so the top of the first line meets the top of the
    // painter's area.
    double baseline = metrics.ascent();
    for (const PrintLine& line : sheet.Lines) {
      QFont styled = font;
      styled.setBold(line.Bold);
      styled.setItalic(line.Italic);
      painter.setFont(styled);
      painter.drawText(QPointF(line.Indent * columnWidth, baseline), QString::fromStdString(line.Text));
      baseline += lineHeight;
    }
  }
  return painter.end();
}

std::optional<QByteArray> ReportPagesPdf(const std::vector<std::string>& reportLines, const OutputSettings& output,
                                         const QPageLayout& layout) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QPdfWriter pdf(&buffer);
    constexpr int kDpi = 600;
    pdf.setResolution(kDpi);
    pdf.setCreator(QStringLiteral("Wayglow"));
    // The caller's layout is copied and turned to portrait, whatever orientation it came with.
    QPageLayout portrait = layout;
    portrait.setOrientation(QPageLayout::Portrait);
    pdf.setPageLayout(portrait);
    if (!PaintReportPages(pdf, kDpi, output, reportLines)) return std::nullopt;
  }
  return bytes;
}

}  // namespace wayglow
