#pragma once
// Operating Profile...: how the lighting runs over a year (hours at full
// power, dimmed periods), which the energy figures of the session and its
// design job rest on.
#include <QDialog>

#include "app/energy_form.h"

class QLineEdit;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmOperatingProfile : public QDialog {
  Q_OBJECT

 public:
  FrmOperatingProfile(AppState& state, Host& host, QWidget* parent);

  QLineEdit* Hours;   // hours a year at full power
  QLineEdit* Dimmed;  // dimmed periods, FRACTION:HOURS, ...
  QPushButton* OkButton;
  QPushButton* CancelButton;

  void accept() override;  // takes the profile, or says why not and stays open

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // F1

 private:
  AppState& state_;
  Host& host_;
  EnergyForm form_;
};

// The dialog, modal; true when a profile was taken.
bool RunOperatingProfile(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
