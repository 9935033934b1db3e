#pragma once
// The maintenance factor dialog: the luminaire maintenance factor looked up
// from cleaning interval, pollution category and rating, times the lamp lumen
// maintenance factor typed, gives the maintenance factor handed back.
#include <QDialog>

#include "tools/maintenance_factor.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wayglow {

class FrmMaintFactor : public QDialog {
  Q_OBJECT
 public:
  FrmMaintFactor(AppState& state, Host& host, QWidget* parent);

  // Accepted: the MF went into the luminaire; rejected: Cancel.
  void OnAccept();
  void OnCancel();

  QGroupBox* Frame1;
  QLabel *Label2, *Label10, *Label3, *Label555, *Label1, *Label4;
  QComboBox *Combo1, *Combo2;
  QFrame* Frame22;
  QRadioButton *Option11, *Option12;
  QGroupBox* Frame3;
  QLabel* Label8;
  QLineEdit* Text1;
  QGroupBox* Frame4;
  QLabel *Label6, *Label7, *Label9;
  QPushButton* Command2;  // &Cancel
  QPushButton* Command1;  // &Accept

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowForm();

  MaintenanceFactorForm form_;
};

}  // namespace wayglow
