/*
 * Shows the spacing setup dialog, which covers the main window's page and mirrors a SetupForm.
 * bindings_ pairs each SetupField with its line edit, combo or check box, so ShowForm, TakeTexts,
 * FieldOf and SetInputsEnabled walk one list. Line edits commit when they lose focus, and combos
 * check typed text as they lose focus. Calculate checks the combos again, takes all texts,
 * validates and stores them, then runs the spacing table with inputs disabled and running_ set,
 * collecting grids and summaries into the shared state. The Progress methods drive the processing
 * frame while a run lasts.
 */
#include "ui/frm_local_road.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "design/spacing_table.h"
#include "reports/help_documents.h"
#include "ui/text_box.h"

namespace wayglow {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A widget that comes and goes keeps its place in the layout.
void KeepPlaceWhenHidden(QWidget* widget) {
  // With the size kept when hidden, the layout leaves an empty space instead of closing up.
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

SetupOutcome RunFrmLocalRoad(AppState& state, Host& host, QWidget* parent) {
  FrmLocalRoad dialog(state, host, parent);
  // Any other result, accept or reject alike, counts as Closed.
  return dialog.exec() == FrmLocalRoad::kProgramMustEnd ? SetupOutcome::ProgramMustEnd : SetupOutcome::Closed;
}

// The dialog covers the main window's page, as the page's own content would:
// no caption bar, the page's place and size.
FrmLocalRoad::FrmLocalRoad(AppState& state, Host& host, QWidget* parent)
    : CoveringDialog(state, parent), state_(state), host_(host, *this), form_(state.CalcMode) {
  setObjectName("FrmLocalRoad");
  setWindowTitle(QString());
  // Controls are built before the form opens, because ShowForm walks bindings_.
  BuildControls();
  form_.Open(state_);
  ShowForm();
}

void FrmLocalRoad::BuildControls() {
  auto caption = [this](const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    // Plain text, so captions are never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
  };
  auto box = [this](SetupField field) {
    auto* edit = new QLineEdit(this);
    SetTypingLimit(edit, static_cast<int>(SetupForm::MaxLength(field)));
    // Every box but the job name is about nine characters wide plus eight pixels.
    if (field != SetupField::JobName) edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * 9 + 8);
    // The filter drives select-on-focus and commit-on-leave for each box.
    edit->installEventFilter(this);
    bindings_.push_back({field, edit});
    return edit;
  };
  auto list = [this](SetupField field) {
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    // Typed text is never added as an entry; AcceptList checks it instead.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(14);
    combo->installEventFilter(this);
    bindings_.push_back({field, combo});
    return combo;
  };
  auto check = [this](SetupField field, const char* text) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    // Check boxes are not filtered; their toggled signals update the form.
    bindings_.push_back({field, box});
    return box;
  };
  auto row = [](std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    for (QWidget* w : widgets) layout->addWidget(w);
    layout->addStretch();
    return layout;
  };

  // The luminaire in use.
  auto* summary = new QFrame(this);
  summary->setFrameShape(QFrame::StyledPanel);
  summary->setFrameShadow(QFrame::Sunken);
  auto* summaryGrid = new QGridLayout(summary);
  summaryGrid->setVerticalSpacing(2);
  auto value = [summary] {
    auto* label = new QLabel(summary);
    label->setTextFormat(Qt::PlainText);
    return label;
  };
  Label36 = value();
  Label37 = value();
  Label32 = value();
  Label30 = value();
  Label28 = value();
  Label25 = value();
  // A long path is shown shortened in the middle; the whole path is its tip.
  Label36->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Ignored width lets a long path shrink instead of widening the dialog; the filter elides it on
  // each resize.
  Label36->installEventFilter(this);
  const struct {
    const char* Caption;
    QLabel* Value;
    int Row, Column;
  } summaryCells[] = {{"I-Table File Name:", Label36, 0, 0},    {"Initial Lamp Flux:", Label37, 1, 0},
                      {"Luminaire Description:", Label32, 2, 0}, {"Lamp Wattage and Type:", Label30, 3, 0},
                      {"Stores Code:", Label28, 3, 2},           {"Light Source:", Label25, 4, 0}};
  for (const auto& cell : summaryCells) {
    auto* label = new QLabel(QString::fromUtf8(cell.Caption), summary);
    label->setTextFormat(Qt::PlainText);
    summaryGrid->addWidget(label, cell.Row, cell.Column);
    // Rows 0 to 2 span the remaining three columns; row 3 takes one, so Stores Code fits in
    // columns 2 and 3.
    const int span = cell.Row <= 2 ? 3 : 1;
    summaryGrid->addWidget(cell.Value, cell.Row, cell.Column + 1, 1, span);
  }
  summaryGrid->setColumnStretch(1, 1);
  summaryGrid->setColumnStretch(3, 1);

  Label5 = caption("");
  QFont heading = Label5->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.2);
  Label5->setFont(heading);
  Label5->setAlignment(Qt::AlignCenter);

  // The fields, in their tab order.
  auto* jobCaption = caption("Job Name:");
  Text1 = box(SetupField::JobName);
  auto* categoryCaption = caption("Lighting Category:");
  Combo2 = list(SetupField::Category);
  Label2 = caption("");
  Label2->setWordWrap(true);
  Check1 = check(SetupField::UserLtpsOn, "User Defined LTPs:");
  auto* eavCaption = caption("----> Eav:");
  Text2 = box(SetupField::UserEav);
  auto* ephCaption = caption("lx   Eph:");
  Text3 = box(SetupField::UserEph);
  auto* upCaption = caption("lx   Up:");
  Text4 = box(SetupField::UserUp);
  auto* epvCaption = caption("Epv:");
  Text5 = box(SetupField::UserEpv);
  auto* epvUnit = caption("lx");
  auto* epvNote = caption("[ when applicable ]");
  // Each group is shown with the visibility of UserEav or UserEpv respectively.
  userLtpCaptions_ = {eavCaption, ephCaption, upCaption};
  epvCaptions_ = {epvCaption, epvUnit, epvNote};
  // The notice and the user LTP fields come and go; their place is kept, so
  // the fields below never move under the cursor.
  Label2->setMinimumHeight(2 * Label2->fontMetrics().lineSpacing());
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text4, Text5, eavCaption, ephCaption, upCaption,
                                                    epvCaption, epvUnit, epvNote})
    KeepPlaceWhenHidden(w);
  auto* arrangementCaption = caption("Arrangement:");
  Combo1 = list(SetupField::Arrangement);
  auto* offsetCaption = caption("Offset Distance:");
  Text6 = box(SetupField::Offset);
  Label15 = caption("");
  auto* heightCaption = caption("Mounting Height Range:");
  Text7 = box(SetupField::HeightFrom);
  auto* heightTo = caption("m to:");
  Text8 = box(SetupField::HeightTo);
  auto* heightStep = caption("m in increments of:");
  Text9 = box(SetupField::HeightStep);
  auto* heightUnit = caption("m");
  WidthCaption = caption("");
  Text10 = box(SetupField::WidthFrom);
  auto* widthTo = caption("m to:");
  Text11 = box(SetupField::WidthTo);
  auto* widthStep = caption("m in increments of:");
  Text12 = box(SetupField::WidthStep);
  auto* widthUnit = caption("m");
  Check2 = check(SetupField::ListLtps, "List LTP's for each maximum spacing");
  Check3 = check(SetupField::ShowGridValues, "Show Illuminance values over grid");
  Check4 = check(SetupField::IgnoreAdjacentSpan,
                 "IGNORE light contribution from luminaire/s in adjacent span (press F1 for more Help)");

  Frame1 = new QGroupBox(QString::fromUtf8(kProcessingCaption), this);
  Label17 = new QLabel(Frame1);
  Label18 = new QLabel(Frame1);
  ProgressBar1 = new QProgressBar(Frame1);
  // The 0 to 100 range matches the clamp in ProgressValue.
  ProgressBar1->setRange(0, 100);
  auto* frameLayout = new QVBoxLayout(Frame1);
  frameLayout->setSpacing(2);
  frameLayout->addWidget(Label17);
  frameLayout->addWidget(Label18);
  frameLayout->addWidget(ProgressBar1);
  KeepPlaceWhenHidden(Frame1);
  // The frame stays hidden until ProgressBegin.
  Frame1->hide();

  Command1 = new QPushButton(tr("C&alculate"), this);
  Command2 = new QPushButton(tr("&Cancel"), this);
  // Enter presses Calculate, which checks any combo text that was typed and never left.
  Command1->setDefault(true);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(4);
  grid->addWidget(jobCaption, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(categoryCaption, 1, 0);
  grid->addLayout(row({Combo2}), 1, 1);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(Check1, 3, 0);
  grid->addLayout(row({eavCaption, Text2, ephCaption, Text3, upCaption, Text4}), 3, 1);
  grid->addLayout(row({epvCaption, Text5, epvUnit, epvNote}), 4, 1);
  grid->addWidget(arrangementCaption, 5, 0);
  grid->addLayout(row({Combo1}), 5, 1);
  grid->addWidget(offsetCaption, 6, 0);
  grid->addLayout(row({Text6, caption("m"), Label15}), 6, 1);
  grid->addWidget(heightCaption, 7, 0);
  grid->addLayout(row({Text7, heightTo, Text8, heightStep, Text9, heightUnit}), 7, 1);
  grid->addWidget(WidthCaption, 8, 0);
  grid->addLayout(row({Text10, widthTo, Text11, widthStep, Text12, widthUnit}), 8, 1);
  grid->addLayout(row({Check2, Check3}), 9, 0, 1, 2);
  grid->addWidget(Check4, 10, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Frame1, 1);
  bottom->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  layout->addWidget(summary);
  layout->addWidget(Label5);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(bottom);

  // activated fires only on the user's choice; the derating notice depends on the category.
  connect(Combo2, &QComboBox::activated, this, [this](int index) {
    form_.SelectCategory(state_, index);
    Label2->setText(ToQt(form_.Labels().DeratingNotice));
  });
  connect(Combo1, &QComboBox::activated, this, [this](int index) { form_.SelectArrangement(index); });
  // toggled also fires when ShowForm sets the box, which writes back the value just read.
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
    form_.SetChecked(SetupField::UserLtpsOn, on);
    ShowUserLtpFields();
  });
  for (QCheckBox* box : {Check2, Check3, Check4}) {
    // FieldOf maps each box back to its bound field.
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) { form_.SetChecked(FieldOf(box), on); });
  }
  connect(Command1, &QPushButton::clicked, this, &FrmLocalRoad::OnCalculate);
  connect(Command2, &QPushButton::clicked, this, &FrmLocalRoad::OnCancel);
}

void FrmLocalRoad::ShowForm() {
  const SetupLabels& labels = form_.Labels();
  // The tooltip holds the whole path, which the resize filter elides from; the full text stands
  // until the next resize.
  Label36->setToolTip(ToQt(labels.ItableName));
  Label36->setText(ToQt(labels.ItableName));
  Label37->setText(ToQt(labels.LuminaireLine));
  Label32->setText(ToQt(labels.Description));
  Label30->setText(ToQt(labels.LampText));
  Label28->setText(ToQt(labels.StoresCode));
  Label25->setText(ToQt(labels.LightSource));
  Label5->setText(ToQt(labels.Heading));
  Label2->setText(ToQt(labels.DeratingNotice));
  Label15->setText(ToQt(labels.OffsetHint));
  WidthCaption->setText(ToQt(labels.WidthCaption));

  for (const Binding& b : bindings_) {
    if (auto* edit = qobject_cast<QLineEdit*>(b.Widget)) {
      ShowBoxText(edit, form_.Text(b.Field));
    } else if (auto* combo = qobject_cast<QComboBox*>(b.Widget)) {
      // Each combo is rebuilt from the form's entries; a selection of -1 leaves the edit text
      // empty.
      combo->clear();
      for (const std::string& entry : form_.Entries(b.Field)) combo->addItem(ToQt(entry));
      const int selected = form_.Selected(b.Field);
      combo->setCurrentIndex(selected);
      combo->setEditText(selected >= 0 ? combo->itemText(selected) : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(b.Widget)) {
      box->setChecked(form_.Checked(b.Field));
    }
  }
  Check4->setVisible(form_.Visible(SetupField::IgnoreAdjacentSpan));
  ShowUserLtpFields();
}

void FrmLocalRoad::ShowUserLtpFields() {
  for (SetupField field : {SetupField::UserEav, SetupField::UserEph, SetupField::UserUp, SetupField::UserEpv}) {
    // All four fields are bound in BuildControls, so FieldWidget finds each of them.
    FieldWidget(field)->setVisible(form_.Visible(field));
  }
  for (QWidget* label : userLtpCaptions_) label->setVisible(form_.Visible(SetupField::UserEav));
  for (QWidget* label : epvCaptions_) label->setVisible(form_.Visible(SetupField::UserEpv));
}

QWidget* FrmLocalRoad::FieldWidget(SetupField field) const {
  // A linear search that returns the first binding for the field, or nullptr.
  for (const Binding& b : bindings_)
    if (b.Field == field) return b.Widget;
  return nullptr;
}

SetupField FrmLocalRoad::FieldOf(const QWidget* widget) const {
  // Walking up the parents maps a child of a bound widget, such as a combo's line edit, to its
  // field; the search stops at the dialog and otherwise gives None.
  for (; widget && widget != this; widget = widget->parentWidget()) {
    for (const Binding& b : bindings_)
      if (b.Widget == widget) return b.Field;
  }
  return SetupField::None;
}

void FrmLocalRoad::TakeTexts() {
  for (const Binding& b : bindings_) {
    // Only line edits are read; combos and check boxes reach the form through their signals.
    if (auto* edit = qobject_cast<QLineEdit*>(b.Widget)) form_.SetText(b.Field, edit->text().toStdString());
  }
}

void FrmLocalRoad::FocusField(SetupField field) {
  QWidget* widget = FieldWidget(field);
  if (!widget) return;
  widget->setFocus(Qt::OtherFocusReason);
  // Selecting all lets the next keystroke replace the text.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

// The text typed into a list must name one of its entries; the entry it names
// is selected, anything else is refused with the list's message.
bool FrmLocalRoad::AcceptList(QComboBox* combo) {
  const SetupField field = FieldOf(combo);
  if (!form_.AcceptListText(state_, host_, field, combo->currentText().toStdString())) return false;
  const int selected = form_.Selected(field);
  combo->setCurrentIndex(selected);
  // The edit text is replaced with the entry's exact spelling.
  combo->setEditText(combo->itemText(selected));
  if (field == SetupField::Category) Label2->setText(ToQt(form_.Labels().DeratingNotice));
  return true;
}

// Where the focus went as a list lost it. The list's own drop-down takes the
// focus twice: once as it opens and once more for the entries it shows.
SetupForm::ListLeftFor FrmLocalRoad::ListLeftFor(Qt::FocusReason reason) const {
  // activePopupWidget catches the second focus change, when the drop-down's entry list takes the
  // focus.
  if (reason == Qt::PopupFocusReason || QApplication::activePopupWidget())
    return SetupForm::ListLeftFor::OwnDropDown;
  if (reason == Qt::ActiveWindowFocusReason) return SetupForm::ListLeftFor::OtherWindow;
  if (QApplication::focusWidget() == Command2) return SetupForm::ListLeftFor::Cancel;
  return SetupForm::ListLeftFor::Field;
}

bool FrmLocalRoad::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label36 && event->type() == QEvent::Resize) {
    const QString whole = Label36->toolTip();
    // Elided from the full path in the tooltip to the label's current width.
    Label36->setText(Label36->fontMetrics().elidedText(whole, Qt::ElideMiddle, Label36->width()));
  } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusIn) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, edit, [edit] {
        if (!edit->text().isEmpty()) edit->selectAll();
      });
    } else if (event->type() == QEvent::FocusOut) {
      const SetupField field = FieldOf(edit);
      form_.SetText(field, edit->text().toStdString());
      form_.LeaveText(field);
      // The form may reformat the committed text, so it is shown back in the box.
      ShowBoxText(edit, form_.Text(field));
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(watched); combo && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Skipped while a run is under way or the dialog is hidden; refused text sends the focus back
    // once the current focus change has finished.
    if (!running_ && isVisible() && SetupForm::ChecksListText(ListLeftFor(reason)) && !AcceptList(combo)) {
      QTimer::singleShot(0, combo, [combo] { combo->setFocus(Qt::OtherFocusReason); });
    }
  }
  return CoveringDialog::eventFilter(watched, event);
}

void FrmLocalRoad::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // A field without a topic of its own opens the help contents.
    int topic = form_.HelpTopic(FieldOf(QApplication::focusWidget()));
    if (topic == 0) topic = kHelpContentsTopic;
    host_.ShowHelp(state_.HelpFilePath, topic);
    return;
  }
  CoveringDialog::keyPressEvent(event);
}

void FrmLocalRoad::OnCalculate() {
  // Calculate does nothing while a run is under way.
  if (running_) return;
  // A list left with a typed text that was never checked (Enter pressed in
  // it) is checked now, as leaving it would.
  for (QComboBox* combo : {Combo2, Combo1}) {
    const int selected = form_.Selected(FieldOf(combo));
    // Example: Category selected at index 2 with text equal to item 2 was already accepted and is
    // skipped.
    if (selected >= 0 && combo->currentText() == combo->itemText(selected)) continue;
    // Nothing chosen and nothing typed: Calculate's own checks report it, in their order.
    if (selected < 0 && combo->currentText().isEmpty()) continue;
    if (!AcceptList(combo)) {
      combo->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // Texts are taken only after both lists pass, so CheckAndStore sees the current values.
  TakeTexts();
  const SetupCheck check = form_.CheckAndStore(state_, host_);
  if (!check.ok()) {
    FocusField(check.Field);
    return;
  }

  running_ = true;
  SetInputsEnabled(false);
  // Read once before the run; it chooses TablePath or TableLocal.
  const bool pathways = form_.Pathways();
  // The grids are kept for the heat maps of the report viewer's Pictures
  // button, they and the summaries for its design report.
  state_.LastSpacingGrids.clear();
  // Both are cleared so they hold only this run's output.
  state_.LastSpacingSummaries.clear();
  const CompliantGridSink keep = [this](const CompliantGrid& grid) { state_.LastSpacingGrids.push_back(grid); };
  const SpacingSummarySink keepSummary = [this](const SpacingRunSummary& summary) {
    state_.LastSpacingSummaries.push_back(summary);
  };
  const SpacingRunStatus status = RunSpacingTable(state_, host_, [&](AppState& state, Host& host) {
    return pathways ? TablePath(state, host, keep, keepSummary) : TableLocal(state, host, keep, keepSummary);
  });
  // Inputs come back and running_ drops only after RunSpacingTable returns.
  ProgressBar1->hide();
  SetInputsEnabled(true);
  running_ = false;
  if (status == SpacingRunStatus::ProgramMustEnd) {
    // RunFrmLocalRoad turns this result into SetupOutcome::ProgramMustEnd.
    done(kProgramMustEnd);
    return;
  }
  Command1->setFocus(Qt::OtherFocusReason);
}

void FrmLocalRoad::SetInputsEnabled(bool enabled) {
  // Every bound field and both buttons are switched; the summary labels are not.
  for (const Binding& b : bindings_) b.Widget->setEnabled(enabled);
  Command1->setEnabled(enabled);
  Command2->setEnabled(enabled);
}

void FrmLocalRoad::OnCancel() {
  if (running_) return;
  CoveringDialog::reject();
}

// Escape goes through OnCancel, so it too is ignored during a run.
void FrmLocalRoad::reject() { OnCancel(); }

void FrmLocalRoad::closeEvent(QCloseEvent* event) {
  // A calculation runs to its end: nothing may close the dialog meanwhile.
  if (running_) {
    event->ignore();
    return;
  }
  CoveringDialog::closeEvent(event);
}

// ---------------------------------------------------------------- progress

void FrmLocalRoad::ProgressBegin(const std::string& caption) {
  // An empty caption falls back to the default processing caption.
  Frame1->setTitle(caption.empty() ? QString::fromUtf8(kProcessingCaption) : ToQt(caption));
  Frame1->show();
}

void FrmLocalRoad::ProgressLabels(const std::string& label1, const std::string& label2) {
  Label17->setText(ToQt(label1));
  Label18->setText(ToQt(label2));
}

void FrmLocalRoad::ProgressValue(int percent) {
  // Example: 130 shows as 100 and -5 as 0; the bar appears with its first value.
  ProgressBar1->setValue(std::clamp(percent, 0, 100));
  ProgressBar1->show();
}

// Hiding the frame hides its labels and bar with it.
void FrmLocalRoad::ProgressEnd() { Frame1->hide(); }

}  // namespace wayglow
