#pragma once
// Energy...: from the viewer of a spacing table, the energy at compliance of
// every height and width of the run (the energy report), with the operating
// profile it rests on, which the designer may change from here.
#include <QDialog>


class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmEnergy : public QDialog {
  Q_OBJECT

 public:
  FrmEnergy(AppState& state, Host& host, QWidget* parent);

  QLabel* Profile;  // the operating profile the figures rest on
  QPushButton* ProfileButton;
  QPlainTextEdit* Report;
  QPushButton* CloseButton;

  // The operating profile dialog; the figures again when it took a profile.
  void ChangeProfile();

 private:
  void ShowReport();

  AppState& state_;
  Host& host_;
};

// The window, modal, over the viewer.
void RunEnergy(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
