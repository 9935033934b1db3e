/*
 * Asks for the range of upcast angles for the upward waste light ratio. The three edits are filled
 * from UwlrRangeForm::Open when built; Ok hands their text to UwlrRangeForm::Accept, which names
 * the field to correct or none. Cancel, Escape and closing all go through UwlrRangeForm::Cancel
 * before rejecting, and each edit selects its whole text when it gains the focus.
 */
#include "ui/frm_uwlr_range.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_state.h"

namespace wayglow {

namespace {

// Added to the caption text's width in the spacer that sets the dialog's minimum width.
constexpr int kCaptionButtonsWidth = 120;  // pixels: the caption bar's icon and buttons

}  // namespace

// Modal, with a caption bar but no control box.
FrmUwlrRange::FrmUwlrRange(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state), host_(host) {
  setObjectName("FrmUwlrRange");
  setWindowTitle(tr("Upward Waste Light Ratio - Range of Angles Selection"));
  setModal(true);

  auto* grid = new QGridLayout;
  // Each call appends a row below the last: the label in column 0, the box in column 1. A box is
  // ten average characters plus 8 pixels wide, and the event filter installed here is what selects
  // its text on focus.
  auto addRow = [&](const QString& caption, QLabel*& label, QLineEdit*& box) {
    const int row = grid->rowCount();
    label = new QLabel(caption, this);
    box = new QLineEdit(this);
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * 10 + 8);
    box->installEventFilter(this);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  };
  addRow(tr("First Angle in Range:"), Label1, Text1);
  addRow(tr("Last Angle in Range:"), Label2, Text2);
  addRow(tr("Increment Angle:"), Label3, Text3);

  Command1 = new QPushButton(tr("&Ok"), this);
  Command2 = new QPushButton(tr("&Cancel"), this);
  Command1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Wide enough for the whole caption: its text in a bold caption font, and
  // room for the frame's icon and buttons.
  QFont caption = font();
  caption.setBold(true);
  // For example, a bold title 400 pixels wide gives a 520-pixel spacer; with SetFixedSize the
  // dialog is then at least that wide and cannot be resized.
  layout->addItem(new QSpacerItem(QFontMetrics(caption).horizontalAdvance(windowTitle()) + kCaptionButtonsWidth, 0,
                                  QSizePolicy::Fixed, QSizePolicy::Minimum));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &FrmUwlrRange::OnOk);
  connect(Command2, &QPushButton::clicked, this, &FrmUwlrRange::OnCancel);

  UwlrRangeForm form;
  form.Open(state_);
  Text1->setText(QString::fromStdString(form.Text1));
  Text2->setText(QString::fromStdString(form.Text2));
  Text3->setText(QString::fromStdString(form.Text3));
}

bool FrmUwlrRange::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
  }
  // The event is passed on, never consumed, so the box still receives its focus.
  return QDialog::eventFilter(watched, event);
}

void FrmUwlrRange::OnOk() {
  UwlrRangeForm form;
  form.Text1 = Text1->text().toStdString();
  form.Text2 = Text2->text().toStdString();
  form.Text3 = Text3->text().toStdString();
  // A field is always chosen below unless Accept returns None, which returns before focus is used.
  QLineEdit* focus = nullptr;
  switch (form.Accept(state_, host_)) {
    case UwlrRangeForm::Field::None: QDialog::accept(); return;
    case UwlrRangeForm::Field::Text1: focus = Text1; break;
    case UwlrRangeForm::Field::Text2: focus = Text2; break;
    case UwlrRangeForm::Field::Text3: focus = Text3; break;
  }
  // The rejected field takes the focus with its text selected, so typing replaces it.
  focus->setFocus(Qt::OtherFocusReason);
  focus->selectAll();
}

void FrmUwlrRange::OnCancel() {
  UwlrRangeForm().Cancel(state_);
  QDialog::reject();
}

// Escape and closing the window call reject; routing it through OnCancel makes the form's Cancel
// run on every way out.
void FrmUwlrRange::reject() { OnCancel(); }

}  // namespace wayglow
