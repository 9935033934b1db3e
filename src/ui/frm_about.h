#pragma once
// The about box: version, build and application folder, with OK and a Help
// button that opens the help topic about the program while the box stays open.
#include <QDialog>

class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmAbout : public QDialog {
  Q_OBJECT
 public:
  FrmAbout(const AppState& state, Host& host, QWidget* parent);

  QPushButton* OkButton() const { return ok_; }
  QPushButton* HelpButton() const { return help_; }
  QString Text() const;

 private:
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
  QString text_;
};

}  // namespace wayglow
