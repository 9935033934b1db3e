#include "ui/frm_energy.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/host.h"

namespace wayglow {

FrmEnergy::FrmEnergy(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host) {
  setObjectName("FrmEnergy");
  setWindowTitle(tr("Energy at Compliance"));
  setSizeGripEnabled(true);
  form_.Open(state);

  Hours = new QLineEdit(QString::fromStdString(form_.HoursText), this);
  Hours->setObjectName("Hours");
  Dimmed = new QLineEdit(QString::fromStdString(form_.DimText), this);
  Dimmed->setObjectName("Dimmed");
  Dimmed->setPlaceholderText(tr("none; for example 0.5:2000, 0.3:1000"));
  ApplyButton = new QPushButton(tr("&Apply"), this);
  Report = new QPlainTextEdit(this);
  Report->setReadOnly(true);
  Report->setLineWrapMode(QPlainTextEdit::NoWrap);
  Report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  CloseButton = new QPushButton(tr("&Close"), this);
  ApplyButton->setAutoDefault(false);
  CloseButton->setAutoDefault(false);

  auto* profile = new QFormLayout;
  profile->addRow(tr("Hours a year at full power:"), Hours);
  profile->addRow(tr("Dimmed periods (fraction of full power:hours a year, ...):"), Dimmed);
  auto* apply = new QHBoxLayout;
  apply->addWidget(new QLabel(tr("The system power is the luminaire description's (or each converted file's)."), this),
                   1);
  apply->addWidget(ApplyButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(profile);
  layout->addLayout(apply);
  layout->addWidget(Report, 1);
  layout->addLayout(buttons);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyProfile(); });
  connect(Hours, &QLineEdit::returnPressed, this, [this] { ApplyProfile(); });
  connect(Dimmed, &QLineEdit::returnPressed, this, [this] { ApplyProfile(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 600);
  ShowReport();
}

bool FrmEnergy::ApplyProfile() {
  form_.HoursText = Hours->text().toStdString();
  form_.DimText = Dimmed->text().toStdString();
  if (const std::string problem = form_.Apply(state_); !problem.empty()) {
    host_.ShowMessage(MsgIcon::Warning, state_.ProductTitle, problem);
    return false;
  }
  ShowReport();
  return true;
}

void FrmEnergy::ShowReport() {
  QString text;
  for (const std::string& line : EnergyForm::ReportLines(state_)) text += QString::fromStdString(line) + '\n';
  Report->setPlainText(text);
}

void RunEnergy(AppState& state, Host& host, QWidget* parent) {
  FrmEnergy window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
