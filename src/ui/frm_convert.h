#pragma once
// The conversion of a photometric file (IES, EULUMDAT) into an I-table: the
// file's facts, the street side proposed with a plan view of the light and the
// road, quarter turns, the I-table file to write, Convert and Cancel. The
// logic is the core's ConversionForm; this window shows it.
#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "exchange/conversion_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace wayglow {

class PictureView;

class FrmConvert : public QDialog {
  Q_OBJECT
 public:
  // Reads `sourcePath` before the window is shown; IsOpen() is false (the
  // message already shown) when the file was refused.
  FrmConvert(AppState& state, Host& host, const std::string& sourcePath, QWidget* parent);
  bool IsOpen() const { return open_; }
  const ConversionForm& Form() const { return form_; }

  QPlainTextEdit* Facts;
  QComboBox* LampSet;  // EULUMDAT with two sets or more: which set, or all
  QLabel* LampSetLabel;
  std::array<QRadioButton*, 4> Turns;  // as proposed, turned 90, 180, 270
  PictureView* Preview;  // the plan view, the road on the front side
  QLineEdit* Target;
  QPushButton* BrowseButton;
  QPushButton* ConvertButton;
  QPushButton* CancelButton;

  // Closing keeps the window's size for the next conversion.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnTurn(int quarterTurns);
  void OnBrowse();
  void OnConvert();
  void ShowForm();

  ConversionForm form_;
  Host& host_;
  std::string helpFile_, memoryFile_;
  bool open_ = false;
};

// Shows the conversion of `sourcePath`; the path of the I-table written, or
// std::nullopt when the file was refused or the designer cancelled.
std::optional<std::string> RunConversion(AppState& state, Host& host, const std::string& sourcePath, QWidget* parent);

// File > Convert Photometric File...: the file chosen, converted and written,
// then a message naming the I-table written and the flux to enter, which
// offers to open it: the I-table to open, or std::nullopt.
std::optional<std::string> ConvertPhotometricFile(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
