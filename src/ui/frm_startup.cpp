/*
 * Builds the welcome dialog from the welcome caption and text, with a don't-show-again box and
 * Continue and Brief Tour buttons. Continue passes the box's state to ContinueWelcome and accepts;
 * Brief Tour opens the help topic and leaves the dialog open.
 */
#include "ui/frm_startup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/welcome.h"
#include "base/host.h"
#include "reports/help_documents.h"
#include "ui/qt_host.h"

namespace wayglow {

FrmStartup::FrmStartup(const AppState& state, Host& host, QWidget* parent)
    : QDialog(parent), state_(state), host_(host) {
  setWindowTitle(QString::fromStdString(WelcomeCaption()));
  // Drops the title bar's context help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  label2_ = new QLabel(DisplayText(WelcomeText(state)), this);
  label2_->setObjectName("Label2");
  label2_->setWordWrap(true);
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  check1_ = new QCheckBox(tr("Don't show me this again"), this);
  check1_->setObjectName("Check1");
  command1_ = new QPushButton(tr("&Continue"), this);
  command1_->setObjectName("Command1");
  // As the default button, Continue is what Enter presses wherever the focus is not on another
  // button.
  command1_->setDefault(true);
  command2_ = new QPushButton(tr("Brief Tour..."), this);
  command2_->setObjectName("Command2");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check1_);
  buttons->addStretch();
  buttons->addWidget(command2_);
  buttons->addWidget(command1_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label2_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setContentsMargins(18, 12, 18, 14);

  // Ticking the box hands the focus to Continue, so Enter closes the dialog.
  connect(check1_, &QCheckBox::clicked, command1_, [this] { command1_->setFocus(); });
  connect(command1_, &QPushButton::clicked, this, &FrmStartup::Continue);
  connect(command2_, &QPushButton::clicked, this, &FrmStartup::BriefTour);

  // Only the width is fixed; the word-wrapped welcome text sets the height.
  setFixedWidth(480);
  command1_->setFocus();
}

void FrmStartup::Continue() {
  // A marker that cannot be written only means the welcome shows again.
  ContinueWelcome(state_, check1_->isChecked());
  accept();
}

void FrmStartup::BriefTour() {
  host_.ShowHelp(state_.HelpFilePath, kHelpBriefTourTopic);
  // Pending events are processed before control returns to the modal dialog.
  host_.DoEvents();
}

}  // namespace wayglow
