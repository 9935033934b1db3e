#pragma once
// A text report as the printer prints it (the output settings' font and left
// margin, bold and italic markers applied, page headings, page breaks at form
// feeds), on any paged device: a printer, or a PDF document written into
// bytes for the one output-file helper to put in place.
#include <QByteArray>
#include <QPageLayout>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace wayglow {

struct OutputSettings;

// Paints the printed pages on `device` (whose resolution is `dpi`); false
// when painting could not start or finish.
bool PaintReportPages(QPagedPaintDevice& device, int dpi, const OutputSettings& output,
                      const std::vector<std::string>& reportLines);

// The printed pages as a PDF document on pages of `layout` (portrait);
// std::nullopt when it could not be made.
std::optional<QByteArray> ReportPagesPdf(const std::vector<std::string>& reportLines, const OutputSettings& output,
                                         const QPageLayout& layout);

}  // namespace wayglow
