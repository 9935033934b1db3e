/*
 * Edits the yearly operating profile, the hours at full power and the dimmed periods, as two text
 * boxes. The EnergyForm member is loaded from the state when the dialog opens, carries the typed
 * text, and its Apply checks that text and stores it. When Apply reports a problem, the dialog
 * shows the message, selects the box the form blames and stays open. RunOperatingProfile shows the
 * dialog modally.
 */
#include "ui/frm_operating_profile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/host.h"

namespace wayglow {

FrmOperatingProfile::FrmOperatingProfile(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host) {
  setObjectName("FrmOperatingProfile");
  setWindowTitle(tr("Operating Profile"));
  // The form is opened before the boxes are made, because the boxes take their first text from it.
  form_.Open(state);

  Hours = new QLineEdit(QString::fromStdString(form_.HoursText), this);
  Hours->setObjectName("Hours");
  Dimmed = new QLineEdit(QString::fromStdString(form_.DimText), this);
  Dimmed->setObjectName("Dimmed");
  Dimmed->setPlaceholderText(tr("none; for example 0.5:2000, 30%:1000"));
  Dimmed->setMinimumWidth(Dimmed->fontMetrics().averageCharWidth() * 36);
  OkButton = new QPushButton(tr("OK"), this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(tr("Cancel"), this);

  auto* fields = new QFormLayout;
  fields->addRow(tr("&Hours a year at full power:"), Hours);
  fields->addRow(tr("&Dimmed periods (fraction of full power:hours a year, ...):"), Dimmed);
  auto* note = new QLabel(tr("All night at full power is 4200 hours a year. A dimmed period draws its fraction of "
                             "full power (0.5 or 50%) for its hours; the hours together may not pass the 8760 "
                             "of a year. The energy figures and the design job use this profile."),
                          this);
  note->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(note);
  layout->addLayout(buttons);

  connect(OkButton, &QPushButton::clicked, this, &FrmOperatingProfile::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The box text goes into the form before Apply, so the form judges what is on screen now. Failed
// picks the box to select: Dimmed when the form names it, Hours for anything else. Only an empty
// problem string lets the dialog close.
void FrmOperatingProfile::accept() {
  form_.HoursText = Hours->text().toStdString();
  form_.DimText = Dimmed->text().toStdString();
  if (const std::string problem = form_.Apply(state_); !problem.empty()) {
    host_.ShowMessage(MsgIcon::Warning, state_.ProductTitle, problem);
    QLineEdit* field = form_.Failed == ProfileField::Dimmed ? Dimmed : Hours;
    field->setFocus();
    field->selectAll();
    return;
  }
  QDialog::accept();
}

// F1 opens the help topic and is consumed. Every other key, Escape included, goes to QDialog's
// handling.
void FrmOperatingProfile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp(state_.HelpFilePath, kOperatingProfileHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// The dialog lives on the stack, only for the span of exec.
bool RunOperatingProfile(AppState& state, Host& host, QWidget* parent) {
  FrmOperatingProfile dialog(state, host, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace wayglow
