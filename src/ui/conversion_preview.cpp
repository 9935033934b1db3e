#include "ui/conversion_preview.h"

#include <QPainter>

namespace wayglow {

ConversionPreview::ConversionPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("ConversionPreview");
  setMinimumSize(300, 300);
}

void ConversionPreview::SetTable(const std::optional<ItableConversion>& table) {
  table_ = table;
  update();
}

// STUB: the plan view of the pictures (pictures/ and render/) is drawn here once
// it is on main; until then the area says where the road lies.
void ConversionPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().text().color());
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QString text = table_ ? tr("Plan view not available yet.\nThe road lies on the luminaire's front side "
                                   "(the street side chosen).")
                              : tr("No I-table: the conversion is refused.");
  painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace wayglow
