/*
 * An interactive explorer for one I-table's design. Controls sit on the left and results on the
 * right. Each control change goes through Changed, which validates the values and marks the boxes
 * at fault. When every value passes, Changed submits a numbered request to ExplorerRunner. The
 * runner works out a point (maximum spacing, verdict, criteria, energy, heat map) and a chart
 * series away from the UI thread. The answers are queued back to ShowPoint and ShowChart, which
 * keep only the one matching asked_. The spacing box and SpacingSlider mirror each other under the
 * filling_ flag. "Use this design" writes the values into the state's set-up.
 */
#include "ui/frm_design_explorer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "base/host.h"
#include "base/validation.h"
#include "design/categories.h"
#include "design/setup_form.h"
#include "render/picture_paint.h"
#include "ui/picture_view.h"

namespace wayglow {

namespace {

// Ten positions per metre match the spacing box's one decimal: slider value 305 is 30.5 m.
constexpr int kSliderSteps = 10;  // slider positions per metre

// Makes a named spin box with its range, step, decimals and unit, all the same way.
QDoubleSpinBox* Spin(QWidget* parent, const char* name, double low, double high, double step, int decimals,
                     const QString& suffix = QString()) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(low, high);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // a typed value counts once it is whole (Enter or leaving)
  // Holding an arrow key speeds up the steps, for wide ranges such as the lamp flux.
  box->setAccelerated(true);
  return box;
}

// One decimal and the unit: 4.0f gives "4.0 m".
QString Metres(float value) { return QString::number(static_cast<double>(value), 'f', 1) + " m"; }

}  // namespace

// ------------------------------------------------------------ the spacing slider

SpacingSlider::SpacingSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  // The range runs from the whole metres of kMinChosenSpacing up to 120 m, in tenths. The spacing
  // box reaches 400 m, so a larger spacing leaves the slider clamped at its end while the box
  // keeps its value.
  setRange(static_cast<int>(kMinChosenSpacing) * kSliderSteps, 120 * kSliderSteps);
  setSingleStep(1);
  // Arrow keys move a tenth of a metre; Page Up and Page Down move a whole metre.
  setPageStep(kSliderSteps);
}

// The mark is kept in metres and repainted at once. A value of zero or less hides it.
void SpacingSlider::SetMaximumMark(float metres) {
  mark_ = metres;
  update();
}

void SpacingSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  // The negated test also treats NaN as no mark.
  if (!(mark_ > 0.0f)) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The mark sits where the handle's centre would be for that value. Positions spread over the
  // groove minus one handle width, offset by the groove's left edge and half a handle. A mark past
  // 120 m is drawn at the right end.
  const int span = groove.width() - handle.width();
  const int at = QStyle::sliderPositionFromValue(minimum(), maximum(),
                                                 std::min(maximum(), static_cast<int>(std::lround(mark_ * kSliderSteps))),
                                                 span) +
                 groove.left() + handle.width() / 2;
  QPainter painter(this);
  painter.setPen(QPen(QColor(200, 0, 40), 2));
  painter.drawLine(at, rect().top(), at, rect().bottom());
}

// ------------------------------------------------------------ the chart

ExplorerChart::ExplorerChart(QWidget* parent) : QWidget(parent) {
  setObjectName("Chart");
  setMinimumSize(200, 120);
}

void ExplorerChart::Show(ExplorerSeries series, float current) {
  series_ = std::move(series);
  current_ = current;
  update();
}

// With fewer than two points only the background is painted.
void ExplorerChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  if (series_.Points.size() < 2) return;
  const QFontMetrics fm(font());
  // The plot is inset to leave room for four-digit labels on the left, the title above and the
  // axis numbers below.
  const QRectF plot = QRectF(rect()).adjusted(fm.horizontalAdvance("0000") + 6, fm.height() + 4, -8,
                                               -(fm.height() + 6));
  // The x axis runs from the first point's value to the last, so the points must come in rising
  // order.
  const float x0 = series_.Points.front().Value, x1 = series_.Points.back().Value;
  float top = 1.0f;
  for (const ExplorerSeriesPoint& p : series_.Points) top = std::max(top, p.Maximum);
  // The top is at least 1, rounded up to a multiple of ten: a largest maximum of 43.2 gives 50,
  // and maxima of 1 or less give 10.
  top = std::ceil(top / 10.0f) * 10.0f;
  const auto at = [&](float x, float y) {
    // The 1e-6 floor keeps x from dividing by zero when the first and last values are equal.
    return QPointF(plot.left() + plot.width() * (x - x0) / std::max(1e-6f, x1 - x0),
                   plot.bottom() - plot.height() * y / top);
  };
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(plot);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRectF(0, plot.top() - fm.height() / 2.0, plot.left() - 3, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, AxisNumber(top));
  painter.drawText(QRectF(0, plot.bottom() - fm.height() / 2.0, plot.left() - 3, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, "0");
  painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignLeft,
                   AxisNumber(x0));
  painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignRight,
                   AxisNumber(x1));
  painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignHCenter,
                   QString::fromStdString(ExplorerControlName(series_.Varied)));
  painter.drawText(QRectF(plot.left(), 0, plot.width(), fm.height()), Qt::AlignLeft,
                   tr("maximum spacing, m"));
  QPainterPath line;
  bool drawing = false;
  // A skipped point breaks the line, so the curve has a gap where no figure exists. The next
  // computed point starts a new piece.
  for (const ExplorerSeriesPoint& p : series_.Points) {
    if (!p.Skipped.empty()) {
      drawing = false;
      continue;
    }
    const QPointF point = at(p.Value, p.Maximum);
    if (drawing) {
      line.lineTo(point);
    } else {
      line.moveTo(point);
      drawing = true;
    }
  }
  painter.setPen(QPen(QColor(20, 80, 170), 1.6));
  painter.drawPath(line);
  // The dashed marker for the current value is drawn only when that value lies within the charted
  // range.
  if (current_ >= x0 && current_ <= x1) {
    painter.setPen(QPen(QColor(200, 0, 40), 1, Qt::DashLine));
    const double x = at(current_, 0).x();
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
}

// ------------------------------------------------------------ the window

FrmDesignExplorer::FrmDesignExplorer(AppState& state, Host& host, int16_t mode, QWidget* parent, float height,
                                     float width, float spacing)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      state_(state),
      host_(host),
      mode_(mode == kCalcModePathways ? SpacingMode::Pathways : SpacingMode::LocalRoads) {
  setObjectName("FrmDesignExplorer");
  setWindowTitle(mode_ == SpacingMode::Pathways ? tr("Design Explorer - Pathways") : tr("Design Explorer - Local Roads"));
  setSizeGripEnabled(true);
  const bool pathway = mode_ == SpacingMode::Pathways;
  // The engine gets the current I-table and the basis values as they are at this moment. Later
  // changes to the state do not reach it.
  engine_ = std::make_unique<ExplorerEngine>(
      state.CurrentItable,
      ExplorerBasis{state.Luminaire, state.EpvPlaneHeight, state.MinMountingHeight, state.Profile});

  // The values the spacing table last used (its kept set-up, else the form's).
  const std::optional<TableSetup>& kept = KeptTableSetup(state, mode);
  const DesignSetup setup = kept ? kept->Setup : state.Setup;
  const UserLtps user = kept && kept->UserLtpValues ? *kept->UserLtpValues : state.UserLtpValues;
  // A height, width or spacing argument of zero or less means "not given". Height and width then
  // come from the set-up's first values, and the spacing from 30 m.
  ExplorerValues start = ExplorerValuesFromSetup(mode_, setup, user, state.Luminaire,
                                                 height > 0 ? height : setup.HeightFrom,
                                                 width > 0 ? width : setup.WidthFrom, spacing > 0 ? spacing : 30.0f);

  auto* controls = new QFormLayout;
  Category = new QComboBox(this);
  Category->setObjectName("Category");
  for (const std::string& name : CategoryNames(mode)) Category->addItem(QString::fromStdString(name));
  Category->setCurrentIndex(CategoryListPosition(mode, start.CategoryIndex));
  controls->addRow(tr("&Category"), Category);
  UserLtpsOn = new QCheckBox(tr("&User defined LTPs (Eav, Eph, Up%1)").arg(pathway ? ", Epv" : ""), this);
  UserLtpsOn->setObjectName("UserLtpsOn");
  UserLtpsOn->setChecked(start.UserLtpsOn);
  controls->addRow(UserLtpsOn);
  auto* userRow = new QHBoxLayout;
  UserEav = Spin(this, "UserEav", 0, 100, 0.05, 2, " lx");
  UserEph = Spin(this, "UserEph", 0, 100, 0.01, 2, " lx");
  UserUp = Spin(this, "UserUp", 0, 100, 1, 1);
  UserEpv = Spin(this, "UserEpv", 0, 100, 0.05, 2, " lx");
  UserEav->setValue(start.User.Eav);
  UserEph->setValue(start.User.Eph);
  UserUp->setValue(start.User.Up);
  UserEpv->setValue(start.User.Epv);
  for (QDoubleSpinBox* box : {UserEav, UserEph, UserUp, UserEpv}) userRow->addWidget(box);
  // Epv is a criterion for pathways only, so its box is hidden for local roads.
  UserEpv->setVisible(pathway);
  controls->addRow(userRow);
  Arrangement = new QComboBox(this);
  Arrangement->setObjectName("Arrangement");
  for (int a = 0; a < 3; ++a) Arrangement->addItem(QString::fromStdString(ArrangementText(a)));
  // Clamped so a stored arrangement outside the three listed entries still selects one.
  Arrangement->setCurrentIndex(std::clamp<int>(start.Arrangement, 0, 2));
  controls->addRow(tr("&Arrangement"), Arrangement);
  auto* offsetRow = new QHBoxLayout;
  OffsetKind = new QComboBox(this);
  OffsetKind->setObjectName("OffsetKind");
  OffsetKind->addItems({tr("1/4 road reserve"), tr("1/2 road reserve"), tr("metres")});
  OffsetKind->setVisible(!pathway);
  Offset = Spin(this, "Offset", -50, 50, 0.1, 2, " m");
  // An offset equal to the quarter or half road reserve code selects that kind; the metres box
  // then shows 0 and is disabled. Pathways have no kinds, only metres.
  const bool code = !pathway && (start.Offset == kOffsetQuarterReserve || start.Offset == kOffsetHalfReserve);
  OffsetKind->setCurrentIndex(start.Offset == kOffsetQuarterReserve ? 0 : start.Offset == kOffsetHalfReserve ? 1 : 2);
  Offset->setValue(code ? 0.0 : start.Offset);
  Offset->setEnabled(!code);
  offsetRow->addWidget(OffsetKind);
  offsetRow->addWidget(Offset);
  auto* offsetLabel = new QLabel(pathway ? tr("&Offset from the path edge") : tr("&Offset"), this);
  offsetLabel->setBuddy(pathway ? static_cast<QWidget*>(Offset) : OffsetKind);
  controls->addRow(offsetLabel, offsetRow);
  // The ranges reach beyond the forms' limits, so that a value typed outside
  // them is shown with the form's message rather than silently cut.
  Height = Spin(this, "Height", 0, 50, 0.1, 2, " m");
  Height->setValue(start.Height);
  controls->addRow(tr("Mounting &height"), Height);
  Width = Spin(this, "Width", 0, 100, 0.5, 2, " m");
  Width->setValue(start.Width);
  controls->addRow(pathway ? tr("Path &width") : tr("Road reserve &width"), Width);
  Upcast = Spin(this, "Upcast", -10, 90, 1, 1, QStringLiteral(" °"));
  Upcast->setValue(start.Upcast);
  controls->addRow(tr("&Upcast angle"), Upcast);
  MaintenanceFactor = Spin(this, "MaintenanceFactor", 0, 2, 0.01, 2);
  MaintenanceFactor->setValue(start.MaintenanceFactor);
  controls->addRow(tr("&Maintenance factor"), MaintenanceFactor);
  LampFlux = Spin(this, "LampFlux", 0, 200000, 100, 0, " lm");
  LampFlux->setValue(start.LampFlux);
  controls->addRow(tr("Initial lamp &flux"), LampFlux);
  Spacing = Spin(this, "Spacing", 0, 400, 0.1, 1, " m");
  Spacing->setValue(start.Spacing);
  SpacingBar = new SpacingSlider(this);
  SpacingBar->setObjectName("SpacingBar");
  // Set before any connection, so building the window triggers no request.
  SpacingBar->setValue(static_cast<int>(std::lround(start.Spacing * kSliderSteps)));
  controls->addRow(tr("&Spacing"), Spacing);
  controls->addRow(SpacingBar);
  Problems = new QLabel(this);
  Problems->setObjectName("Problems");
  Problems->setWordWrap(true);
  Problems->setStyleSheet("color: #c80028;");
  controls->addRow(Problems);

  auto* results = new QVBoxLayout;
  Maximum = new QLabel(this);
  Maximum->setObjectName("Maximum");
  QFont big = Maximum->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  Maximum->setFont(big);
  Verdict = new QLabel(this);
  Verdict->setObjectName("Verdict");
  Verdict->setFont(big);
  Verdict->setWordWrap(true);
  Energy = new QLabel(this);
  Energy->setObjectName("Energy");
  Energy->setWordWrap(true);
  Energy->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Criteria = new QTableWidget(0, 5, this);
  Criteria->setObjectName("Criteria");
  Criteria->setHorizontalHeaderLabels({tr("Criterion"), tr("Value"), tr("Required"), tr("Result"), tr("Margin")});
  Criteria->verticalHeader()->hide();
  Criteria->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Criteria->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Criteria->setFocusPolicy(Qt::NoFocus);
  // Room for every criterion's row; the labels above keep room for the lines
  // their longest texts take at the window's narrowest, so that at its
  // smallest nothing overlaps the heat map.
  Criteria->setMinimumHeight(Criteria->horizontalHeader()->sizeHint().height() +
                             4 * Criteria->verticalHeader()->defaultSectionSize() + 2 * Criteria->frameWidth() + 2);
  // At least 150 pixels high, or more when four rows need it; the scroll bar is off because every
  // row fits.
  Criteria->setMaximumHeight(std::max(150, Criteria->minimumHeight()));
  Criteria->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Verdict->setMinimumHeight(2 * QFontMetrics(big).lineSpacing() + 4);
  Energy->setMinimumHeight(3 * Energy->fontMetrics().lineSpacing() + 4);
  HeatMap = new PictureView(this);
  HeatMap->setObjectName("HeatMap");
  // Room for the picture and its lines of figures: the layout never squeezes them out of sight.
  HeatMap->setMinimumSize(380, 330);
  Chart = new ExplorerChart(this);
  results->addWidget(Maximum);
  results->addWidget(Verdict);
  results->addWidget(Energy);
  results->addWidget(Criteria);
  results->addWidget(HeatMap, 1);
  results->addWidget(Chart);

  auto* columns = new QHBoxLayout;
  columns->addLayout(controls);
  columns->addLayout(results, 1);
  UseButton = new QPushButton(tr("U&se this design"), this);
  UseButton->setObjectName("UseButton");
  UseButton->setToolTip(tr("Makes these values the spacing table's set-up and adds the height, width and spacing "
                           "to the table's chosen designs"));
  CloseButton = new QPushButton(tr("&Close"), this);
  CloseButton->setObjectName("CloseButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(UseButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(1100, 720);

  // Every change asks at once; the runner drops what the next change overtakes.
  const auto on = [this](ExplorerControl control) { return [this, control] { Changed(control); }; };
  connect(Category, &QComboBox::currentIndexChanged, this, on(ExplorerControl::Category));
  connect(UserLtpsOn, &QCheckBox::toggled, this, on(ExplorerControl::UserLtps));
  for (QDoubleSpinBox* box : {UserEav, UserEph, UserUp, UserEpv}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::UserLtps));
  }
  connect(Arrangement, &QComboBox::currentIndexChanged, this, on(ExplorerControl::Arrangement));
  // The metres box is live only for the third kind, "metres".
  connect(OffsetKind, &QComboBox::currentIndexChanged, this, [this] {
    Offset->setEnabled(OffsetKind->currentIndex() == 2);
    Changed(ExplorerControl::Offset);
  });
  connect(Offset, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::Offset));
  connect(Height, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::Height));
  connect(Width, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::Width));
  connect(Upcast, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::Upcast));
  connect(MaintenanceFactor, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::MaintenanceFactor));
  connect(LampFlux, &QDoubleSpinBox::valueChanged, this, on(ExplorerControl::LampFlux));
  // Typing 30.5 sets the slider to 305. The slider's handler sees filling_ and returns, so only
  // this handler calls Changed.
  connect(Spacing, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!filling_) {
      filling_ = true;
      SpacingBar->setValue(static_cast<int>(std::lround(value * kSliderSteps)));
      filling_ = false;
    }
    Changed(ExplorerControl::Spacing);
  });
  // Dragging to 305 sets the box to 30.5. The box's handler then skips the slider and its Changed
  // returns early because filling_ is still set, so this Changed is the only request.
  connect(SpacingBar, &QSlider::valueChanged, this, [this](int position) {
    if (filling_) return;
    filling_ = true;
    Spacing->setValue(static_cast<double>(position) / kSliderSteps);
    filling_ = false;
    Changed(ExplorerControl::Spacing);
  });
  connect(UseButton, &QPushButton::clicked, this, &FrmDesignExplorer::UseThisDesign);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  // The answers come on the runner's thread and are shown on this one, the
  // newest only.
  runner_ = std::make_unique<ExplorerRunner>(
      ExplorerRunner::Work{[this](const ExplorerRequest& r) { return engine_->Point(r.Values); },
                           [this](const ExplorerRequest& r) { return engine_->Chart(r.Values, r.LastMoved); }},
      ExplorerRunner::Answers{[this](uint64_t n, ExplorerPoint point) {
                                // The answer is queued to the dialog's thread, so the widgets are
                                // touched only there. Its request number goes with it, to be
                                // compared with asked_.
                                QMetaObject::invokeMethod(
                                    this, [this, n, p = std::move(point)] { ShowPoint(n, p); }, Qt::QueuedConnection);
                              },
                              [this](uint64_t n, ExplorerSeries series) {
                                QMetaObject::invokeMethod(
                                    this, [this, n, s = std::move(series)]() mutable { ShowChart(n, std::move(s)); },
                                    Qt::QueuedConnection);
                              }});
  // The first request goes out as if the height had changed, so the chart varies height until
  // another control moves.
  Changed(ExplorerControl::Height);
}

// The runner is destroyed before any other member, because its work uses engine_ and its answers
// refer to this dialog.
FrmDesignExplorer::~FrmDesignExplorer() { runner_.reset(); }

// Reads every control into ExplorerValues. The category's list position is mapped through
// CategoryRowsOffered, and the first offered row is used when no item is current.
ExplorerValues FrmDesignExplorer::Values() const {
  ExplorerValues v;
  v.Mode = mode_;
  const int16_t mode = mode_ == SpacingMode::Pathways ? kCalcModePathways : kCalcModeLocalRoads;
  const std::vector<int16_t> rows = CategoryRowsOffered(mode);
  const int position = Category->currentIndex();
  v.CategoryIndex = position >= 0 && position < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(position)]
                                                                              : rows.front();
  v.UserLtpsOn = UserLtpsOn->isChecked();
  v.User = {static_cast<float>(UserEav->value()), static_cast<float>(UserEph->value()),
            static_cast<float>(UserUp->value()), static_cast<float>(UserEpv->value())};
  v.Arrangement = static_cast<int16_t>(Arrangement->currentIndex());
  // Pathways always use the metres box; for roads, kinds 0 and 1 become the reserve codes.
  const int kind = mode_ == SpacingMode::Pathways ? 2 : OffsetKind->currentIndex();
  v.Offset = kind == 0 ? kOffsetQuarterReserve : kind == 1 ? kOffsetHalfReserve : static_cast<float>(Offset->value());
  v.Height = static_cast<float>(Height->value());
  v.Width = static_cast<float>(Width->value());
  v.Upcast = static_cast<float>(Upcast->value());
  v.MaintenanceFactor = static_cast<float>(MaintenanceFactor->value());
  v.LampFlux = static_cast<float>(LampFlux->value());
  v.Spacing = static_cast<float>(Spacing->value());
  const std::optional<TableSetup>& kept = KeptTableSetup(state_, mode);
  // Adjacent spans are ignored when the kept or form set-up holds "Y".
  v.IgnoreAdjacentSpan = (kept ? kept->Setup : state_.Setup).IgnoreAdjacentSpan == "Y";
  return v;
}

void FrmDesignExplorer::Changed(ExplorerControl control) {
  // Returns early while filling_ is set, or before the runner exists during construction.
  if (!runner_ || filling_) return;
  UserEav->setEnabled(UserLtpsOn->isChecked());
  UserEph->setEnabled(UserLtpsOn->isChecked());
  UserUp->setEnabled(UserLtpsOn->isChecked());
  UserEpv->setEnabled(UserLtpsOn->isChecked());
  const ExplorerValues values = Values();
  const std::vector<ExplorerIssue> issues = ValidateExplorerValues(values, engine_->Basis());
  // Only these controls can be tinted. An issue naming any other control still appears in the
  // message text.
  const std::pair<ExplorerControl, QWidget*> boxes[] = {
      {ExplorerControl::Height, Height},  {ExplorerControl::Width, Width},
      {ExplorerControl::Offset, Offset},  {ExplorerControl::Upcast, Upcast},
      {ExplorerControl::MaintenanceFactor, MaintenanceFactor},
      {ExplorerControl::LampFlux, LampFlux}, {ExplorerControl::Spacing, Spacing},
      {ExplorerControl::UserLtps, UserLtpsOn},
  };
  QStringList messages;
  for (const auto& [which, box] : boxes) {
    const auto issue = std::find_if(issues.begin(), issues.end(), [&](const ExplorerIssue& i) { return i.Control == which; });
    box->setStyleSheet(issue == issues.end() ? QString() : QStringLiteral("background: #ffd8d8;"));
  }
  for (const ExplorerIssue& issue : issues) messages << QString::fromStdString(issue.Message);
  // Puts back the red colour, since UseThisDesign may have turned the label green.
  Problems->setStyleSheet("color: #c80028;");
  Problems->setText(messages.join('\n'));
  UseButton->setEnabled(issues.empty());
  if (!issues.empty()) {
    // Nothing is worked out from values the forms refuse; what is shown stays,
    // marked as not current.
    Verdict->setText(tr("Correct the values marked to see the figures."));
    Verdict->setStyleSheet("color: #808080;");
    // Bumping asked_ makes any answer still in flight fail its match. Example: request 7 is
    // pending, an invalid edit makes asked_ 8, and answer 7 is dropped, so the greyed figures
    // stay.
    ++asked_;
    return;
  }
  // A spacing move keeps the chart on the control it last followed. The request's last field is
  // false only for a spacing move.
  if (control != ExplorerControl::Spacing) chartFollows_ = control;
  asked_ = runner_->Submit({values, chartFollows_, control != ExplorerControl::Spacing});
}

void FrmDesignExplorer::ShowPoint(uint64_t number, const ExplorerPoint& p) {
  if (number != asked_) return;  // overtaken on its way here
  shown_ = number;
  // A maximum of zero or less is reported as no compliant spacing. Its value also places the
  // slider's red mark.
  Maximum->setText(p.Maximum > 0.0f ? tr("Maximum compliant spacing: %1")
                                          .arg(QString::fromStdString(MaximumSpacingText(p.Maximum)))
                                    : tr("No compliant spacing"));
  SpacingBar->SetMaximumMark(p.Maximum);
  const DesignCheck& c = p.Check;
  Criteria->setRowCount(0);
  // A skipped check leaves the criteria table empty, clears the energy text and shows the reason
  // in red.
  if (!c.Skipped.empty()) {
    Energy->clear();
    Verdict->setText(tr("Not calculated: %1.").arg(QString::fromStdString(c.Skipped)));
    Verdict->setStyleSheet("color: #c80028;");
  } else {
    const CriterionResult* g = c.GoverningCriterion();
    QString verdict = c.Complies ? tr("Complies at %1") : tr("Does not comply at %1");
    verdict = verdict.arg(Metres(c.Spacing));
    if (g) {
      verdict += tr("; governing criterion %1, margin %2")
                     .arg(QString::fromStdString(g->Name), QString::fromStdString(CriterionMarginText(*g)));
    }
    Verdict->setText(verdict);
    Energy->setText(tr("At %1: %2").arg(Metres(c.Spacing), QString::fromStdString(ExplorerEnergyText(p.Energy))));
    Verdict->setStyleSheet(c.Complies ? "color: #007a1f;" : "color: #c80028;");
    for (const CriterionResult& r : c.Criteria) {
      const int row = Criteria->rowCount();
      Criteria->insertRow(row);
      const QString cells[] = {QString::fromStdString(CriterionTitle(r.Name)),
                               QString::fromStdString(CriterionValueText(r)),
                               QString::fromStdString(CriterionLimitText(r)), r.Met ? tr("met") : tr("not met"),
                               QString::fromStdString(CriterionMarginText(r))};
      for (int col = 0; col < 5; ++col) {
        auto* item = new QTableWidgetItem(cells[col]);
        // Only the Result and Margin columns are coloured, green when met and red when not.
        if (col >= 3) item->setForeground(r.Met ? QColor(0, 122, 31) : QColor(200, 0, 40));
        Criteria->setItem(row, col, item);
      }
    }
    // The columns whole: the window is never narrower than the widest table it showed.
    Criteria->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    int width = 2 * Criteria->frameWidth() + 2;
    for (int col = 0; col < Criteria->columnCount(); ++col) width += Criteria->horizontalHeader()->sectionSize(col);
    // The minimum width only ever grows, so the window is not squeezed below the widest table it
    // has shown.
    Criteria->setMinimumWidth(std::max(Criteria->minimumWidth(), width));
  }
  // The heat map is updated in both branches, with the spacing the check used.
  HeatMap->SetTitle(tr("Horizontal illuminance at %1, lux").arg(Metres(c.Spacing)));
  HeatMap->ShowGrid(p.HeatMap);
}

void FrmDesignExplorer::ShowChart(uint64_t number, ExplorerSeries series) {
  if (number != asked_) return;
  // The marker uses the varied control's value as the controls hold it now, not the value sent
  // with the request.
  const float current = ValueOf(Values(), series.Varied);
  Chart->Show(std::move(series), current);
}

void FrmDesignExplorer::UseThisDesign() {
  const ExplorerValues values = Values();
  // Checked again here so that values the form refuses are never written to the set-up.
  if (!ValidateExplorerValues(values, engine_->Basis()).empty()) return;
  // As the messages state, the set-up takes the values in both cases. False means the chosen
  // designs already hold kMaxChosenDesigns entries, so this one was not added.
  const bool added = UseExplorerDesign(state_, values);
  Problems->setStyleSheet(added ? "color: #007a1f;" : "color: #c80028;");
  Problems->setText(added ? tr("The set-up now holds these values; %1 x %2 at %3 is among the table's chosen designs.")
                                .arg(Metres(values.Height), Metres(values.Width), Metres(values.Spacing))
                          : tr("The set-up now holds these values; the table already holds %1 chosen designs, "
                               "the most it can.")
                                .arg(kMaxChosenDesigns));
}

void RunDesignExplorer(AppState& state, Host& host, QWidget* parent, int16_t mode) {
  // Works only on a single open I-table: in multi-file mode, or with an I-table of no planes, a
  // message is shown instead.
  if (state.MultiFileMode || state.CurrentItable.PlaneCount == 0) {
    host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                     "Open one I-table (File > Open I-Table...) to explore its designs.");
    return;
  }
  FrmDesignExplorer window(state, host, mode, parent);
  window.exec();
}

}  // namespace wayglow
