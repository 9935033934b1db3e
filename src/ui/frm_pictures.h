#pragma once
// The pictures windows: View > Luminaire Pictures... (polar curves and plan
// view of the current luminaire side by side) and the grid heat maps of a
// spacing table, opened from its report viewer. Each picture can be printed
// through the print dialog and saved as PNG, SVG or PDF.
#include <QDialog>
#include <functional>
#include <string>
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
class QSplitter;

namespace wayglow {

struct AppState;
class Host;
class PictureView;

// Where a pictures window finds its help file and keeps its size and
// choices; either may be "" (no help, nothing remembered).
struct PictureWindowFiles {
  std::string HelpFile;
  std::string MemoryFile;
};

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
  QDoubleSpinBox* EdgeWidth;  // the reserve or path whose edges the plan shows; 0 none
  QComboBox* Turn;  // the plan view's quarter turns
  QSplitter* Pictures;
  QLabel* Value;    // the value under the mouse
  QPushButton* PrintButton;
  QPushButton* SavePolarButton;
  QPushButton* SavePlanButton;
  QPushButton* CloseButton;

  // The choices shown; each change redraws what it touches at once.
  LuminairePictureChoices Choices() const;

  // Closing keeps the size, the splitter and the choices for the next time.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RedrawPolar();
  void RedrawPlan();
  void OnPlanePair(int index);

  const AppState& state_;
  Host& host_;
  QString itableName_;
  PictureWindowFiles files_;
};

class FrmGridPictures : public QDialog {
  Q_OBJECT

 public:
  // The compliant grids of the state's last spacing table.
  FrmGridPictures(const AppState& state, Host& host, QWidget* parent);

  QListWidget* Heights;  // the heights and widths with a compliant spacing
  QSplitter* Split;      // the list beside the heat map
  QComboBox* Values;     // horizontal or vertical illuminance (pathways with Ev)
  PictureView* Map;
  QLabel* Value;
  QPushButton* PrintButton;
  QPushButton* SaveButton;
  QPushButton* CloseButton;

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowChosen();

  const AppState& state_;
  const std::vector<CompliantGrid>& grids_;
  Host& host_;
  PictureWindowFiles files_;
};

// The print dialog, then the pictures on one page, one above the other.
void PrintPictureViews(QWidget* parent, Host& host, const std::vector<const PictureView*>& views);
// The pictures on a printer already set up (a printer or a PDF file); false
// when the printer could not be started.
bool PrintPicturesOn(QPrinter& printer, const std::vector<const PictureView*>& views);
// The save dialog for one picture (in the folder of the last save; for a PNG
// image, its resolution, remembered in `memoryFile` when given), then the file.
void SavePictureView(QWidget* parent, const AppState& state, Host& host, const PictureView& view,
                     const QString& suggestedName, const std::string& memoryFile = "");
// Writes the picture to `path`; a failure is shown through the host. True when written.
bool SaveChosenPicture(Host& host, const PictureView& view, const QString& path, double pngDpi = kDefaultPngDpi);

// The window of View > Luminaire Pictures..., modal.
void RunLuminairePictures(const AppState& state, Host& host, QWidget* parent);
// The heat maps of the last spacing table's grids, modal.
void RunGridPictures(const AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
