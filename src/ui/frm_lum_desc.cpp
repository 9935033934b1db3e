/*
 * Builds the luminaire description dialog over a LuminaireForm, which holds the values and rules
 * while the dialog only mirrors them. The text boxes are paired with form fields in fields_.
 * TakeTexts pushes the boxes' texts into the form before any action that needs them, ShowTexts
 * pulls the form's texts back, and ShowChoices refreshes the two option groups, the notices and
 * whether Ok is enabled. Leaving a box hands its text to the form and shows the form's version
 * back. The MF button runs FrmMaintFactor between the form's BeginMaintenanceFactor and
 * EndMaintenanceFactor calls, and EditLuminaire runs the dialog modally and reports whether Ok
 * closed it.
 */
#include "ui/frm_lum_desc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "ui/frm_maint_factor.h"
#include "ui/text_box.h"

namespace wayglow {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A text box that takes `field`'s number of characters and shows them all
// (capitals included).
QLineEdit* TextBox(QWidget* parent, LumDescField field) {
  auto* box = new QLineEdit(parent);
  const int chars = LuminaireForm::MaxLength(field);
  SetTypingLimit(box, chars);
  // The width fits one more 'N' than the limit, plus 12 pixels for the frame: a limit of 10 gives
  // the advance of 11 N's + 12, so a box full of wide capitals still shows every character.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(chars + 1, QLatin1Char('N'))) + 12);
  return box;
}

// A label for a long text (a path, a header line) that never widens the
// dialog: what does not fit is cut at the right, and the tip shows it all.
QLabel* LongTextLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  // The Ignored horizontal policy lets the layout give the label less than its text's width, which
  // is how a long text is kept from widening the dialog.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void SetLongText(QLabel* label, const std::string& text) {
  label->setText(ToQt(text));
  // The label may show only part of the text, so the tip always carries all of it.
  label->setToolTip(ToQt(text));
}

// Checks the button of `id` in an exclusive group, or none.
void CheckOnly(QButtonGroup* group, int id) {
  // An exclusive group will not uncheck its checked button, so exclusivity is dropped while each
  // button is set; this is what lets an id that matches no button leave every button unchecked.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == id);
  group->setExclusive(true);
}

}  // namespace

FrmLumDesc::FrmLumDesc(AppState& state, Host& host, QWidget* parent)
    : CoveringDialog(state, parent), state_(state), host_(host), form_(state, host) {
  setObjectName("FrmLumDesc");
  using F = LumDescField;

  Label8 = new QLabel(tr("I-Table File Name:"), this);
  Label9 = LongTextLabel(this);
  Label51 = new QLabel(tr("Header line read from I-Table file:"), this);
  Label52 = LongTextLabel(this);
  Label55 = new QLabel(tr("Change data in the fields below to suit your particular job:"), this);
  QFont bold = Label55->font();
  bold.setBold(true);
  Label55->setFont(bold);

  Label53 = new QLabel(tr("Luminaire Description:"), this);
  Text11 = TextBox(this, F::Text11);
  Label54 = new QLabel(tr("Lamp Wattage and Type:"), this);
  Text12 = TextBox(this, F::Text12);
  Label56 = new QLabel(tr("Stores Code:"), this);
  Text13 = TextBox(this, F::Text13);
  Label6 = new QLabel(tr("(Optional)"), this);
  Label2 = new QLabel(tr("Initial Lamp Flux (lms):"), this);
  Text2 = TextBox(this, F::Text2);

  Label555 = new QLabel(tr("Ingress Protection Rating: "), this);
  Option11 = new QRadioButton(tr("IP5x"), this);
  Option12 = new QRadioButton(tr("IP6x"), this);
  ipGroup_ = new QButtonGroup(this);
  // The ids are the rating numbers themselves, so a click passes them straight to SelectIpRating,
  // and CheckOnly finds the button from SelectedIpRating's value.
  ipGroup_->addButton(Option11, 5);
  ipGroup_->addButton(Option12, 6);
  Label7 = new QLabel(this);

  Label3 = new QLabel(tr(" Maintenance Factor:"), this);
  Text3 = TextBox(this, F::Text3);
  Command4 = new QPushButton(tr("MF"), this);
  Label4 = new QLabel(tr("Upcast Angle (°):"), this);
  Text4 = TextBox(this, F::Text4);
  LabelPower = new QLabel(ToQt(kSystemPowerCaption), this);
  TextPower = TextBox(this, F::TextPower);
  TextPower->setObjectName(QStringLiteral("TextPower"));
  LabelPowerNote = new QLabel(ToQt(kSystemPowerNote), this);

  Label1 = new QLabel(tr("Light Source:"), this);
  sourceGroup_ = new QButtonGroup(this);
  for (int code = kMV; code <= kLED; ++code) {
    Option1[code] = new QRadioButton(ToQt(LightSourceChoice(code)), this);
    Option1[code]->setObjectName(QStringLiteral("Option1_%1").arg(code));
    // The group id and the Option1 slot of each source button are both its code, so a click passes
    // the code straight to the form.
    sourceGroup_->addButton(Option1[code], code);
  }
  Label5 = new QLabel(this);
  Label5->setWordWrap(true);
  // Three lines of height are reserved whatever the notice holds, so the rows below do not move as
  // the derating notice grows or shrinks.
  Label5->setMinimumHeight(Label5->fontMetrics().lineSpacing() * 3 + 4);
  Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Command1 = new QPushButton(tr("<-- &Back"), this);
  Command2 = new QPushButton(tr("&Ok"), this);
  // With autoDefault off, a button that last had focus does not take over Enter; only Command2 is
  // the default, so Enter in a text box means Ok.
  for (QPushButton* button : {Command4, Command1, Command2}) button->setAutoDefault(false);
  Command4->setFixedWidth(Command4->fontMetrics().horizontalAdvance(QStringLiteral("MF")) + 32);
  Command2->setDefault(true);

  const std::pair<QLabel*, QLineEdit*> buddies[] = {{Label53, Text11}, {Label54, Text12}, {Label56, Text13},
                                                    {Label2, Text2},   {Label3, Text3},   {Label4, Text4}, {LabelPower, TextPower}};
  for (const auto& [label, box] : buddies) label->setBuddy(box);
  fields_ = {{Text11, F::Text11}, {Text12, F::Text12}, {Text13, F::Text13},
             {Text2, F::Text2},   {Text3, F::Text3},   {Text4, F::Text4}, {TextPower, F::TextPower}};
  // The filter is what routes each box's focus in and out through eventFilter.
  for (const auto& [box, field] : fields_) box->installEventFilter(this);

  // ---- layout: the heading lines, then one row per field
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  int row = 0;
  grid->addWidget(Label8, row, 0);
  grid->addWidget(Label9, row++, 1, 1, 3);
  grid->addWidget(Label51, row, 0);
  grid->addWidget(Label52, row++, 1, 1, 3);
  // An empty 8-pixel row separates the heading lines from the editable fields.
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Label55, row++, 0, 1, 4);
  grid->addWidget(Label53, row, 0);
  grid->addWidget(Text11, row++, 1, 1, 3);
  grid->addWidget(Label54, row, 0);
  grid->addWidget(Text12, row++, 1, 1, 3);
  grid->addWidget(Label56, row, 0);
  grid->addWidget(Text13, row, 1);
  grid->addWidget(Label6, row++, 2, 1, 2);
  grid->addWidget(Label2, row, 0);
  grid->addWidget(Text2, row, 1);
  FluxWarning = new QLabel(this);
  FluxWarning->setObjectName("FluxWarning");
  FluxWarning->setWordWrap(true);
  FluxWarning->setStyleSheet("color: #a00000");
  grid->addWidget(FluxWarning, row++, 2, 1, 2);
  OwnFlux = new QCheckBox(ToQt(kOwnFluxCaption), this);
  OwnFlux->setObjectName("OwnFlux");
  grid->addWidget(OwnFlux, row++, 1, 1, 3);
  OwnLightSource = new QCheckBox(ToQt(kOwnLightSourceCaption), this);
  OwnLightSource->setObjectName("OwnLightSource");
  grid->addWidget(OwnLightSource, row++, 1, 1, 3);
  auto* ipRow = new QHBoxLayout;
  ipRow->addWidget(Option11);
  ipRow->addWidget(Option12);
  ipRow->addSpacing(12);
  ipRow->addWidget(Label7);
  ipRow->addStretch();
  grid->addWidget(Label555, row, 0);
  grid->addLayout(ipRow, row++, 1, 1, 3);
  auto* mfRow = new QHBoxLayout;
  mfRow->addWidget(Text3);
  mfRow->addSpacing(12);
  mfRow->addWidget(Command4);
  mfRow->addStretch();
  grid->addWidget(Label3, row, 0);
  grid->addLayout(mfRow, row++, 1, 1, 3);
  grid->addWidget(Label4, row, 0);
  grid->addWidget(Text4, row++, 1);
  grid->addWidget(LabelPower, row, 0);
  grid->addWidget(TextPower, row, 1);
  grid->addWidget(LabelPowerNote, row++, 2, 1, 2);
  auto* sourceRow = new QHBoxLayout;
  for (QRadioButton* option : Option1) sourceRow->addWidget(option);
  sourceRow->addStretch();
  grid->addWidget(Label1, row, 0);
  grid->addLayout(sourceRow, row++, 1, 1, 3);
  grid->addWidget(Label5, row++, 1, 1, 3);
  // Column 3 takes all the spare width, so the fixed-width boxes keep their size.
  grid->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* panel = new QVBoxLayout;
  panel->addLayout(grid);
  panel->addSpacing(8);
  panel->addLayout(buttons);
  SetCentredPanel(panel);

  // The tab order is set by hand because creation order differs from screen order: OwnFlux and
  // OwnLightSource are created after the buttons.
  setTabOrder(Text11, Text12);
  setTabOrder(Text12, Text13);
  setTabOrder(Text13, Text2);
  setTabOrder(Text2, OwnFlux);
  setTabOrder(OwnFlux, OwnLightSource);
  setTabOrder(OwnLightSource, Option11);
  setTabOrder(Option11, Option12);
  setTabOrder(Option12, Text3);
  setTabOrder(Text3, Command4);
  setTabOrder(Command4, Text4);
  setTabOrder(Text4, TextPower);
  QWidget* previous = TextPower;
  for (QRadioButton* option : Option1) {
    setTabOrder(previous, option);
    previous = option;
  }
  setTabOrder(previous, Command1);
  setTabOrder(Command1, Command2);

  // A click is first given to the form, then ShowChoices re-reads the choice, so the buttons show
  // what the form kept, which may not be the button clicked.
  connect(ipGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    form_.SelectIpRating(static_cast<int16_t>(id));
    ShowChoices();
  });
  connect(sourceGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    form_.SelectLightSource(static_cast<int16_t>(id));
    ShowChoices();
  });
  // The check boxes only inform the form; nothing on screen is refreshed from it.
  connect(OwnFlux, &QCheckBox::toggled, this, [this](bool on) { form_.SetOwnFlux(on); });
  connect(OwnLightSource, &QCheckBox::toggled, this, [this](bool on) { form_.SetOwnLightSource(on); });
  connect(Command4, &QPushButton::clicked, this, &FrmLumDesc::OnMaintenanceFactor);
  connect(Command1, &QPushButton::clicked, this, &FrmLumDesc::OnBack);
  connect(Command2, &QPushButton::clicked, this, &FrmLumDesc::OnOk);

  // Open runs only after every widget exists and is connected; the setChecked calls that follow
  // fire toggled, which hands the form back its own value.
  form_.Open();
  OwnFlux->setVisible(form_.OwnFluxOffered());
  OwnFlux->setChecked(form_.OwnFlux());
  FluxWarning->setText(ToQt(form_.FluxWarningLabel()));
  // An empty warning is hidden so that it takes no room beside the flux box.
  FluxWarning->setVisible(!form_.FluxWarningLabel().empty());
  // OwnLightSource is offered under the same condition as OwnFlux.
  OwnLightSource->setVisible(form_.OwnFluxOffered());
  OwnLightSource->setChecked(form_.OwnLightSource());
  SetLongText(Label9, form_.FileNameLabel());
  SetLongText(Label52, form_.HeaderLabel());
  ShowTexts();
  ShowChoices();
  Text11->setFocus();
}

QLineEdit* FrmLumDesc::Box(LumDescField field) const {
  // A linear search over the map by value; a field without a box gives nullptr.
  for (const auto& [box, f] : fields_)
    if (f == field) return box;
  return nullptr;
}

void FrmLumDesc::TakeTexts() {
  // Called before Ok and MF, so the form judges what is on screen rather than only what was left
  // at the last focus change.
  for (const auto& [box, field] : fields_) form_.SetText(field, box->text().toStdString());
}

void FrmLumDesc::ShowTexts() {
  for (const auto& [box, field] : fields_) ShowBoxText(box, form_.Text(field));
}

void FrmLumDesc::ShowChoices() {
  CheckOnly(ipGroup_, form_.SelectedIpRating());
  CheckOnly(sourceGroup_, form_.SelectedLightSource());
  Label7->setText(ToQt(form_.MaxMfLabel()));
  Label5->setText(ToQt(form_.DeratingLabel()));
  Command2->setEnabled(form_.OkEnabled());
}

bool FrmLumDesc::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Only the boxes listed in fields_ are handled; every other watched object passes straight
  // through.
  const auto it = box ? fields_.find(box) : fields_.end();
  if (it != fields_.end()) {
    if (event->type() == QEvent::FocusIn) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
      // Not when another window (a message box) takes the focus for a while.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // LeaveField may change the field's text, so the box is refreshed from the form
        // afterwards.
        form_.SetText(it->second, box->text().toStdString());
        form_.LeaveField(it->second);
        ShowBoxText(box, form_.Text(it->second));
      }
    }
  }
  // The filter never swallows an event: each one goes on to the base class.
  return CoveringDialog::eventFilter(watched, event);
}

void FrmLumDesc::OnOk() {
  TakeTexts();
  const LumDescOutcome outcome = form_.Ok();
  if (outcome.Passed()) {
    QDialog::accept();
    return;
  }
  // On a failed Ok, focus goes to the field that the outcome names, with its text selected so
  // typing replaces it; a field without a box leaves focus where it is.
  if (QLineEdit* box = Box(outcome.Focus)) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  }
}

void FrmLumDesc::OnBack() {
  form_.Back();
  // QDialog::reject is called directly because this class's own reject does nothing.
  QDialog::reject();
}

void FrmLumDesc::OnMaintenanceFactor() {
  // The boxes' texts go into the form before BeginMaintenanceFactor, and ShowChoices runs once the
  // form has been prepared for the MF dialog.
  TakeTexts();
  form_.BeginMaintenanceFactor();
  ShowChoices();
  {
    // The block destroys the MF dialog before EndMaintenanceFactor runs; ShowTexts then shows any
    // maintenance factor the MF dialog put into the form.
    FrmMaintFactor dialog(state_, host_, this);
    dialog.exec();
  }
  form_.EndMaintenanceFactor();
  ShowTexts();
  ShowChoices();
}

// Left empty, so Escape and any other close that goes through reject keep the dialog open.
void FrmLumDesc::reject() {}

bool EditLuminaire(AppState& state, Host& host, QWidget* parent) {
  FrmLumDesc dialog(state, host, parent);
  // Only OnOk's accept gives Accepted; Back's reject gives false.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace wayglow
