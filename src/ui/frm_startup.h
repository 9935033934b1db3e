/*
 * Declares the start-up welcome dialog. It keeps the application state and host by reference for
 * its two button handlers and exposes its check box and buttons through accessors.
 */
#pragma once
// The welcome dialog shown at start-up.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmStartup : public QDialog {
  Q_OBJECT
 public:
  FrmStartup(const AppState& state, Host& host, QWidget* parent);

  QCheckBox* Check1() const { return check1_; }
  QPushButton* Command1() const { return command1_; }  // "&Continue"
  QPushButton* Command2() const { return command2_; }  // "Brief Tour..."

 private:
  void Continue();
  void BriefTour();

  const AppState& state_;
  Host& host_;
  QLabel* label2_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
};

}  // namespace wayglow
