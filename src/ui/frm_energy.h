#pragma once
// Energy...: from the viewer of a spacing table, the energy at compliance of
// every height and width of the run (the energy report), with the operating
// profile it rests on, which the designer may change here.
#include <QDialog>

#include "app/energy_form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmEnergy : public QDialog {
  Q_OBJECT

 public:
  FrmEnergy(AppState& state, Host& host, QWidget* parent);

  QLineEdit* Hours;      // hours a year at full power
  QLineEdit* Dimmed;     // dimmed periods, FRACTION:HOURS, ...
  QPushButton* ApplyButton;
  QPlainTextEdit* Report;
  QPushButton* CloseButton;

  // The profile fields taken; false (the reason shown) when they are refused.
  bool ApplyProfile();

 private:
  void ShowReport();

  AppState& state_;
  Host& host_;
  EnergyForm form_;
};

// The window, modal, over the viewer.
void RunEnergy(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
