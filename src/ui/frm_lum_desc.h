#pragma once
// The luminaire description dialog: description, lamp, stores code, flux,
// rating, maintenance factor (typed, or worked out with "MF"), upcast angle
// and light source of the luminaire of the I-table chosen, or of every
// I-table of a multi file batch.
#include <array>
#include <map>

#include "photometry/luminaire_form.h"
#include "ui/covering_dialog.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wayglow {

class FrmLumDesc : public CoveringDialog {
  Q_OBJECT
 public:
  // Opens the form (EditLuminaire's opening) and shows its values.
  FrmLumDesc(AppState& state, Host& host, QWidget* parent);

  // Accepted: "&Ok" passed; rejected: "<-- &Back".
  void OnOk();
  void OnBack();
  void OnMaintenanceFactor();

  // The text box of a field (nullptr for a field that is no text box).
  QLineEdit* Box(LumDescField field) const;

  QLabel *Label8, *Label9, *Label51, *Label52, *Label55;
  QLabel *Label53, *Label54, *Label56, *Label6, *Label2, *Label555, *Label7, *Label3, *Label4, *Label1, *Label5, *LabelPower, *LabelPowerNote;
  QLineEdit *Text11, *Text12, *Text13, *Text2, *Text3, *Text4, *TextPower;
  QRadioButton *Option11, *Option12;
  std::array<QRadioButton*, 8> Option1;  // the light sources, by code
  QPushButton* Command4;  // MF
  QPushButton* Command1;  // <-- &Back
  QPushButton* Command2;  // &Ok
  // Multi file mode with IES or EULUMDAT files: each file's own flux.
  QCheckBox* OwnFlux;
  QCheckBox* OwnLightSource;
  QLabel* FluxWarning;  // beside the flux: the conversion's doubts about it

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Escape does nothing: the dialog is left by its buttons

 private:
  void TakeTexts();   // the boxes' texts into the form
  void ShowTexts();   // the form's texts into the boxes
  void ShowChoices(); // options and notices

  AppState& state_;
  Host& host_;
  LuminaireForm form_;
  std::map<QLineEdit*, LumDescField> fields_;
  QButtonGroup* ipGroup_;
  QButtonGroup* sourceGroup_;
};

// EditLuminaire: shows FrmLumDesc modally; true when it was closed with
// "&Ok", false with "<-- &Back" (state.LuminaireBackPressed set).
bool EditLuminaire(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
