#pragma once
// The I-table selection dialog: the I-table's name typed, picked from the
// I-tables used before or found with Browse; "&Next -->" leads on to the
// luminaire description.
#include <optional>

#include "photometry/itable_selection.h"
#include "ui/covering_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace wayglow {

class FrmGetFile : public CoveringDialog {
  Q_OBJECT
 public:
  // With `given`, the combo starts with that file and Next is pressed as
  // soon as the dialog shows: the luminaire description follows.
  FrmGetFile(AppState& state, Host& host, QWidget* parent, const std::optional<std::string>& given = std::nullopt);

  // Accepted: an I-table and its luminaire were accepted; rejected: Cancel.
  void OnBrowse();
  void OnNext();
  void OnCancel();

  QLabel* Label1;
  QComboBox* Combo1;
  QPushButton* Command1;  // B&rowse...
  QPushButton* Command2;  // &Next -->
  QPushButton* Command3;  // &Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;  // Escape acts as Cancel

 private:
  void ShowForm();
  // The platform's open-file dialog; std::nullopt when it was cancelled.
  std::optional<std::string> ChooseFile();

  AppState& state_;
  Host& host_;
  ItableSelectionForm form_;
};

}  // namespace wayglow
