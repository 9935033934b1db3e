#pragma once
// The pictures windows: View > Luminaire Pictures... (polar curves and plan
// view of the current luminaire side by side) and the grid heat maps of a
// spacing table, opened from its report viewer. Each picture can be printed
// through the print dialog and saved as PNG, SVG or PDF.
#include <QDialog>
#include <functional>
#include <vector>

#include "pictures/luminaire_pictures.h"
#include "render/picture_output.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;
class PictureView;

class FrmPictures : public QDialog {
  Q_OBJECT

 public:
  FrmPictures(const AppState& state, Host& host, QWidget* parent);

  PictureView* Polar;
  PictureView* Plan;
  QComboBox* PlanePairs;  // front-back, along the road, other
  QDoubleSpinBox* PlaneC1;
  QDoubleSpinBox* PlaneC2;
  QCheckBox* Candela;
  QDoubleSpinBox* Height;
  QDoubleSpinBox* Upcast;
  QComboBox* Turn;  // the plan view's quarter turns
  QLabel* Value;    // the value under the mouse
  QPushButton* PrintButton;
  QPushButton* SavePolarButton;
  QPushButton* SavePlanButton;
  QPushButton* CloseButton;

  // The choices shown; each change redraws what it touches at once.
  LuminairePictureChoices Choices() const;

 private:
  void RedrawPolar();
  void RedrawPlan();
  void OnPlanePair(int index);

  const AppState& state_;
  Host& host_;
  QString itableName_;
};

class FrmGridPictures : public QDialog {
  Q_OBJECT

 public:
  // The compliant grids of the state's last spacing table.
  FrmGridPictures(const AppState& state, Host& host, QWidget* parent);

  QListWidget* Heights;  // the heights and widths with a compliant spacing
  QComboBox* Values;     // horizontal or vertical illuminance (pathways with Ev)
  PictureView* Map;
  QLabel* Value;
  QPushButton* PrintButton;
  QPushButton* SaveButton;
  QPushButton* CloseButton;

 private:
  void ShowChosen();

  const AppState& state_;
  const std::vector<CompliantGrid>& grids_;
  Host& host_;
};

// The print dialog, then the pictures on one page, one above the other.
void PrintPictureViews(QWidget* parent, Host& host, const std::vector<const PictureView*>& views);
// The pictures on a printer already set up (a printer or a PDF file); false
// when the printer could not be started.
bool PrintPicturesOn(QPrinter& printer, const std::vector<const PictureView*>& views);
// The save dialog for one picture (in the folder of the last save), then the file.
void SavePictureView(QWidget* parent, const AppState& state, Host& host, const PictureView& view,
                     const QString& suggestedName);
// Writes the picture to `path`; a failure is shown through the host. True when written.
bool SaveChosenPicture(Host& host, const PictureView& view, const QString& path);

// The window of View > Luminaire Pictures..., modal.
void RunLuminairePictures(const AppState& state, Host& host, QWidget* parent);
// The heat maps of the last spacing table's grids, modal.
void RunGridPictures(const AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
