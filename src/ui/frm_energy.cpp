/*
 * Shows a modal dialog with the energy report in an unwrapped fixed-width text box, beneath a line
 * naming the operating profile it rests on. ShowReport rebuilds both from the shared state when
 * the dialog is built. It runs again only when the operating profile dialog reports that it took a
 * profile. RunEnergy blocks until the dialog is closed.
 */
#include "ui/frm_energy.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/energy_form.h"
#include "base/host.h"
#include "design/energy_report.h"
#include "ui/frm_operating_profile.h"

namespace wayglow {

FrmEnergy::FrmEnergy(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host) {
  setObjectName("FrmEnergy");
  setWindowTitle(tr("Energy at Compliance"));
  setSizeGripEnabled(true);

  Profile = new QLabel(this);
  Profile->setObjectName("Profile");
  Profile->setWordWrap(true);
  ProfileButton = new QPushButton(tr("Operating &Profile..."), this);
  ProfileButton->setObjectName("ProfileButton");
  Report = new QPlainTextEdit(this);
  Report->setReadOnly(true);
  Report->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-pitch font keeps the report's columns lined up.
  Report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  CloseButton = new QPushButton(tr("&Close"), this);
  // With no auto-default button, Enter does not open the profile dialog or close the window by
  // accident.
  ProfileButton->setAutoDefault(false);
  CloseButton->setAutoDefault(false);

  auto* profile = new QHBoxLayout;
  profile->addWidget(Profile, 1);
  profile->addWidget(ProfileButton);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(tr("The system power is the luminaire description's (or each converted file's)."), this),
                     1);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(profile);
  layout->addWidget(Report, 1);
  layout->addLayout(buttons);

  connect(ProfileButton, &QPushButton::clicked, this, &FrmEnergy::ChangeProfile);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 600);
  ShowReport();
}

void FrmEnergy::ChangeProfile() {
  // When no profile is taken, the shown figures stay as they were.
  if (RunOperatingProfile(state_, host_, this)) ShowReport();
}

void FrmEnergy::ShowReport() {
  Profile->setText(tr("Operating profile: %1").arg(QString::fromStdString(ProfileText(state_.Profile))));
  QString text;
  // Every line gets a newline, the last one included.
  for (const std::string& line : EnergyForm::ReportLines(state_)) text += QString::fromStdString(line) + '\n';
  Report->setPlainText(text);
}

void RunEnergy(AppState& state, Host& host, QWidget* parent) {
  FrmEnergy window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
