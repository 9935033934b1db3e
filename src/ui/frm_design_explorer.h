#pragma once
// Spacing Table > Design Explorer...: the values of a design (mounting
// height, width, offset, upcast, arrangement, category or user LTPs,
// maintenance factor, initial lamp flux, spacing) as controls that take typed
// values, arrow keys and the mouse, and beside them, updated on every change
// without a Calculate button, the largest compliant spacing, the check at the
// chosen spacing with its margins, verdict, governing criterion and energy figures, the heat
// map of that grid and a chart of the largest spacing along the value last
// moved. The work runs on the explorer's runner; only the newest answer is
// shown. A value that breaks a rule of the set-up form shows that form's
// message under the controls, never a message box.
#include <QDialog>
#include <QSlider>
#include <memory>

#include "design/design_explorer.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace wayglow {

struct AppState;
class Host;
class PictureView;

// The spacing slider, with the largest compliant spacing marked on it.
class SpacingSlider : public QSlider {
  Q_OBJECT

 public:
  explicit SpacingSlider(QWidget* parent = nullptr);
  void SetMaximumMark(float metres);  // 0: none

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  float mark_ = 0;
};

// The chart of the largest spacing along one value.
class ExplorerChart : public QWidget {
  Q_OBJECT

 public:
  explicit ExplorerChart(QWidget* parent = nullptr);
  void Show(ExplorerSeries series, float current);
  const ExplorerSeries& Series() const { return series_; }
  QSize sizeHint() const override { return {320, 170}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ExplorerSeries series_;
  float current_ = 0;
};

class FrmDesignExplorer : public QDialog {
  Q_OBJECT

 public:
  // Starts from the set-up of `mode` (2 local roads, 3 pathways) as the
  // spacing table last used it, at its first height and width, or at
  // `height` and `width` when given.
  FrmDesignExplorer(AppState& state, Host& host, int16_t mode, QWidget* parent, float height = 0, float width = 0,
                    float spacing = 0);
  ~FrmDesignExplorer() override;

  QComboBox* Category;
  QCheckBox* UserLtpsOn;
  QDoubleSpinBox* UserEav;
  QDoubleSpinBox* UserEph;
  QDoubleSpinBox* UserUp;
  QDoubleSpinBox* UserEpv;
  QComboBox* Arrangement;
  QComboBox* OffsetKind;  // 1/4 reserve, 1/2 reserve, metres (local roads)
  QDoubleSpinBox* Offset;
  QDoubleSpinBox* Height;
  QDoubleSpinBox* Width;
  QDoubleSpinBox* Upcast;
  QDoubleSpinBox* MaintenanceFactor;
  QDoubleSpinBox* LampFlux;
  QDoubleSpinBox* Spacing;
  SpacingSlider* SpacingBar;
  QLabel* Problems;      // the forms' messages, inline
  QLabel* Maximum;       // the largest compliant spacing
  QLabel* Verdict;       // "Complies" / "Does not comply", with the governing criterion
  QLabel* Energy;        // luminaires per km and, with a known system power, D_P, D_E and kWh/km/yr
  QTableWidget* Criteria;
  PictureView* HeatMap;
  ExplorerChart* Chart;
  QPushButton* UseButton;
  QPushButton* CloseButton;

  ExplorerValues Values() const;
  // The number of the request last handed over and of the answer shown.
  uint64_t Asked() const { return asked_; }
  uint64_t Shown() const { return shown_; }

 private:
  void Changed(ExplorerControl control);
  void ShowPoint(uint64_t number, const ExplorerPoint& point);
  void ShowChart(uint64_t number, ExplorerSeries series);
  void UseThisDesign();

  AppState& state_;
  Host& host_;
  SpacingMode mode_;
  ExplorerControl chartFollows_ = ExplorerControl::Height;
  bool filling_ = false;
  uint64_t asked_ = 0, shown_ = 0;
  std::unique_ptr<ExplorerEngine> engine_;
  std::unique_ptr<ExplorerRunner> runner_;  // last: stopped before the rest goes
};

// Opens the explorer over the current I-table (a message when none is
// loaded, or in multi file mode).
void RunDesignExplorer(AppState& state, Host& host, QWidget* parent, int16_t mode);

}  // namespace wayglow
