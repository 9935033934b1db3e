#pragma once
// The design report laid out on A4 pages with QPainter on QPdfWriter: real
// text, tables drawn as tables, the pictures painted by the picture routines
// (vector, not images). The document is made whole in memory and written
// through the one output-file helper (aside, then moved into place).
#include <QByteArray>
#include <optional>
#include <string>

#include "reports/design_report.h"

namespace wayglow {

// The document's bytes; std::nullopt when the PDF could not be painted.
std::optional<QByteArray> DesignReportPdf(const DesignReport& report);

// Writes the document to `path`. Empty on success, otherwise the reason:
// "Cannot write the design report to '<path>': No such file or directory".
std::string WriteDesignReportPdf(const std::string& path, const DesignReport& report);

}  // namespace wayglow
