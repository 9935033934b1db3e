/*
 * Builds the dialog that works out a maintenance factor through a MaintenanceFactorForm. The two
 * lists, the rating options and the LLMF box each pass their value to the form, and ShowForm then
 * re-reads the LMF, MF and interval figure texts from it. The LLMF box also hands its text over on
 * losing focus and takes back the form's version. Accept hands over the shown text and closes only
 * when the form's Accept passes, otherwise returning focus to the box; Cancel closes without
 * calling the form.
 */
#include "ui/frm_maint_factor.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "ui/covering_dialog.h"
#include "ui/text_box.h"

namespace wayglow {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Each entry must convert to std::string_view and is read as Latin-1; index -1 leaves the list
// with nothing chosen until the user picks an entry.
QComboBox* DropDownList(QWidget* parent, const auto& entries) {
  auto* list = new QComboBox(parent);
  for (std::string_view entry : entries) list->addItem(QString::fromLatin1(entry.data(), entry.size()));
  list->setCurrentIndex(-1);
  return list;
}

}  // namespace

FrmMaintFactor::FrmMaintFactor(AppState& state, Host& host, QWidget* parent)
    // No control box: the dialog closes only through its buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(state, host) {
  setObjectName("FrmMaintFactor");
  setWindowTitle(tr("Determine a Maintenance Factor"));
  ApplyFormColours(this, state);

  Frame1 = new QGroupBox(tr("Luminaire Maintenance"), this);
  Label2 = new QLabel(tr("Cleaning Interval:"), Frame1);
  Combo1 = DropDownList(Frame1, kCleaningIntervals);
  Label10 = new QLabel(Frame1);
  // Six digits' width is reserved, so the interval figure can change without shifting the row.
  Label10->setMinimumWidth(Label10->fontMetrics().horizontalAdvance("000000"));
  Label3 = new QLabel(tr("Pollution Category:"), Frame1);
  Combo2 = DropDownList(Frame1, kPollutionCategories);
  Label2->setBuddy(Combo1);
  Label3->setBuddy(Combo2);
  // The rating frame is a plain holder of the two options; the label beside
  // them says what they are.
  Frame22 = new QFrame(Frame1);
  Frame22->setAccessibleName(tr("Ingress Protection Rating"));
  Label555 = new QLabel(tr("Ingress Protection Rating: "), Frame1);
  Option11 = new QRadioButton(tr("IP5x"), Frame22);
  Option12 = new QRadioButton(tr("IP6x"), Frame22);
  auto* ratingRow = new QHBoxLayout(Frame22);
  ratingRow->setContentsMargins(0, 0, 0, 0);
  ratingRow->addWidget(Option11);
  ratingRow->addWidget(Option12);
  ratingRow->addStretch();
  Label1 = new QLabel(tr("Luminaire Maintenance Factor (LMF): [AS/NZS 1158.3.1:2005 - Table F1]   "), Frame1);
  Label4 = new QLabel(Frame1);
  QFont bold = Label4->font();
  bold.setBold(true);
  Label4->setFont(bold);

  auto* grid1 = new QGridLayout(Frame1);
  grid1->addWidget(Label2, 0, 0);
  grid1->addWidget(Combo1, 0, 1);
  grid1->addWidget(Label10, 0, 2);
  grid1->addWidget(Label3, 1, 0);
  grid1->addWidget(Combo2, 1, 1);
  grid1->addWidget(Label555, 2, 0);
  grid1->addWidget(Frame22, 2, 1, 1, 2);
  auto* lmfRow = new QHBoxLayout;
  lmfRow->addWidget(Label1);
  lmfRow->addWidget(Label4);
  lmfRow->addStretch();
  grid1->addLayout(lmfRow, 3, 0, 1, 3);
  grid1->setColumnStretch(2, 1);

  Frame3 = new QGroupBox(tr("Lamp Depreciation"), this);
  Label8 = new QLabel(tr("Lamp Lumen Maintenance Factor (LLMF):"), Frame3);
  Text1 = new QLineEdit(Frame3);
  SetTypingLimit(Text1, MaintenanceFactorForm::MaxLength(MfField::Text1));
  // Nine average characters plus 12 pixels for the frame.
  Text1->setFixedWidth(Text1->fontMetrics().averageCharWidth() * 9 + 12);
  Label8->setBuddy(Text1);
  auto* row3 = new QHBoxLayout(Frame3);
  row3->addWidget(Label8);
  row3->addWidget(Text1);
  row3->addStretch();

  Frame4 = new QGroupBox(tr("Overall Maintenance"), this);
  Label6 = new QLabel(tr("Maintenance Factor (MF):"), Frame4);
  Label7 = new QLabel(Frame4);
  Label7->setFont(bold);
  Label7->setMinimumWidth(Label7->fontMetrics().horizontalAdvance("0.000"));
  Label9 = new QLabel(tr("[MF = LMF x LLMF]"), Frame4);
  auto* row4 = new QHBoxLayout(Frame4);
  row4->addWidget(Label6);
  row4->addWidget(Label7);
  row4->addSpacing(20);
  row4->addWidget(Label9);
  row4->addStretch();

  Command1 = new QPushButton(tr("&Accept"), this);
  Command2 = new QPushButton(tr("&Cancel"), this);
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(Frame3);
  layout->addWidget(Frame4);
  layout->addLayout(buttons);
  // SetFixedSize gives the dialog exactly its layout's size and keeps the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Text1->installEventFilter(this);
  // activated fires only on a user's choice, not on setCurrentIndex, so the form hears only real
  // picks.
  connect(Combo1, &QComboBox::activated, this, [this](int index) {
    form_.SelectInterval(index);
    ShowForm();
  });
  connect(Combo2, &QComboBox::activated, this, [this](int index) {
    form_.SelectPollution(index);
    ShowForm();
  });
  connect(Option11, &QRadioButton::clicked, this, [this] {
    form_.SelectIpRating(5);
    ShowForm();
  });
  connect(Option12, &QRadioButton::clicked, this, [this] {
    form_.SelectIpRating(6);
    ShowForm();
  });
  // textEdited fires on typing but not on setText, so ShowBoxText in eventFilter does not feed
  // back into the form.
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.SetLlmfText(text.toStdString());
    ShowForm();
  });
  connect(Command1, &QPushButton::clicked, this, &FrmMaintFactor::OnAccept);
  connect(Command2, &QPushButton::clicked, this, &FrmMaintFactor::OnCancel);

  // A rating other than 5 or 6 leaves both options unchecked; a locked rating disables the whole
  // frame, and both options with it.
  Option11->setChecked(form_.SelectedIpRating() == 5);
  Option12->setChecked(form_.SelectedIpRating() == 6);
  Frame22->setEnabled(!form_.RatingLocked());
  ShowForm();
}

void FrmMaintFactor::ShowForm() {
  Label4->setText(ToQt(form_.LmfText()));
  Label7->setText(ToQt(form_.MfText()));
  Label10->setText(ToQt(form_.IntervalFigureText()));
}

bool FrmMaintFactor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
  } else if (watched == Text1 && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // As in the luminaire dialog, a message box or popup taking focus for a while does not count
    // as leaving the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      form_.SetLlmfText(Text1->text().toStdString());
      form_.LeaveLlmf();
      ShowBoxText(Text1, form_.LlmfText());
      ShowForm();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmMaintFactor::OnAccept() {
  // The shown text is handed over again, so Accept judges exactly what the box holds, however the
  // button was pressed.
  form_.SetLlmfText(Text1->text().toStdString());
  ShowForm();
  if (form_.Accept().Passed()) {
    QDialog::accept();
    return;
  }
  Text1->setFocus(Qt::OtherFocusReason);
  Text1->selectAll();
}

// Cancel leaves the form untouched and simply rejects the dialog.
void FrmMaintFactor::OnCancel() { QDialog::reject(); }

}  // namespace wayglow
