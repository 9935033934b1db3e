/*
 * Provides the I-table selection dialog as a thin view over ItableSelectionForm. Each handler
 * pushes the combo's text into the form, makes one form call, then ShowForm copies the form's text
 * and enabled states back. Browse may turn a photometric file into an I-table through a
 * conversion. Next may run a pending conversion and then the luminaire description dialog before
 * the dialog is accepted. Escape reaches reject, which cancels only while the form has its buttons
 * enabled.
 */
#include "ui/frm_get_file.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/file_util.h"
#include "exchange/photometric_file.h"
#include "ui/frm_convert.h"
#include "ui/frm_lum_desc.h"

namespace wayglow {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FrmGetFile::FrmGetFile(AppState& state, Host& host, QWidget* parent, const std::optional<std::string>& given)
    : CoveringDialog(state, parent), state_(state), host_(host), form_(state, host) {
  setObjectName("FrmGetFile");
  Label1 = new QLabel(tr("I-Table File Name:"), this);
  Combo1 = new QComboBox(this);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  // About 64 average characters wide, enough for a typical path.
  Combo1->setMinimumWidth(Combo1->fontMetrics().averageCharWidth() * 64);
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Label1->setBuddy(Combo1);
  Command1 = new QPushButton(tr("B&rowse..."), this);
  Command2 = new QPushButton(tr("&Next -->"), this);
  Command3 = new QPushButton(tr("&Cancel"), this);
  for (QPushButton* button : {Command1, Command2, Command3}) button->setAutoDefault(false);
  Command2->setDefault(true);

  auto* panel = new QGridLayout;
  panel->addWidget(Label1, 0, 0, 1, 2);
  panel->addWidget(Combo1, 1, 0);
  panel->addWidget(Command1, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  panel->addLayout(buttons, 2, 0, 1, 2);
  panel->setVerticalSpacing(10);

  SetCentredPanel(panel);

  // The filter watches the combo's line edit, where focus-out events arrive.
  Combo1->lineEdit()->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &FrmGetFile::OnBrowse);
  connect(Command2, &QPushButton::clicked, this, &FrmGetFile::OnNext);
  connect(Command3, &QPushButton::clicked, this, &FrmGetFile::OnCancel);

  form_.Open(given);
  for (const std::string& entry : form_.ComboList()) Combo1->addItem(ToQt(entry));
  // No history entry is preselected; ShowForm then sets the edit text from the form.
  Combo1->setCurrentIndex(-1);
  ShowForm();
  Combo1->setFocus();
  // Queued, so Next runs from exec's event loop after the dialog has shown, not inside the
  // constructor.
  if (given) QMetaObject::invokeMethod(this, &FrmGetFile::OnNext, Qt::QueuedConnection);
}

void FrmGetFile::ShowForm() {
  Combo1->setEditText(ToQt(form_.ComboText()));
  Label1->setEnabled(form_.FieldsEnabled());
  Combo1->setEnabled(form_.FieldsEnabled());
  for (QPushButton* button : {Command1, Command2, Command3}) button->setEnabled(form_.ButtonsEnabled());
}

bool FrmGetFile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Combo1->lineEdit() && event->type() == QEvent::FocusOut) {
    // Not when another window (a message, the drop-down list) takes the focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // Leaving the combo commits its text, and the form may rewrite it; the rewritten text is
      // shown back.
      form_.SetComboText(Combo1->currentText().toStdString());
      form_.LeaveCombo();
      Combo1->setEditText(ToQt(form_.ComboText()));
    }
  }
  // The event is always passed on, never swallowed.
  return CoveringDialog::eventFilter(watched, event);
}

std::optional<std::string> FrmGetFile::ChooseFile() {
  QFileDialog dialog(this, tr(kItableBrowseTitle));
  QStringList filters;
  for (const FileFilter& filter : kItableBrowseFilters) filters << QString::fromLatin1(filter.Description);
  dialog.setNameFilters(filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(ToQt(form_.BrowseStartFolder()));
  const std::string name = NameOf(form_.BrowseStartName());
  // A file name is preselected only when the form offers a non-empty one.
  if (!name.empty()) dialog.selectFile(ToQt(name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

void FrmGetFile::OnBrowse() {
  form_.SetComboText(Combo1->currentText().toStdString());
  // The form's states are shown before the file dialog opens and again after EndBrowse.
  form_.BeginBrowse();
  ShowForm();
  std::optional<std::string> chosen = ChooseFile();
  // A photometric file from outside is converted; the I-table written is the choice.
  if (chosen && IsPhotometricFile(*chosen)) chosen = RunConversion(state_, host_, *chosen, this);
  form_.EndBrowse(chosen);
  ShowForm();
  // Next is made the default button again after the nested dialogs.
  Command2->setDefault(true);
}

void FrmGetFile::OnNext() {
  form_.SetComboText(Combo1->currentText().toStdString());
  const GetFileFailure failure = form_.Next();
  ShowForm();
  if (failure != GetFileFailure::None) {
    // On any failure the focus goes back to the combo and the dialog stays open.
    Combo1->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (form_.ConversionPending()) {
    // The form is given the conversion's result; false keeps the dialog open on the combo.
    const bool converted = form_.ConversionClosed(RunConversion(state_, host_, form_.PendingConversion(), this));
    ShowForm();
    if (!converted) {
      Combo1->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  EditLuminaire(state_, host_, this);
  // The dialog is accepted only when the form reports that the luminaire description was accepted.
  const bool accepted = form_.LuminaireClosed();
  ShowForm();
  if (accepted) {
    QDialog::accept();
    return;
  }
  Combo1->setFocus(Qt::OtherFocusReason);
}

void FrmGetFile::OnCancel() {
  form_.Cancel();
  QDialog::reject();
}

void FrmGetFile::reject() {
  // While the form's buttons are disabled, Escape and the close button are ignored.
  if (form_.ButtonsEnabled()) OnCancel();
}

}  // namespace wayglow
