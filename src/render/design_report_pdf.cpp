#include "render/design_report_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextOption>
#include <algorithm>
#include <functional>

#include "base/file_util.h"
#include "base/text_util.h"
#include "render/colour_scale.h"
#include "render/picture_output.h"
#include "render/pdf_outline.h"
#include "render/picture_paint.h"

namespace wayglow {

namespace {

constexpr int kDpi = 600;
constexpr double kFooterMm = 8.0;
constexpr double kTopMarginMm = 15.0;
const QColor kInk(30, 30, 30);
const QColor kMuted(90, 90, 90);
const QColor kLines(170, 170, 170);
const QColor kHeadFill(232, 232, 232);
const QColor kPass(0, 110, 40);
const QColor kFail(180, 20, 20);

QFont Font(double points, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Every text of the document as the reports print it: control characters as
// blanks (a note's line breaks kept), and the controls that reorder
// bidirectional text (embeddings, overrides, isolates, marks) taken out, so
// that no text can make the document show other than what it holds.
QString Q(const std::string& text) {
  QString shown = QString::fromStdString(PrintableText(text, true));
  shown.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
  return shown;
}

// Places blocks down the pages: a block that does not fit below what is
// there starts a new page. Coordinates are device pixels of the page's
// printable area; the last kFooterMm of it hold the footer.
class PageFlow {
 public:
  PageFlow(QPdfWriter& pdf, QPainter& painter, QString footer, int totalPages)
      : pdf_(pdf), p_(painter), footer_(std::move(footer)), totalPages_(totalPages), mm_(kDpi / 25.4) {
    body_ = QRectF(0, 0, pdf.width(), pdf.height() - kFooterMm * mm_);
    y_ = body_.top();
  }

  double Mm(double millimetres) const { return millimetres * mm_; }
  double Width() const { return body_.width(); }
  double Left() const { return body_.left(); }
  double Top() const { return y_; }

  void NewPage() {
    PaintFooter();
    pdf_.newPage();
    ++page_;
    y_ = body_.top();
  }
  // Room for `height` below, or a new page (a block taller than a page goes
  // at the top of one). Headings waiting for their block go first, on the
  // page the block goes on.
  void Ensure(double height) {
    if (pending_.empty()) {
      if (StartsNewPage(height)) NewPage();
      return;
    }
    const std::vector<PendingHeading> headings = std::move(pending_);
    pending_.clear();
    double needed = 0, keep = 0;
    for (const PendingHeading& h : headings) {
      needed += Mm(h.GapMm) + TextHeight(h.Text, Font(h.Points, true), Width()) + Mm(1.5);
      keep = std::max(keep, Mm(h.KeepMm));
    }
    if (StartsNewPage(needed + std::max(height, keep))) NewPage();
    for (const PendingHeading& h : headings) {
      if (h.Level >= 0) Bookmark(h.Text, h.Level);
      Gap(y_ > body_.top() ? h.GapMm : 0);
      Paragraph(h.Text, Font(h.Points, true));
      Gap(1.5);
    }
  }
  // Whether a block of `height` goes to the top of a new page: the page
  // holds something and the block does not fit below it.
  bool StartsNewPage(double height) const { return y_ > body_.top() && y_ + height > body_.bottom(); }
  void Gap(double millimetres) { y_ += Mm(millimetres); }
  int Pages() const { return page_; }
  const std::vector<PdfBookmark>& Bookmarks() const { return bookmarks_; }
  // A bookmark to the flow's line (on the page it is on once `room` fits).
  void Bookmark(const QString& title, int level, double room = 0) {
    if (StartsNewPage(room)) NewPage();
    const double pointsPerPixel = 72.0 / kDpi;
    bookmarks_.push_back({title.toStdString(), page_ - 1, kTopMarginMm * 72.0 / 25.4 + y_ * pointsPerPixel, level});
  }
  void Advance(double height) { y_ += height; }

  // Text wraps at word boundaries, and a word wider than its column (a long
  // path or name) is broken rather than clipped; measured as it is drawn.
  static QTextOption Wrapping(int flags) {
    QTextOption option(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
  }
  double TextHeight(const QString& text, const QFont& font, double width) const {
    p_.setFont(font);
    return p_.boundingRect(QRectF(0, 0, width, 1e6), text, Wrapping(Qt::AlignLeft | Qt::AlignTop)).height();
  }
  void DrawText(const QRectF& box, const QString& text, const QFont& font, const QColor& colour = kInk,
                int flags = Qt::AlignLeft | Qt::AlignTop) {
    p_.setFont(font);
    p_.setPen(colour);
    p_.drawText(box, text, Wrapping(flags));
  }
  void Paragraph(const QString& text, const QFont& font, const QColor& colour = kInk, double indentMm = 0) {
    const double width = Width() - Mm(indentMm);
    const double height = TextHeight(text, font, width);
    Ensure(height);
    DrawText(QRectF(Left() + Mm(indentMm), y_, width, height), text, font, colour);
    y_ += height;
  }
  // A heading is kept with what follows it: it waits for the next block
  // and goes with it onto one page, so that it never ends a page alone.
  // `keepMm`: the least room it asks for below itself.
  void Heading(const QString& text, double points, double gapMm = 4.0, double keepMm = 30.0, int level = 1) {
    pending_.push_back({text, points, gapMm, keepMm, level});
  }

  // Label and value rows; values wrap within their column, and a value of
  // many lines (a designer's note) flows on over the pages a line at a time.
  void Facts(const std::vector<DesignFact>& facts, double labelMm = 52.0) {
    const QFont label = Font(9.0, true), value = Font(9.0);
    const double labelWidth = Mm(labelMm), valueWidth = Width() - labelWidth - Mm(2);
    for (const DesignFact& fact : facts) {
      const QStringList lines = Q(fact.Value).split(QLatin1Char('\n'));
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].isEmpty() ? QStringLiteral(" ") : lines[i];
        const double labelHeight = i == 0 ? TextHeight(Q(fact.Label), label, labelWidth) : 0.0;
        const double height = std::max(labelHeight, TextHeight(line, value, valueWidth));
        Ensure(height);
        if (i == 0) DrawText(QRectF(Left(), y_, labelWidth, height), Q(fact.Label), label, kMuted);
        DrawText(QRectF(Left() + labelWidth + Mm(2), y_, valueWidth, height), line, value);
        y_ += height;
      }
      y_ += Mm(0.8);
    }
  }

  // A ruled table; `head` rows are shaded and repeat on each new page.
  using Row = std::vector<QString>;
  void Table(const std::vector<Row>& head, const std::vector<Row>& rows, const std::vector<double>& widthsMm,
             double points, double rowMm = 0) {
    const QFont font = Font(points), bold = Font(points, true);
    const double rowHeight = Mm(rowMm > 0 ? rowMm : points * 0.62);
    const auto drawRow = [&](const Row& row, bool isHead) {
      double x = Left();
      for (size_t i = 0; i < widthsMm.size(); ++i) {
        const QRectF cell(x, y_, Mm(widthsMm[i]), rowHeight);
        if (isHead) p_.fillRect(cell, kHeadFill);
        p_.setPen(QPen(kLines, Mm(0.15)));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(cell);
        if (i < row.size()) {
          DrawText(cell.adjusted(Mm(1), 0, -Mm(1), 0), row[i], isHead || i == 0 ? bold : font, kInk,
                   (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
        x += Mm(widthsMm[i]);
      }
      y_ += rowHeight;
    };
    Ensure(rowHeight * static_cast<double>(head.size() + std::min<size_t>(rows.size(), 3)));
    for (const Row& row : head) drawRow(row, true);
    for (const Row& row : rows) {
      if (y_ + rowHeight > body_.bottom()) {
        NewPage();
        for (const Row& h : head) drawRow(h, true);
      }
      drawRow(row, false);
    }
  }

  // A picture of `sizeMm` at `xMm` from the left edge, its top at the flow's
  // line (the caller has made room); the line does not move.
  void Picture(double xMm, const QSizeF& sizeMm, const std::function<void(QPainter&, const QRectF&)>& paint) {
    const QRectF target(Left() + Mm(xMm), y_, Mm(sizeMm.width()), Mm(sizeMm.height()));
    p_.save();
    paint(p_, target);
    p_.restore();
  }

  // A box saying why a picture is not there, in its place.
  void Placeholder(double xMm, const QSizeF& sizeMm, const QString& text) {
    const QRectF box(Left() + Mm(xMm), y_, Mm(sizeMm.width()), Mm(sizeMm.height()));
    p_.setPen(QPen(kLines, Mm(0.3), Qt::DashLine));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(box);
    DrawText(box.adjusted(Mm(4), Mm(4), -Mm(4), -Mm(4)), text, Font(10, false, true), kFail, Qt::AlignCenter);
  }

  void Finish() {
    if (!pending_.empty()) Ensure(0);
    PaintFooter();
  }

 private:
  void PaintFooter() {
    const QRectF band(Left(), body_.bottom() + Mm(2), Width(), Mm(kFooterMm - 2));
    p_.setPen(QPen(kLines, Mm(0.2)));
    p_.drawLine(band.topLeft(), band.topRight());
    const QString page = QStringLiteral("Page %1 of %2").arg(page_).arg(std::max(totalPages_, page_));
    const QFont font = Font(7.5);
    const QFontMetricsF metrics(font, &pdf_);
    const double room = band.width() - metrics.horizontalAdvance(page) - Mm(4);
    DrawText(band, metrics.elidedText(footer_, Qt::ElideMiddle, room), font, kMuted,
             Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(band, page, font, kMuted, Qt::AlignRight | Qt::AlignVCenter);
  }

  struct PendingHeading {
    QString Text;
    double Points, GapMm, KeepMm;
    int Level;
  };
  std::vector<PendingHeading> pending_;
  QPdfWriter& pdf_;
  QPainter& p_;
  QString footer_;
  int totalPages_ = 0;
  std::vector<PdfBookmark> bookmarks_;
  double mm_;
  QRectF body_;
  double y_ = 0;
  int page_ = 1;
};

// The spacing table in blocks of at most 11 widths, as the text report has them.
void SpacingTable(PageFlow& flow, const DesignSpacingTable& table) {
  constexpr size_t kBlock = 11;
  const size_t n = table.Widths.size();
  for (size_t first = 0; first < std::max<size_t>(n, 1); first += kBlock) {
    const size_t last = std::min(n, first + kBlock);
    PageFlow::Row head{Q(table.Corner)};
    std::vector<PageFlow::Row> rows;
    for (size_t w = first; w < last; ++w) head.push_back(Q(table.Widths[w]));
    for (const auto& [height, cells] : table.Rows) {
      PageFlow::Row row{Q(height)};
      for (size_t w = first; w < last; ++w) row.push_back(Q(cells[w]));
      rows.push_back(row);
    }
    std::vector<double> widths{34.0};
    for (size_t w = first; w < last; ++w) widths.push_back(std::min(15.0, 140.0 / static_cast<double>(last - first)));
    flow.Paragraph(Q(table.WidthsLabel), Font(8.5, true));
    flow.Gap(1);
    flow.Table({head}, rows, widths, 8.5);
    flow.Gap(3);
  }
}

QString PolarCaption(const PolarCurves& curves) {
  QString text = QStringLiteral("C %1 / %2, %3").arg(AxisNumber(curves.Planes[0]), AxisNumber(curves.Planes[1]),
                                                       Q(curves.Unit()));
  if (curves.Error.empty()) {
    text += QStringLiteral(": peak %1 %2 at gamma %3\u00b0 in C %4")
                .arg(AxisNumber(curves.Peak), Q(curves.Unit()), AxisNumber(curves.PeakGamma),
                     AxisNumber(curves.Planes[static_cast<size_t>(curves.PeakSide)]));
  }
  return text;
}

// Two pictures side by side (or one), each with its caption above.
template <typename Item>
void PicturePairs(PageFlow& flow, const std::vector<Item>& items, const QSizeF& sizeMm,
                  const std::function<QString(const Item&)>& caption, const std::function<std::string(const Item&)>& error,
                  const std::function<void(QPainter&, const QRectF&, const Item&)>& paint) {
  const QFont font = Font(8.5, true);
  const double columnMm = (flow.Width() / flow.Mm(1)) / 2.0;
  for (size_t i = 0; i < items.size(); i += 2) {
    const size_t count = std::min<size_t>(2, items.size() - i);
    double captionHeight = 0;
    for (size_t k = 0; k < count; ++k) {
      captionHeight = std::max(captionHeight, flow.TextHeight(caption(items[i + k]), font, flow.Mm(columnMm - 4)));
    }
    flow.Ensure(captionHeight + flow.Mm(sizeMm.height() + 4));
    for (size_t k = 0; k < count; ++k) {
      flow.DrawText(QRectF(flow.Left() + flow.Mm(columnMm * k), flow.Top(), flow.Mm(columnMm - 4), captionHeight),
                    caption(items[i + k]), font);
    }
    flow.Advance(captionHeight + flow.Mm(1));
    for (size_t k = 0; k < count; ++k) {
      const Item& item = items[i + k];
      const double x = columnMm * k + (columnMm - sizeMm.width()) / 2.0;
      if (const std::string why = error(item); !why.empty()) {
        flow.Placeholder(x, sizeMm, Q(why));
      } else {
        flow.Picture(x, sizeMm, [&](QPainter& p, const QRectF& r) { paint(p, r, item); });
      }
    }
    flow.Advance(flow.Mm(sizeMm.height() + 4));
  }
}

// ------------------------------------------------------------ numbers a reviewer checks

// A cell of a ruled table of figures.
struct RuledCell {
  QString Text;
  bool Bold = false;
  QColor Ink = kInk;
  bool Outline = false;  // a frame that picks the cell out (the grid's minimum)
};
using RuledRow = std::vector<RuledCell>;

// A ruled table whose rows are as tall as their texts: `head` rows shaded
// and repeated at the top of each new page; a row's last cell spans the
// columns the row does not fill; the first column to the left, the figures
// to the right. A table goes on below what is there when its head and first
// rows fit, and its last row never goes over to a page alone.
void RuledTable(PageFlow& flow, const std::vector<RuledRow>& head, const std::vector<RuledRow>& rows,
                const std::vector<double>& widthsMm, double points) {
  const QFont font = Font(points), bold = Font(points, true);
  double totalMm = 0;
  for (const double w : widthsMm) totalMm += w;
  const auto cellWidth = [&](const RuledRow& row, size_t i) {
    double mm = widthsMm[i];
    if (i + 1 == row.size()) {
      for (size_t k = i + 1; k < widthsMm.size(); ++k) mm += widthsMm[k];
    }
    return flow.Mm(mm);
  };
  const auto rowHeight = [&](const RuledRow& row) {
    double height = 0;
    for (size_t i = 0; i < row.size() && i < widthsMm.size(); ++i) {
      height = std::max(height, flow.TextHeight(row[i].Text, row[i].Bold ? bold : font, cellWidth(row, i) - flow.Mm(2)));
    }
    return height + flow.Mm(1.2);
  };
  const auto drawRow = [&](const RuledRow& row, bool isHead) {
    const double height = rowHeight(row);
    flow.Picture(0, QSizeF(totalMm, height / flow.Mm(1)), [&](QPainter& p, const QRectF& r) {
      double x = r.left();
      for (size_t i = 0; i < row.size() && i < widthsMm.size(); ++i) {
        const QRectF cell(x, r.top(), cellWidth(row, i), height);
        if (isHead) p.fillRect(cell, kHeadFill);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kLines, flow.Mm(0.15)));
        p.drawRect(cell);
        if (row[i].Outline) {
          p.setPen(QPen(kFail, flow.Mm(0.35)));
          p.drawRect(cell.adjusted(flow.Mm(0.3), flow.Mm(0.3), -flow.Mm(0.3), -flow.Mm(0.3)));
        }
        x += cell.width();
      }
    });
    double x = flow.Left();
    for (size_t i = 0; i < row.size() && i < widthsMm.size(); ++i) {
      const QRectF cell(x, flow.Top(), cellWidth(row, i), height);
      const bool spans = i + 1 == row.size() && row.size() < widthsMm.size();
      const int align = isHead ? Qt::AlignHCenter : (i == 0 || spans ? Qt::AlignLeft : Qt::AlignRight);
      flow.DrawText(cell.adjusted(flow.Mm(1), flow.Mm(0.6), -flow.Mm(1), -flow.Mm(0.6)), row[i].Text,
                    row[i].Bold || isHead ? bold : font, row[i].Ink, align | Qt::AlignVCenter);
      x += cell.width();
    }
    flow.Advance(height);
  };
  double headHeight = 0;
  for (const RuledRow& row : head) headHeight += rowHeight(row);
  double firstRows = 0;
  for (size_t i = 0; i < rows.size() && i < 3; ++i) firstRows += rowHeight(rows[i]);
  flow.Ensure(headHeight + firstRows);
  for (const RuledRow& row : head) drawRow(row, true);
  for (size_t i = 0; i < rows.size(); ++i) {
    const RuledRow& row = rows[i];
    const int page = flow.Pages();
    // The last row does not go over to a page of its own.
    flow.Ensure(rowHeight(row) + (i + 2 == rows.size() ? rowHeight(rows.back()) : 0.0));
    if (flow.Pages() != page) {
      for (const RuledRow& h : head) drawRow(h, true);
    }
    drawRow(row, false);
  }
}

// A grid's values as its grid page lays them out (rows along, the first at
// the top; columns across), in blocks of as many columns as the page holds,
// the minimum in bold and framed; the luminaires' lines above and below.
void GridValueTables(PageFlow& flow, const std::vector<GridValueTable>& tables) {
  constexpr double kLabelMm = 26.0, kColumnMm = 13.0;
  const size_t perBlock =
      std::max<size_t>(1, static_cast<size_t>((flow.Width() / flow.Mm(1) - kLabelMm) / kColumnMm));
  for (const GridValueTable& table : tables) {
    const size_t columns = table.Across.size();
    for (size_t first = 0; first < std::max<size_t>(columns, 1); first += perBlock) {
      const size_t last = std::min(columns, first + perBlock);
      QString title = Q(table.Title);
      if (columns > perBlock) title += QStringLiteral(", columns %1 to %2").arg(first + 1).arg(last);
      flow.Heading(title, 8.5, 1.0, 0.0, -1);
      RuledRow head{{QStringLiteral("Along \\ across (m)")}};
      std::vector<double> widths{kLabelMm};
      for (size_t c = first; c < last; ++c) {
        head.push_back({Q(table.Across[c])});
        widths.push_back(kColumnMm);
      }
      std::vector<RuledRow> rows;
      rows.push_back({{Q(table.LineAbove), false, kMuted}});
      for (size_t r = 0; r < table.Values.size(); ++r) {
        RuledRow row{{Q(table.Along[r]), true}};
        for (size_t c = first; c < last; ++c) {
          const bool least = static_cast<int>(c) + 1 == table.MinColumn && static_cast<int>(r) + 1 == table.MinRow;
          row.push_back({Q(table.Values[r][c]), least, least ? kFail : kInk, least});
        }
        rows.push_back(std::move(row));
      }
      rows.push_back({{Q(table.LineBelow), false, kMuted}});
      RuledTable(flow, {head}, rows, widths, 7.5);
      flow.Gap(3);
    }
  }
}

// The LTP list as a table; in each row the value of the criterion that
// governs the spacing (the least margin) in bold.
void LtpTable(PageFlow& flow, const DesignLtpTable& table) {
  RuledRow head;
  for (const std::string& column : table.Columns) head.push_back({Q(column)});
  std::vector<RuledRow> rows;
  for (const DesignLtpTable::Row& ltp : table.Rows) {
    RuledRow row;
    for (size_t i = 0; i < ltp.Cells.size(); ++i) {
      const bool governs = static_cast<int>(i) == ltp.Governing;
      row.push_back({Q(ltp.Cells[i]), governs});
    }
    if (row.size() == 3 && table.Columns.size() > 3) row[2].Ink = kFail;  // no compliant spacing
    rows.push_back(std::move(row));
  }
  const std::vector<double> widths = table.Columns.size() > 7 ? std::vector<double>{20, 20, 22, 20, 20, 22, 22, 20}
                                                               : std::vector<double>{22, 22, 24, 22, 22, 24, 24};
  RuledTable(flow, {head}, rows, widths, 8.0);
  flow.Gap(1);
  flow.Paragraph(QStringLiteral("Values in bold: the criterion with the least margin, which governs the spacing."),
                 Font(7.5, false, true), kMuted);
}

// Under a heat map: where its points lie, then its values.
void GridNumbers(PageFlow& flow, const DesignGridEntry& entry) {
  if (entry.Grid.empty()) return;
  flow.Heading(QStringLiteral("Calculation grid"), 9, 1.0, 20.0, -1);
  flow.Facts(entry.Grid, 40.0);
  flow.Gap(2);
  GridValueTables(flow, entry.Tables);
}

// The polar curves of the two plane pairs side by side, on one radial scale.
void PolarPictures(PageFlow& flow, const DesignSection& section) {
  flow.Heading(QStringLiteral("Polar curves (cd per 1000 lamp lumens)"), 11, 4.0, 95.0);
  const auto drawn = std::find_if(section.Polar.begin(), section.Polar.end(),
                                  [](const PolarCurves& c) { return c.Error.empty(); });
  if (drawn != section.Polar.end()) {
    flow.Paragraph(QStringLiteral("Both plane pairs are drawn on one radial scale, to %1 %2.")
                       .arg(AxisNumber(PolarScaleMax(*drawn)), Q(drawn->Unit())),
                   Font(8.5), kMuted);
    flow.Gap(1.5);
  }
  // Side by side with room for the longer legend, so that the rings of both lie alike.
  const QSizeF sizeMm(78.0, 78.0 * kPolarPageMm.height() / kPolarPageMm.width());
  PaintStyle style;
  for (const PolarCurves& curves : section.Polar) {
    const QRectF target(0, 0, flow.Mm(sizeMm.width()), flow.Mm(sizeMm.height()));
    style.LegendLines = std::max(style.LegendLines, LayOutPolar(target, curves, {}, flow.Mm(1)).LegendRoom);
  }
  PicturePairs<PolarCurves>(
      flow, section.Polar, sizeMm, PolarCaption, [](const PolarCurves& c) { return c.Error; },
      [&style](QPainter& p, const QRectF& r, const PolarCurves& c) { PaintPolar(p, r, c, style); });
}

// The plan views at each height of the table, on one colour scale (stated
// once above them, its bar beside each) with the flux behind the lux under each.
void PlanViews(PageFlow& flow, const DesignSection& section) {
  flow.Heading(QStringLiteral("Plan views of one luminaire"), 11, 4.0, 85.0);
  const auto drawn = std::find_if(section.Plans.begin(), section.Plans.end(),
                                  [](const DesignPlanEntry& e) { return e.View.Error.empty(); });
  if (drawn != section.Plans.end()) {
    const ValueScale scale = LogScale(drawn->View.ScaleMax());
    flow.Paragraph(QStringLiteral("The colour scale of the plan views runs from %1 to %2 lx (logarithmic), the same "
                                  "at every height, so that the heights compare at a glance.")
                       .arg(AxisNumber(scale.Low), AxisNumber(scale.High)),
                   Font(8.5), kMuted);
    flow.Gap(1.5);
  }
  PicturePairs<DesignPlanEntry>(
      flow, section.Plans, QSizeF(82.0, 82.0 * kPlanPageMm.height() / kPlanPageMm.width()),
      [](const DesignPlanEntry& e) {
        QString text = Q(e.Caption);
        if (e.View.Error.empty()) text += QStringLiteral("; maximum %1 lx").arg(AxisNumber(e.View.Max));
        return text;
      },
      [](const DesignPlanEntry& e) { return e.View.Error; },
      [](QPainter& p, const QRectF& r, const DesignPlanEntry& e) { PaintPlan(p, r, e.View); });
}

void GridEntries(PageFlow& flow, const std::vector<DesignGridEntry>& grids) {
  const QSizeF pictureMm(96.0, 96.0 * kGridPageMm.height() / kGridPageMm.width());
  for (const DesignGridEntry& entry : grids) {
    const QFont captionFont = Font(9.5, true);
    // Where no heat map can be drawn a short box says why.
    const QSizeF boxMm = entry.Picture ? pictureMm : QSizeF(pictureMm.width(), 25.0);
    flow.Ensure(flow.TextHeight(Q(entry.Caption), captionFont, flow.Width()) + flow.Mm(boxMm.height() + 6));
    flow.Paragraph(Q(entry.Caption), captionFont);
    flow.Gap(1);
    const double top = flow.Top();
    if (entry.Picture) {
      PaintStyle style;
      style.Notes = false;  // the figures and criteria stand beside the picture
      flow.Picture(0, pictureMm, [&](QPainter& p, const QRectF& r) { PaintGrid(p, r, *entry.Picture, style); });
    } else {
      flow.Placeholder(0, boxMm, Q(entry.Missing));
    }
    // Beside the picture: its minimum, average and maximum, then each criterion.
    const double x = flow.Left() + flow.Mm(pictureMm.width() + 6);
    const double width = flow.Width() - flow.Mm(pictureMm.width() + 6);
    double y = top;
    const auto line = [&](const QString& text, const QFont& font, const QColor& colour) {
      const double h = flow.TextHeight(text, font, width);
      flow.DrawText(QRectF(x, y, width, h), text, font, colour);
      y += h + flow.Mm(0.8);
    };
    for (const DesignFact& fact : entry.Statistics) line(Q(fact.Label + ": " + fact.Value), Font(9), kInk);
    if (!entry.Checks.empty()) {
      y += flow.Mm(2);
      line(QStringLiteral("Criteria"), Font(9, true), kInk);
      for (const CriterionLine& check : entry.Checks) {
        line(Q(check.Name + " = " + check.Value + " (required " + check.Limit + "): " +
               (check.Holds ? "complies" : "does not comply")),
             Font(9), check.Holds ? kPass : kFail);
      }
    }
    flow.Advance(std::max(flow.Mm(boxMm.height() + 5), y - top + flow.Mm(3)));
    GridNumbers(flow, entry);
  }
}

void Section(PageFlow& flow, const DesignSection& section) {
  flow.Heading(Q(section.Heading), 14, 2, 30.0, 0);
  flow.Heading(QStringLiteral("Luminaire"), 11);
  flow.Facts(section.Luminaire);
  flow.Heading(QStringLiteral("Photometry data sheet"), 11);
  flow.Facts(section.Photometry);
  flow.Heading(QStringLiteral("Category, criteria and arrangement"), 11);
  flow.Facts(section.Design);
  flow.Heading(QStringLiteral("Spacing table"), 11);
  SpacingTable(flow, section.Table);
  for (const std::string& note : section.TableNotes) flow.Paragraph(Q(note), Font(8.5), kMuted);
  if (!section.AnyCompliant) {
    flow.Gap(2);
    flow.Paragraph(QStringLiteral("No compliant spacing was found at any mounting height and width of this table."),
                   Font(10, true), kFail);
  }

  PolarPictures(flow, section);
  PlanViews(flow, section);

  flow.Heading(QStringLiteral("Grid heat maps at the maximum spacing"), 11, 4.0, 60.0);
  if (section.Grids.empty()) flow.Paragraph(QStringLiteral("No heat maps were chosen."), Font(9, false, true));
  GridEntries(flow, section.Grids);

  flow.Heading(QStringLiteral("Energy at compliance"), 11);
  for (const std::string& line : section.Energy.Assumptions) flow.Paragraph(Q(line), Font(8.5));
  flow.Gap(2);
  if (section.Energy.Rows.empty()) {
    flow.Paragraph(QStringLiteral("No height and width has a compliant spacing."), Font(9, false, true));
  } else {
    PageFlow::Row head;
    for (const std::string& column : section.Energy.Columns) head.push_back(Q(column));
    std::vector<PageFlow::Row> rows;
    for (const auto& cells : section.Energy.Rows) {
      PageFlow::Row row;
      for (const std::string& cell : cells) row.push_back(Q(cell));
      rows.push_back(row);
    }
    flow.Table({head}, rows, {12, 12, 14, 13, 16, 14, 14, 16, 22, 22, 19}, 7.0);
  }

  if (!section.LtpLines.empty()) {
    flow.Heading(QStringLiteral("Light technical parameters at maximum spacing"), 11);
    LtpTable(flow, section.Ltps);
  }
}

// A file of a batch that gave no table: its heading, a note and its facts
// with the reason.
void NotCalculatedSection(PageFlow& flow, const DesignSection& section) {
  flow.Heading(Q(section.Heading), 14, 2, 30.0, 0);
  for (const std::string& note : section.TableNotes) flow.Paragraph(Q(note), Font(9.5, false, true));
  flow.Gap(2);
  flow.Facts(section.Photometry);
}

// The designs chosen from the tables, each checked at its own spacing: the
// criteria as a table, then the verdict and the governing criterion.
void ChosenDesigns(PageFlow& flow, const DesignReport& report) {
  flow.Heading(report.Chosen.size() > 1 ? QStringLiteral("Chosen designs") : QStringLiteral("Chosen design"), 12);
  if (report.Chosen.empty()) {
    flow.Paragraph(Q(report.NoDesignChosen), Font(9.5, false, true));
    return;
  }
  for (const ChosenDesignEntry& entry : report.Chosen) {
    flow.Ensure(flow.Mm(38));
    QString caption = Q(entry.Caption);
    if (!entry.Table.empty()) caption = Q(entry.Table) + QStringLiteral(": ") + caption;
    flow.Paragraph(caption, Font(9.5, true));
    flow.Paragraph(QStringLiteral("Spacing ") + Q(entry.Spacing), Font(9));
    flow.Gap(1);
    if (!entry.Checks.empty()) {
      std::vector<PageFlow::Row> rows;
      for (const CriterionLine& c : entry.Checks) {
        rows.push_back({Q(c.Name), Q(c.Value), Q(c.Limit), c.Holds ? QStringLiteral("met") : QStringLiteral("not met"),
                        Q(c.Margin)});
      }
      flow.Table({{QStringLiteral("Criterion"), QStringLiteral("Value"), QStringLiteral("Required"),
                   QStringLiteral("Result"), QStringLiteral("Margin")}},
                 rows, {30.0, 30.0, 30.0, 22.0, 22.0}, 8.5);
      flow.Gap(1);
    }
    QString verdict = Q(entry.Verdict);
    if (!entry.Governing.empty()) verdict += QStringLiteral("; governing criterion: ") + Q(entry.Governing);
    flow.Paragraph(verdict, Font(9.5, true), entry.Complies ? kPass : kFail);
    flow.Gap(3);
  }
}

// The sign-off block: designed, checked and approved, each with its name and
// room for a signature and a date.
void SignOff(PageFlow& flow, const DesignReport& report) {
  flow.Heading(QStringLiteral("Sign-off"), 12, 4.0, 30.0);
  std::vector<PageFlow::Row> rows;
  for (const SignOffLine& line : report.SignOff) rows.push_back({Q(line.Role), Q(line.Name), QString(), QString()});
  flow.Table({{QString(), QStringLiteral("Name"), QStringLiteral("Signature"), QStringLiteral("Date")}}, rows,
             {28.0, 66.0, 50.0, 30.0}, 9.0, 11.0);
  if (!report.Revisions.empty()) {
    flow.Heading(QStringLiteral("Revisions"), 12, 4.0, 20.0);
    std::vector<PageFlow::Row> revisions;
    for (const RevisionEntry& r : report.Revisions) {
      revisions.push_back({Q(r.Revision), Q(r.Date), Q(r.Description), Q(r.By)});
    }
    flow.Table({{QStringLiteral("Revision"), QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("By")}},
               revisions, {20.0, 28.0, 86.0, 40.0}, 8.5);
  }
}

// Paints the document; the number of pages it took (0 when painting could
// not start or finish). `totalPages` goes into every footer.
int Paint(QPdfWriter& pdf, const DesignReport& report, int totalPages, std::vector<PdfBookmark>* bookmarks) {
  QPainter painter;
  if (!painter.begin(&pdf)) return 0;
  painter.setRenderHint(QPainter::Antialiasing, true);
  PageFlow flow(pdf, painter, Q(report.Footer), totalPages);
  flow.Bookmark(Q(report.Title), 0);
  flow.Paragraph(Q(report.Title), Font(20, true));
  flow.Gap(2);
  flow.Facts(report.TitleBlock, 40.0);
  flow.Gap(2);
  SignOff(flow, report);
  flow.Gap(2);
  ChosenDesigns(flow, report);
  // Each section goes on below what is there when its heading and first
  // block fit: no page is left mostly empty before it.
  for (const DesignSection& section : report.Sections) {
    if (!section.NotCalculated.empty()) {
      NotCalculatedSection(flow, section);
      continue;
    }
    Section(flow, section);
  }
  flow.Finish();
  if (bookmarks) *bookmarks = flow.Bookmarks();
  const int pages = flow.Pages();
  return painter.end() ? pages : 0;
}

// The document painted into bytes.
std::optional<QByteArray> PaintedPdf(const DesignReport& report, int totalPages, int& pages,
                                     std::vector<PdfBookmark>* bookmarks) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDpi);
    pdf.setCreator(QStringLiteral("Wayglow"));
    pdf.setTitle(Q(report.Properties.Title));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(18, kTopMarginMm, 18, 12), QPageLayout::Millimeter));
    pages = Paint(pdf, report, totalPages, bookmarks);
    if (pages == 0) return std::nullopt;
  }
  buffer.close();
  return bytes;
}

}  // namespace

std::optional<QByteArray> DesignReportPdf(const DesignReport& report) {
  // The first painting counts the pages; the second prints "Page N of M".
  int pages = 0;
  if (!PaintedPdf(report, 0, pages, nullptr)) return std::nullopt;
  std::vector<PdfBookmark> bookmarks;
  int painted = 0;
  const std::optional<QByteArray> bytes = PaintedPdf(report, pages, painted, &bookmarks);
  if (!bytes) return std::nullopt;
  const PdfProperties properties{report.Properties.Title, report.Properties.Author, report.Properties.Subject,
                                 report.Properties.Keywords, "Wayglow"};
  const std::optional<std::string> finished = AddPdfPropertiesAndOutline(bytes->toStdString(), properties, bookmarks);
  if (!finished) return bytes;
  return QByteArray::fromStdString(*finished);
}

std::string WriteDesignReportPdf(const std::string& path, const DesignReport& report) {
  const std::string prefix = "Cannot write the design report to '" + path + "': ";
  const std::optional<QByteArray> pdf = DesignReportPdf(report);
  if (!pdf) return prefix + "the document could not be drawn";
  const WriteResult written = WriteOutputFile(path, pdf->toStdString());
  return written ? std::string() : prefix + written.reason;
}

}  // namespace wayglow
