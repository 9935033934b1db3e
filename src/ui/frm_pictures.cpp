/*
 * Shows two kinds of picture dialog and holds the printing and saving they share. FrmPictures
 * draws a luminaire's polar curves and a plan view side by side in a splitter; its controls feed
 * Choices, and each change redraws only the picture it affects. FrmGridPictures lists the
 * compliant spacing grids from the state and draws the chosen one as a heat map of horizontal
 * illuminance, or of vertical illuminance where the grid has it. Both dialogs restore their
 * geometry, splitter and some control values from window memory when built, and write them back in
 * done.
 */
#include "ui/frm_pictures.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "design/categories.h"
#include "pictures/grid_picture.h"
#include "pictures/picture_text.h"
#include "reports/help_documents.h"
#include "ui/picture_view.h"
#include "ui/remembered_window.h"
#include "ui/save_dialog_folder.h"

namespace wayglow {

namespace {

const char kMessageTitle[] = "Wayglow - Pictures";

// With keyboard tracking off, valueChanged fires on Enter or when focus leaves, not on each
// keystroke. Every valueChanged redraws a picture, so typing "12" does not first draw at 1.
QDoubleSpinBox* SpinBox(QWidget* parent, double low, double high, double step, int decimals, const QString& suffix) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(low, high);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // typed values take effect when complete
  return box;
}

// The value under the mouse, on a line of its own so that it is never cut.
QLabel* ValueLabel(QWidget* parent) {
  // A minimum width of 10 lets the label shrink below its text, so a long value never widens the
  // window. The one-line minimum height keeps the row from collapsing while the label is empty.
  auto* label = new QLabel(parent);
  label->setObjectName("Value");
  label->setMinimumWidth(10);
  label->setMinimumHeight(label->fontMetrics().height());
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Keys of the window memory.
constexpr const char* kPngDpiKey = "Pictures.PngDpi";

// With no help file configured, F1 does nothing.
void ShowHelpTopic(Host& host, const std::string& helpFile, int topic) {
  if (!helpFile.empty()) host.ShowHelp(helpFile, topic);
}

}  // namespace

// ------------------------------------------------------------ printing and saving

bool PrintPicturesOn(QPrinter& printer, const std::vector<const PictureView*>& views) {
  // Splits the page height into equal shares, one per view from the top, and scales each picture
  // by the smaller of the width and share ratios, centred across the page. For example, a 4000 by
  // 6000 pixel page with two views gives shares of 3000, and a 200 by 100 mm picture scales by
  // min(20, 30) = 20 to 4000 by 2000. The max with 1 keeps an empty list from dividing by zero.
  QPainter painter;
  // Returns false when the printer or output file cannot be opened for painting.
  if (!painter.begin(&printer)) return false;
  // The page is moved to start at 0,0, since the painter's origin is already at the top-left of
  // the printable area.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
  const double share = page.height() / static_cast<double>(std::max<size_t>(1, views.size()));
  double top = page.top();
  for (const PictureView* view : views) {
    // Each picture keeps its own proportions within its share of the page.
    const QSizeF mm = view->PageMm();
    const double scale = std::min(page.width() / mm.width(), share / mm.height());
    const QSizeF size(mm.width() * scale, mm.height() * scale);
    view->PaintTo(painter, QRectF(QPointF(page.left() + (page.width() - size.width()) / 2.0, top), size));
    top += share;
  }
  // end reports whether the job was finished.
  return painter.end();
}

// A cancelled print dialog returns quietly. A failure names the output file when printing to a
// file, and otherwise the printer.
void PrintPictureViews(QWidget* parent, Host& host, const std::vector<const PictureView*>& views) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintPicturesOn(printer, views)) {
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    host.ShowMessage(MsgIcon::Error, kMessageTitle, "The pictures could not be printed on " + where.toStdString() + ".");
  }
}

// Shows the renderer's own message on failure and returns whether the save worked.
bool SaveChosenPicture(Host& host, const PictureView& view, const QString& path, double pngDpi) {
  const RenderResult result = view.Save(path, pngDpi);
  if (!result.ok()) host.ShowMessage(MsgIcon::Error, kMessageTitle, result.Message.toStdString());
  return result.ok();
}

void SavePictureView(QWidget* parent, const AppState& state, Host& host, const PictureView& view,
                     const QString& suggestedName, const std::string& memoryFile) {
  // The filter names are compared against the one chosen in the dialog to decide the ending, so
  // they must stay identical to the strings in the filter list.
  const QString png = QObject::tr("PNG image (*.png)");
  const QString svg = QObject::tr("SVG drawing (*.svg)");
  const QString pdf = QObject::tr("PDF document (*.pdf)");
  QString filter = png;
  QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Save Picture As"),
                                              SaveDialogSuggestion(state, suggestedName + ".png"),
                                              png + ";;" + svg + ";;" + pdf, &filter);
  if (path.isEmpty()) return;
  // The folder is remembered as soon as a name is chosen, before the ending is added or the
  // resolution asked for.
  RememberSaveDialogChoice(state, path);
  // A name typed without an ending takes the one of the chosen file type.
  if (QFileInfo(path).suffix().isEmpty()) path += filter == svg ? ".svg" : filter == pdf ? ".pdf" : ".png";
  // The resolution is asked for only when the final ending is png, in any letter case; every other
  // format passes the default along.
  int dpi = static_cast<int>(kDefaultPngDpi);
  if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
    if (!memoryFile.empty()) {
      const WindowMemory memory = ReadWindowMemory(memoryFile);
      if (const auto kept = memory.find(kPngDpiKey); kept != memory.end()) {
        // Text that is not a number reads as 0, which the clamp raises to kMinPngDpi.
        dpi = std::clamp(QString::fromStdString(kept->second).toInt(), kMinPngDpi, kMaxPngDpi);
      }
    }
    bool ok = false;
    // Steps of 50 dots per inch within the allowed range. Cancelling here returns without saving
    // and without remembering a value.
    dpi = QInputDialog::getInt(parent, QObject::tr("PNG Image Resolution"),
                               QObject::tr("Resolution of the image, dots per inch (%1 to %2):")
                                   .arg(kMinPngDpi)
                                   .arg(kMaxPngDpi),
                               dpi, kMinPngDpi, kMaxPngDpi, 50, &ok);
    if (!ok) return;
    // The value is remembered once the prompt is accepted, before the save is tried.
    if (!memoryFile.empty()) RememberInWindowMemory(memoryFile, {{kPngDpiKey, std::to_string(dpi)}});
  }
  SaveChosenPicture(host, view, path, dpi);
}

// ------------------------------------------------------------ luminaire pictures

FrmPictures::FrmPictures(const AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      state_(state),
      host_(host),
      itableName_(QString::fromStdString(NameOf(state.ItablePath))),
      files_{state.HelpFilePath, state.Files.WindowsFile} {
  setObjectName("FrmPictures");
  setWindowTitle(tr("Luminaire Pictures - %1").arg(itableName_));
  setSizeGripEnabled(true);
  const LuminairePictureChoices initial = InitialPictureChoices(state);
  // With no memory file, an empty memory is used, and every restore below falls back to the
  // initial choices.
  const WindowMemory memory = files_.MemoryFile.empty() ? WindowMemory{} : ReadWindowMemory(files_.MemoryFile);

  // The pictures name the luminaire; the I-table's file goes under the title.
  const std::string luminaire = LuminaireName(state.Luminaire.Description, state.ItablePath);
  Polar = new PictureView(this);
  Polar->setObjectName("Polar");
  Polar->SetTitle(QString::fromStdString(PolarTitle(luminaire)), itableName_);
  Plan = new PictureView(this);
  Plan->setObjectName("Plan");
  Plan->SetTitle(QString::fromStdString(PlanTitle(luminaire)), itableName_);

  PlanePairs = new QComboBox(this);
  PlanePairs->addItems({tr("C 0 / 180 (front-back)"), tr("C 90 / 270 (along the road)"), tr("Other planes")});
  PlaneC1 = SpinBox(this, 0.0, 359.5, 5.0, 1, QStringLiteral("\u00b0"));
  PlaneC2 = SpinBox(this, 0.0, 359.5, 5.0, 1, QStringLiteral("\u00b0"));
  // Remembered planes replace the initial pair only when they parse; a bad entry is ignored along
  // with its message.
  std::array<float, 2> planes = initial.Planes;
  if (const auto kept = memory.find("Pictures.Planes"); kept != memory.end()) {
    std::string ignored;
    std::array<float, 2> remembered{};
    if (ParsePlanePair(kept->second, remembered, ignored)) planes = remembered;
  }
  PlaneC1->setValue(planes[0]);
  PlaneC2->setValue(planes[1]);
  // The pair combo shows the named pair that matches both planes exactly, otherwise Other planes.
  // It is set before any signal is connected, so nothing is drawn yet.
  PlanePairs->setCurrentIndex(planes == kFrontBackPlanes ? 0 : planes == kAlongRoadPlanes ? 1 : 2);
  Candela = new QCheckBox(tr("cd for the luminaire"), this);
  Candela->setToolTip(tr("Candela for the luminaire's flux, maintenance factor and de-rating, "
                         "instead of cd per 1000 lamp lumens"));
  // count is tested first so that at is reached only for a key that is present.
  Candela->setChecked(memory.count("Pictures.Candela") && memory.at("Pictures.Candela") == "1");
  // The lower bound is the state's minimum mounting height, and the spin box raises any lower
  // initial height to it.
  Height = SpinBox(this, state.MinMountingHeight, kMaxPlanHeight, 0.5, 1, tr(" m"));
  Height->setValue(initial.Height);
  Upcast = SpinBox(this, 0.0, kMaxUpcast, 1.0, 1, QStringLiteral("\u00b0"));
  Upcast->setValue(initial.Upcast);
  EdgeWidth = SpinBox(this, 0.0, kMaxEdgeWidth, 1.0, 1, tr(" m"));
  // At 0, its minimum, the box shows "none" instead of a number.
  EdgeWidth->setSpecialValueText(tr("none"));
  EdgeWidth->setToolTip(state.CalcMode == kCalcModePathways
                            ? tr("The path width whose edges the plan view shows (the set-up's offset)")
                            : tr("The road reserve whose boundaries the plan view shows (the set-up's offset)"));
  EdgeWidth->setValue(initial.Width);
  Turn = new QComboBox(this);
  Turn->addItems({tr("Road side right"), tr("Road side up"), tr("Road side left"), tr("Road side down")});
  Value = ValueLabel(this);
  PrintButton = new QPushButton(tr("&Print..."), this);
  SavePolarButton = new QPushButton(tr("Save &Curves As..."), this);
  SavePlanButton = new QPushButton(tr("Save P&lan As..."), this);
  CloseButton = new QPushButton(tr("&Close"), this);
  for (QPushButton* b : {PrintButton, SavePolarButton, SavePlanButton, CloseButton}) b->setAutoDefault(false);
  CloseButton->setDefault(true);

  auto* polarControls = new QHBoxLayout;
  polarControls->addWidget(new QLabel(tr("Planes:"), this));
  polarControls->addWidget(PlanePairs);
  polarControls->addWidget(PlaneC1);
  polarControls->addWidget(PlaneC2);
  polarControls->addWidget(Candela);
  polarControls->addStretch();
  auto* planControls = new QHBoxLayout;
  planControls->addWidget(new QLabel(tr("Height:"), this));
  planControls->addWidget(Height);
  planControls->addWidget(new QLabel(tr("Upcast:"), this));
  planControls->addWidget(Upcast);
  planControls->addWidget(new QLabel(state.CalcMode == kCalcModePathways ? tr("Path:") : tr("Reserve:"), this));
  planControls->addWidget(EdgeWidth);
  planControls->addWidget(Turn);
  planControls->addStretch();

  Pictures = new QSplitter(Qt::Horizontal, this);
  Pictures->setObjectName("Pictures");
  Pictures->addWidget(Polar);
  Pictures->addWidget(Plan);
  Pictures->setChildrenCollapsible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(PrintButton);
  buttons->addWidget(SavePolarButton);
  buttons->addWidget(SavePlanButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(polarControls);
  layout->addLayout(planControls);
  layout->addWidget(Pictures, 1);
  layout->addWidget(Value);
  layout->addLayout(buttons);

  connect(PlanePairs, &QComboBox::currentIndexChanged, this, &FrmPictures::OnPlanePair);
  for (QDoubleSpinBox* box : {PlaneC1, PlaneC2}) {
    // Editing a plane selects whichever pair now matches, or Other planes. The blocker keeps that
    // change from reaching OnPlanePair, which would write a named pair back over the typed value.
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
      const LuminairePictureChoices c = Choices();
      const QSignalBlocker blocker(PlanePairs);
      PlanePairs->setCurrentIndex(c.Planes == kFrontBackPlanes ? 0 : c.Planes == kAlongRoadPlanes ? 1 : 2);
      RedrawPolar();
    });
  }
  connect(Candela, &QCheckBox::toggled, this, &FrmPictures::RedrawPolar);
  connect(Height, &QDoubleSpinBox::valueChanged, this, &FrmPictures::RedrawPlan);
  connect(Upcast, &QDoubleSpinBox::valueChanged, this, &FrmPictures::RedrawPlan);
  connect(EdgeWidth, &QDoubleSpinBox::valueChanged, this, &FrmPictures::RedrawPlan);
  // The index counts quarter turns: rows 0 to 3 give 0, 90, 180 and 270 degrees. Only the plan
  // view turns, and RedrawPlan is not called.
  connect(Turn, &QComboBox::currentIndexChanged, this, [this](int index) { Plan->SetRotation(90 * index); });
  for (PictureView* view : {Polar, Plan}) connect(view, &PictureView::ValueChanged, Value, &QLabel::setText);
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintPictureViews(this, host_, {Polar, Plan}); });
  // completeBaseName drops only the last ending, so "a.b.ies" gives the stem "a.b" for both save
  // names.
  const QString stem = QFileInfo(itableName_).completeBaseName();
  connect(SavePolarButton, &QPushButton::clicked, this,
          [this, stem] { SavePictureView(this, state_, host_, *Polar, stem + "-polar", files_.MemoryFile); });
  connect(SavePlanButton, &QPushButton::clicked, this,
          [this, stem] { SavePictureView(this, state_, host_, *Plan, stem + "-plan", files_.MemoryFile); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  // Both pictures are drawn once, after all connections are made.
  RedrawPolar();
  RedrawPlan();
  // The remembered turn is applied after the connections, so its change signal rotates the drawn
  // plan. A remembered 0 sends no signal, since the combo already shows row 0.
  if (const auto kept = memory.find("Pictures.Turn"); kept != memory.end()) {
    Turn->setCurrentIndex(std::clamp(QString::fromStdString(kept->second).toInt(), 0, 3));
  }
  // Without remembered geometry, the dialog covers its parent's window less a small margin, or
  // takes 960 by 560 when it has no parent.
  if (!RestoreWindowGeometry(*this, memory, "Pictures.Geometry")) {
    if (parent) {
      const QRect frame = parent->window()->geometry();
      setGeometry(frame.adjusted(12, 24, -12, -12));
    } else {
      resize(960, 560);
    }
  }
  // The splitter sizes are restored after the window geometry they depend on.
  RestoreSplitter(*Pictures, memory, "Pictures.Splitter");
}

// Close, Escape and the close box all end in done, so window memory is written whichever way the
// dialog is left. Height, upcast and width are not remembered and start from the state each time.
void FrmPictures::done(int result) {
  if (!files_.MemoryFile.empty()) {
    const LuminairePictureChoices c = Choices();
    RememberInWindowMemory(files_.MemoryFile,
                           {{"Pictures.Geometry", GeometryText(*this)},
                            {"Pictures.Splitter", SplitterText(*Pictures)},
                            {"Pictures.Planes", PictureNumber(c.Planes[0]) + "," + PictureNumber(c.Planes[1])},
                            {"Pictures.Candela", c.Candela ? "1" : "0"},
                            {"Pictures.Turn", std::to_string(Turn->currentIndex())}});
  }
  QDialog::done(result);
}

void FrmPictures::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(host_, files_.HelpFile, kHelpLuminairePicturesTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Reads every control afresh; the spin values are narrowed to float.
LuminairePictureChoices FrmPictures::Choices() const {
  LuminairePictureChoices c;
  c.Planes = {static_cast<float>(PlaneC1->value()), static_cast<float>(PlaneC2->value())};
  c.Candela = Candela->isChecked();
  c.Height = static_cast<float>(Height->value());
  c.Upcast = static_cast<float>(Upcast->value());
  c.Width = static_cast<float>(EdgeWidth->value());
  return c;
}

// Both boxes' signals are blocked while they are set, so their handler neither redraws twice nor
// resets the pair combo; a single RedrawPolar follows.
void FrmPictures::OnPlanePair(int index) {
  if (index > 1) return;  // other planes: the boxes keep what they hold
  const std::array<float, 2> planes = index == 0 ? kFrontBackPlanes : kAlongRoadPlanes;
  {
    const QSignalBlocker b1(PlaneC1), b2(PlaneC2);
    PlaneC1->setValue(planes[0]);
    PlaneC2->setValue(planes[1]);
  }
  RedrawPolar();
}

// Save Curves follows the polar view alone, while Print is on while either view holds a picture.
void FrmPictures::RedrawPolar() {
  Polar->ShowPolar(MakeLuminairePolar(state_, Choices()));
  SavePolarButton->setEnabled(Polar->HasPicture());
  PrintButton->setEnabled(Polar->HasPicture() || Plan->HasPicture());
}

// Recomputes the plan from the current choices; the turn is kept by the view, not passed here.
void FrmPictures::RedrawPlan() {
  Plan->ShowPlan(MakeLuminairePlan(state_, Choices()));
  SavePlanButton->setEnabled(Plan->HasPicture());
  PrintButton->setEnabled(Polar->HasPicture() || Plan->HasPicture());
}

// Modal; whatever happens in the dialog reaches the state only through window memory, which done
// writes.
void RunLuminairePictures(const AppState& state, Host& host, QWidget* parent) {
  FrmPictures window(state, host, parent);
  window.exec();
}

// ------------------------------------------------------------ grid heat maps

namespace {
// For example, a LocalRoads grid with height 10, width 7.5 and spacing 35 gives "H 10.0 m, reserve
// 7.5 m: spacing 35.0 m"; when withItable is set, the I-table's file name comes first.
QString GridEntry(const CompliantGrid& grid, bool withItable) {
  const bool local = grid.Mode == SpacingMode::LocalRoads;
  QString text = QObject::tr("H %1 m, %2 %3 m: spacing %4 m")
                     .arg(QString::number(grid.Height, 'f', 1))
                     .arg(local ? QObject::tr("reserve") : QObject::tr("path"))
                     .arg(QString::number(grid.Width, 'f', 1))
                     .arg(QString::number(grid.Spacing, 'f', 1));
  if (withItable) text = QString::fromStdString(NameOf(grid.ItablePath)) + ": " + text;
  return text;
}
}  // namespace

FrmGridPictures::FrmGridPictures(const AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      state_(state),
      grids_(state.LastSpacingGrids),
      host_(host),
      files_{state.HelpFilePath, state.Files.WindowsFile} {
  setObjectName("FrmGridPictures");
  setWindowTitle(tr("Spacing Table Pictures"));
  setSizeGripEnabled(true);
  const WindowMemory memory = files_.MemoryFile.empty() ? WindowMemory{} : ReadWindowMemory(files_.MemoryFile);
  Heights = new QListWidget(this);
  bool severalItables = false;
  // The file name is added to each entry only when the grids come from more than one I-table. An
  // empty grids_ leaves the flag false, since front is reached only inside the loop.
  for (const CompliantGrid& grid : grids_) severalItables |= grid.ItablePath != grids_.front().ItablePath;
  for (const CompliantGrid& grid : grids_) Heights->addItem(GridEntry(grid, severalItables));
  Heights->setMinimumWidth(120);
  Values = new QComboBox(this);
  Values->addItems({tr("Horizontal illuminance"), tr("Vertical illuminance")});
  // A remembered choice of vertical illuminance is restored here. ShowChosen disables the combo
  // for a grid without vertical values and draws that grid as horizontal, whatever the combo
  // shows.
  if (memory.count("GridPictures.Values") && memory.at("GridPictures.Values") == "1") Values->setCurrentIndex(1);
  Map = new PictureView(this);
  Map->setObjectName("Map");
  Value = ValueLabel(this);
  PrintButton = new QPushButton(tr("&Print..."), this);
  SaveButton = new QPushButton(tr("&Save As..."), this);
  CloseButton = new QPushButton(tr("&Close"), this);
  for (QPushButton* b : {PrintButton, SaveButton, CloseButton}) b->setAutoDefault(false);
  CloseButton->setDefault(true);

  auto* leftPane = new QWidget(this);
  auto* left = new QVBoxLayout(leftPane);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(new QLabel(tr("Compliant spacings:"), leftPane));
  left->addWidget(Heights, 1);
  left->addWidget(Values);
  Split = new QSplitter(Qt::Horizontal, this);
  Split->setObjectName("Split");
  Split->addWidget(leftPane);
  Split->addWidget(Map);
  Split->setStretchFactor(1, 3);
  Split->setChildrenCollapsible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(PrintButton);
  buttons->addWidget(SaveButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Split, 1);
  layout->addWidget(Value);
  layout->addLayout(buttons);

  // Both the list and the combo redraw through ShowChosen, which reads the current row itself
  // rather than using the value the signal passes.
  connect(Heights, &QListWidget::currentRowChanged, this, &FrmGridPictures::ShowChosen);
  connect(Values, &QComboBox::currentIndexChanged, this, &FrmGridPictures::ShowChosen);
  connect(Map, &PictureView::ValueChanged, Value, &QLabel::setText);
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintPictureViews(this, host_, {Map}); });
  connect(SaveButton, &QPushButton::clicked, this, [this] {
    // The file name comes from the chosen grid, for example "grid-H10.0-W7.5".
    const CompliantGrid& grid = grids_[static_cast<size_t>(Heights->currentRow())];
    SavePictureView(this, state_, host_, *Map,
                    QStringLiteral("grid-H%1-W%2").arg(QString::number(grid.Height, 'f', 1),
                                                       QString::number(grid.Width, 'f', 1)),
                    files_.MemoryFile);
  });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  // Setting row 0 fires currentRowChanged, which draws the first grid. The direct call after it
  // covers an empty list, where it clears the map and disables the buttons.
  if (!grids_.empty()) Heights->setCurrentRow(0);
  ShowChosen();
  if (!RestoreWindowGeometry(*this, memory, "GridPictures.Geometry")) {
    if (parent) {
      const QRect frame = parent->window()->geometry();
      setGeometry(frame.adjusted(24, 36, -24, -24));
    } else {
      resize(860, 640);
    }
  }
  RestoreSplitter(*Split, memory, "GridPictures.Splitter");
}

// Written on every way of closing; only the value choice is kept, not the chosen row.
void FrmGridPictures::done(int result) {
  if (!files_.MemoryFile.empty()) {
    RememberInWindowMemory(files_.MemoryFile, {{"GridPictures.Geometry", GeometryText(*this)},
                                               {"GridPictures.Splitter", SplitterText(*Split)},
                                               {"GridPictures.Values", std::to_string(Values->currentIndex())}});
  }
  QDialog::done(result);
}

void FrmGridPictures::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(host_, files_.HelpFile, kHelpGridPicturesTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// A row out of range, such as -1 for an empty list, clears the map. Otherwise the chosen grid is
// drawn with vertical values only when the grid has them and the combo asks for them. Print and
// Save are then enabled only while the map holds a picture.
void FrmGridPictures::ShowChosen() {
  const int row = Heights->currentRow();
  if (row < 0 || row >= static_cast<int>(grids_.size())) {
    Map->Clear();
  } else {
    const CompliantGrid& grid = grids_[static_cast<size_t>(row)];
    Values->setEnabled(grid.Vertical.has_value());
    const GridPicture picture = MakeGridPicture(grid, grid.Vertical && Values->currentIndex() == 1);
    Map->SetTitle(QString::fromStdString(GridTitle(picture)), QString::fromStdString(NameOf(grid.ItablePath)));
    Map->ShowGrid(picture);
  }
  PrintButton->setEnabled(Map->HasPicture());
  SaveButton->setEnabled(Map->HasPicture());
}

// Modal; the dialog only shows the grids already kept in the state.
void RunGridPictures(const AppState& state, Host& host, QWidget* parent) {
  FrmGridPictures window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
