#pragma once
// Text boxes with a typing limit. A QLineEdit cuts every text to its maximum
// length, whether typed or set by the program; the limit is meant for typing
// only, so a value the program shows (a remembered flux of 100000 shown as
// " 100000", a full job name after its leading blank) must never lose a
// character on its way into the box.
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <string>

namespace wayglow {

// Sets the number of characters the box takes from the keyboard (0: no limit).
inline void SetTypingLimit(QLineEdit* box, int limit) {
  box->setProperty("typingLimit", limit);
  if (limit > 0) box->setMaxLength(limit);
}

// Shows `text` whole: the limit is widened to the text when it is longer.
inline void ShowBoxText(QLineEdit* box, const QString& text) {
  const int limit = box->property("typingLimit").toInt();
  if (limit > 0) box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
  box->setText(text);
}

inline void ShowBoxText(QLineEdit* box, const std::string& text) { ShowBoxText(box, QString::fromStdString(text)); }

}  // namespace wayglow
