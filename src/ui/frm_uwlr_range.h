#pragma once
// "Upward Waste Light Ratio - Range of Angles Selection": the first and last
// upcast angle of the report and the increment between them.
#include <QDialog>

#include "tools/uwlr.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmUwlrRange : public QDialog {
  Q_OBJECT

 public:
  FrmUwlrRange(AppState& state, Host& host, QWidget* parent);

  void OnOk();
  void OnCancel();
  void reject() override;  // Escape acts as Cancel

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Text1;  // first angle
  QLineEdit* Text2;  // last angle
  QLineEdit* Text3;  // increment
  QPushButton* Command1;  // Ok
  QPushButton* Command2;  // Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppState& state_;
  Host& host_;
};

}  // namespace wayglow
