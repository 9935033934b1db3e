/*
 * Builds the about box from the program's state. AboutTitle and AboutText supply the caption and
 * body, and the body is kept in text_ so Text() returns exactly what is shown. OK accepts the
 * dialog. Help asks the host for the about topic and leaves the box open. The fixed-size layout
 * gives the box the size its icon, text and buttons need, and the user cannot resize it.
 */
#include "ui/frm_about.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/host.h"
#include "reports/help_documents.h"
#include "ui/qt_host.h"

namespace wayglow {

FrmAbout::FrmAbout(const AppState& state, Host& host, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(AboutTitle(state)));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  text_ = DisplayText(AboutText(state));

  auto* icon = new QLabel(this);
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
  icon->setAlignment(Qt::AlignTop);
  auto* text = new QLabel(text_, this);
  // Plain text, so any characters in the about text that look like markup are shown as written.
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setDefault(true);
  help_ = new QPushButton(tr("&Help"), this);
  // The help path is copied for the lambda, so Help opens the file named when the box was built.
  // The host is captured by reference and must outlive the dialog.
  const std::string helpFile = state.HelpFilePath;
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(help_, &QPushButton::clicked, this, [&host, helpFile] {
    host.ShowHelp(helpFile, kHelpAboutTopic);
    // Lets the host's pending events run right after the help request, while the modal box stays
    // open.
    host.DoEvents();
  });

  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  body->addSpacing(10);
  body->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(help_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString FrmAbout::Text() const { return text_; }

}  // namespace wayglow
