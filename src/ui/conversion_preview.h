#pragma once
// The picture beside the conversion's facts: the light of the I-table as it
// would be written, in plan, with the road on the luminaire's front side.
#include <QWidget>
#include <optional>

#include "exchange/itable_conversion.h"

namespace wayglow {

class ConversionPreview : public QWidget {
  Q_OBJECT
 public:
  explicit ConversionPreview(QWidget* parent);
  // The table to show; std::nullopt when the conversion is refused.
  void SetTable(const std::optional<ItableConversion>& table);
  QSize sizeHint() const override { return QSize(360, 360); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ItableConversion> table_;
};

}  // namespace wayglow
