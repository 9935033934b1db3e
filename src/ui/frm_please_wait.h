#pragma once
// The busy notice of a report that takes a while: a small window without a
// control box whose only content is its centred message. It shows itself when
// the report begins and goes when the report is written.
#include <QFrame>

#include "ui/qt_host.h"

class QLabel;

namespace wayglow {

class FrmPleaseWait : public QFrame, public ProgressView {
  Q_OBJECT

 public:
  // Inside `parent` (centred on it) when one is given, else a window of its own.
  explicit FrmPleaseWait(QWidget* parent);

  QLabel* Label1;

  void ProgressBegin(const std::string& caption) override;
  void ProgressLabels(const std::string&, const std::string&) override {}
  void ProgressValue(int) override {}
  void ProgressEnd() override;
};

}  // namespace wayglow
