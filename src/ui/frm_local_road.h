#pragma once
// The calculation set-up dialog of both spacing tables (local roads and
// pathways): the luminaire in use, the job, the category or user LTPs, the
// arrangement, the offset and the ranges of heights and widths. Calculate
// runs the table with its progress shown in the dialog, which stays open for
// another calculation until Cancel.
#include <vector>

#include "design/setup_form.h"
#include "ui/covering_dialog.h"
#include "ui/qt_host.h"
#include "ui/routed_progress_host.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wayglow {

struct AppState;

enum class SetupOutcome {
  Closed,          // Cancel
  ProgramMustEnd,  // the calculation met an intensity the program cannot take
};

// Shows the set-up dialog for state.CalcMode modally over the page of the
// main window that owns `parent` and returns how it ended.
SetupOutcome RunFrmLocalRoad(AppState& state, Host& host, QWidget* parent);

class FrmLocalRoad : public CoveringDialog, public ProgressView {
  Q_OBJECT

 public:
  // The dialog's result when the program must end.
  static constexpr int kProgramMustEnd = 2;

  FrmLocalRoad(AppState& state, Host& host, QWidget* parent);

  void OnCalculate();
  void OnCancel();
  void reject() override;  // Escape acts as Cancel; refused while calculating
  bool Running() const { return running_; }

  // The widget that stands for a field of the form.
  QWidget* FieldWidget(SetupField field) const;

  // The luminaire summary, the mode heading and the notices.
  QLabel* Label36;  // I-table file name
  QLabel* Label37;  // flux, maintenance factor, upcast angle
  QLabel* Label32;  // description
  QLabel* Label30;  // lamp wattage and type
  QLabel* Label28;  // stores code
  QLabel* Label25;  // light source
  QLabel* Label5;   // mode heading
  QLabel* Label2;   // flux de-rating notice
  QLabel* Label15;  // offset hint
  QLabel* WidthCaption;

  QLineEdit* Text1;  // job name
  QComboBox* Combo2;  // lighting category
  QCheckBox* Check1;  // user defined LTPs
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QComboBox* Combo1;  // arrangement
  QLineEdit* Text6;   // offset
  QLineEdit* Text7;
  QLineEdit* Text8;
  QLineEdit* Text9;
  QLineEdit* Text10;
  QLineEdit* Text11;
  QLineEdit* Text12;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;

  QGroupBox* Frame1;
  QLabel* Label17;
  QLabel* Label18;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;  // Calculate
  QPushButton* Command2;  // Cancel

  // The frame that shows the calculation's progress.
  void ProgressBegin(const std::string& caption) override;
  void ProgressLabels(const std::string& label1, const std::string& label2) override;
  void ProgressValue(int percent) override;
  void ProgressEnd() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Binding {
    SetupField Field;
    QWidget* Widget;
  };
  void BuildControls();
  void ShowForm();
  void ShowUserLtpFields();
  void TakeTexts();
  void FocusField(SetupField field);
  SetupField FieldOf(const QWidget* widget) const;
  bool AcceptList(QComboBox* combo);
  SetupForm::ListLeftFor ListLeftFor(Qt::FocusReason reason) const;
  void SetInputsEnabled(bool enabled);

  AppState& state_;
  RoutedProgressHost host_;
  SetupForm form_;
  std::vector<Binding> bindings_;
  std::vector<QWidget*> userLtpCaptions_, epvCaptions_;
  bool running_ = false;
};

}  // namespace wayglow
