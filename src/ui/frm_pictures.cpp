#include "ui/frm_pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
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
#include "app/file_util.h"
#include "app/host.h"
#include "pictures/grid_picture.h"
#include "pictures/picture_text.h"
#include "ui/picture_view.h"
#include "ui/save_dialog_folder.h"

namespace wayglow {

namespace {

const char kMessageTitle[] = "Wayglow - Pictures";

QDoubleSpinBox* SpinBox(QWidget* parent, double low, double high, double step, int decimals, const QString& suffix) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(low, high);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // typed values take effect when complete
  return box;
}

QLabel* ValueLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setMinimumWidth(10);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// ------------------------------------------------------------ printing and saving

bool PrintPicturesOn(QPrinter& printer, const std::vector<const PictureView*>& views) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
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
  return painter.end();
}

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

bool SaveChosenPicture(Host& host, const PictureView& view, const QString& path) {
  const RenderResult result = view.Save(path);
  if (!result.ok()) host.ShowMessage(MsgIcon::Error, kMessageTitle, result.Message.toStdString());
  return result.ok();
}

void SavePictureView(QWidget* parent, const AppState& state, Host& host, const PictureView& view,
                     const QString& suggestedName) {
  const QString png = QObject::tr("PNG image (*.png)");
  const QString svg = QObject::tr("SVG drawing (*.svg)");
  const QString pdf = QObject::tr("PDF document (*.pdf)");
  QString filter = png;
  QString path = QFileDialog::getSaveFileName(parent, QObject::tr("Save Picture As"),
                                              SaveDialogSuggestion(state, suggestedName + ".png"),
                                              png + ";;" + svg + ";;" + pdf, &filter);
  if (path.isEmpty()) return;
  RememberSaveDialogChoice(state, path);
  // A name typed without an ending takes the one of the chosen file type.
  if (QFileInfo(path).suffix().isEmpty()) path += filter == svg ? ".svg" : filter == pdf ? ".pdf" : ".png";
  SaveChosenPicture(host, view, path);
}

// ------------------------------------------------------------ luminaire pictures

FrmPictures::FrmPictures(const AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      state_(state),
      host_(host),
      itableName_(QString::fromStdString(NameOf(state.ItablePath))) {
  setWindowTitle(tr("Luminaire Pictures - %1").arg(itableName_));
  setSizeGripEnabled(true);
  const LuminairePictureChoices initial = InitialPictureChoices(state);

  Polar = new PictureView(this);
  Polar->setObjectName("Polar");
  Polar->SetTitle(QString::fromStdString(PolarTitle(NameOf(state.ItablePath))));
  Plan = new PictureView(this);
  Plan->setObjectName("Plan");
  Plan->SetTitle(QString::fromStdString(PlanTitle(NameOf(state.ItablePath))));

  PlanePairs = new QComboBox(this);
  PlanePairs->addItems({tr("C 0 / 180 (front-back)"), tr("C 90 / 270 (along the road)"), tr("Other planes")});
  PlaneC1 = SpinBox(this, 0.0, 359.5, 5.0, 1, QStringLiteral("\u00b0"));
  PlaneC2 = SpinBox(this, 0.0, 359.5, 5.0, 1, QStringLiteral("\u00b0"));
  PlaneC1->setValue(initial.Planes[0]);
  PlaneC2->setValue(initial.Planes[1]);
  Candela = new QCheckBox(tr("cd for the luminaire's flux"), this);
  Height = SpinBox(this, state.MinMountingHeight, kMaxPlanHeight, 0.5, 1, tr(" m"));
  Height->setValue(initial.Height);
  Upcast = SpinBox(this, 0.0, kMaxUpcast, 1.0, 1, QStringLiteral("\u00b0"));
  Upcast->setValue(initial.Upcast);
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
  planControls->addWidget(new QLabel(tr("Mounting height:"), this));
  planControls->addWidget(Height);
  planControls->addWidget(new QLabel(tr("Upcast:"), this));
  planControls->addWidget(Upcast);
  planControls->addWidget(Turn);
  planControls->addStretch();

  auto* pictures = new QSplitter(Qt::Horizontal, this);
  pictures->addWidget(Polar);
  pictures->addWidget(Plan);
  pictures->setChildrenCollapsible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Value, 1);
  buttons->addWidget(PrintButton);
  buttons->addWidget(SavePolarButton);
  buttons->addWidget(SavePlanButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(polarControls);
  layout->addLayout(planControls);
  layout->addWidget(pictures, 1);
  layout->addLayout(buttons);

  connect(PlanePairs, &QComboBox::currentIndexChanged, this, &FrmPictures::OnPlanePair);
  for (QDoubleSpinBox* box : {PlaneC1, PlaneC2}) {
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
  connect(Turn, &QComboBox::currentIndexChanged, this, [this](int index) { Plan->SetRotation(90 * index); });
  for (PictureView* view : {Polar, Plan}) connect(view, &PictureView::ValueChanged, Value, &QLabel::setText);
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintPictureViews(this, host_, {Polar, Plan}); });
  const QString stem = QFileInfo(itableName_).completeBaseName();
  connect(SavePolarButton, &QPushButton::clicked, this,
          [this, stem] { SavePictureView(this, state_, host_, *Polar, stem + "-polar"); });
  connect(SavePlanButton, &QPushButton::clicked, this,
          [this, stem] { SavePictureView(this, state_, host_, *Plan, stem + "-plan"); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  RedrawPolar();
  RedrawPlan();
  if (parent) {
    const QRect frame = parent->window()->geometry();
    setGeometry(frame.adjusted(12, 24, -12, -12));
  } else {
    resize(960, 560);
  }
}

LuminairePictureChoices FrmPictures::Choices() const {
  LuminairePictureChoices c;
  c.Planes = {static_cast<float>(PlaneC1->value()), static_cast<float>(PlaneC2->value())};
  c.Candela = Candela->isChecked();
  c.Height = static_cast<float>(Height->value());
  c.Upcast = static_cast<float>(Upcast->value());
  return c;
}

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

void FrmPictures::RedrawPolar() {
  Polar->ShowPolar(MakeLuminairePolar(state_, Choices()));
  SavePolarButton->setEnabled(Polar->HasPicture());
  PrintButton->setEnabled(Polar->HasPicture() || Plan->HasPicture());
}

void FrmPictures::RedrawPlan() {
  Plan->ShowPlan(MakeLuminairePlan(state_, Choices()));
  SavePlanButton->setEnabled(Plan->HasPicture());
  PrintButton->setEnabled(Polar->HasPicture() || Plan->HasPicture());
}

void RunLuminairePictures(const AppState& state, Host& host, QWidget* parent) {
  FrmPictures window(state, host, parent);
  window.exec();
}

// ------------------------------------------------------------ grid heat maps

namespace {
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
      host_(host) {
  setWindowTitle(tr("Spacing Table Pictures"));
  setSizeGripEnabled(true);
  Heights = new QListWidget(this);
  bool severalItables = false;
  for (const CompliantGrid& grid : grids_) severalItables |= grid.ItablePath != grids_.front().ItablePath;
  for (const CompliantGrid& grid : grids_) Heights->addItem(GridEntry(grid, severalItables));
  Heights->setMinimumWidth(120);
  Values = new QComboBox(this);
  Values->addItems({tr("Horizontal illuminance"), tr("Vertical illuminance")});
  Map = new PictureView(this);
  Map->setObjectName("Map");
  Value = ValueLabel(this);
  PrintButton = new QPushButton(tr("&Print..."), this);
  SaveButton = new QPushButton(tr("&Save As..."), this);
  CloseButton = new QPushButton(tr("&Close"), this);
  for (QPushButton* b : {PrintButton, SaveButton, CloseButton}) b->setAutoDefault(false);
  CloseButton->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Compliant spacings:"), this));
  left->addWidget(Heights, 1);
  left->addWidget(Values);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(Map, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Value, 1);
  buttons->addWidget(PrintButton);
  buttons->addWidget(SaveButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

  connect(Heights, &QListWidget::currentRowChanged, this, &FrmGridPictures::ShowChosen);
  connect(Values, &QComboBox::currentIndexChanged, this, &FrmGridPictures::ShowChosen);
  connect(Map, &PictureView::ValueChanged, Value, &QLabel::setText);
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintPictureViews(this, host_, {Map}); });
  connect(SaveButton, &QPushButton::clicked, this, [this] {
    const CompliantGrid& grid = grids_[static_cast<size_t>(Heights->currentRow())];
    SavePictureView(this, state_, host_, *Map,
                    QStringLiteral("grid-H%1-W%2").arg(QString::number(grid.Height, 'f', 1),
                                                       QString::number(grid.Width, 'f', 1)));
  });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  if (!grids_.empty()) Heights->setCurrentRow(0);
  ShowChosen();
  if (parent) {
    const QRect frame = parent->window()->geometry();
    setGeometry(frame.adjusted(24, 36, -24, -24));
  } else {
    resize(860, 640);
  }
}

void FrmGridPictures::ShowChosen() {
  const int row = Heights->currentRow();
  if (row < 0 || row >= static_cast<int>(grids_.size())) {
    Map->Clear();
  } else {
    const CompliantGrid& grid = grids_[static_cast<size_t>(row)];
    Values->setEnabled(grid.Vertical.has_value());
    const GridPicture picture = MakeGridPicture(grid, grid.Vertical && Values->currentIndex() == 1);
    Map->SetTitle(QString::fromStdString(GridTitle(picture)));
    Map->ShowGrid(picture);
  }
  PrintButton->setEnabled(Map->HasPicture());
  SaveButton->setEnabled(Map->HasPicture());
}

void RunGridPictures(const AppState& state, Host& host, QWidget* parent) {
  FrmGridPictures window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
