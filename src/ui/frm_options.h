#pragma once
// The output options dialog: company name, left margin, printer font and size.
#include <QDialog>
#include <string>
#include <vector>

#include "reports/options_form.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace wayglow {

struct AppState;
class Host;

// How the options dialog was left.
enum class OptionsOutcome {
  Accepted,   // "&Ok": the new values are in `state` and saved
  Cancelled,  // "&Cancel", Escape or the window's close box: nothing changed
  Quit,       // "&Quit": the program is to end at once, without the shut-down steps
};

// Shows the dialog modally and reports how it was left; the caller ends the
// program on OptionsOutcome::Quit.
OptionsOutcome RunOptions(AppState& state, Host& host, QWidget* parent);

// Shows the dialog modally. Returns true when it was closed with Ok, false
// when it was cancelled. "&Quit" ends the process here at once (no shut-down
// steps, no return); a caller that must act on Quit itself uses RunOptions.
bool RunOptionsDialog(AppState& state, Host& host, QWidget* parent);

// The fonts the printer offers: the installed families and, when `typedName`
// is a configured alias of one of them ("Courier New" standing for a
// metric-compatible family), that name too.
std::vector<std::string> PrinterFontNames(const QString& typedName);

class FrmOptions : public QDialog {
  Q_OBJECT

 public:
  FrmOptions(AppState& state, Host& host, QWidget* parent);
  OptionsOutcome Outcome() const { return outcome_; }

  void OnOk();
  void OnCancel();
  void OnQuit();
  void OnFonts();
  void reject() override;  // Escape and the close box act as Cancel

  QLineEdit* TxtCompany;
  QLineEdit* TxtLeftMargin;
  QLineEdit* TxtFontName;
  QLineEdit* TxtFontSize;
  QPushButton* CmdFonts;
  QPushButton* CmdOk;
  QPushButton* CmdCancel;
  QPushButton* CmdQuit;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OptionsForm FormFromBoxes() const;
  void ShowForm(const OptionsForm& form);
  void FocusBox(OptionsField field);

  AppState& state_;
  Host& host_;
  OptionsOutcome outcome_ = OptionsOutcome::Cancelled;
};

}  // namespace wayglow
