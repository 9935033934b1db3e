/*
 * Implements the busy notice as a raised panel holding one centred plain-text label. ProgressBegin
 * sets the caption, sizes the panel to it, centres it over its parent and paints it at once;
 * ProgressEnd hides it again.
 */
#include "ui/frm_please_wait.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wayglow {

FrmPleaseWait::FrmPleaseWait(QWidget* parent)
    : QFrame(parent, parent ? Qt::Widget : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FrmPleaseWait");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  Label1 = new QLabel(this);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(36, 24, 36, 24);
  layout->addWidget(Label1);
  hide();
}

void FrmPleaseWait::ProgressBegin(const std::string& caption) {
  Label1->setText(QString::fromStdString(caption));
  adjustSize();
  if (QWidget* host = parentWidget()) {
    move((host->width() - width()) / 2, (host->height() - height()) / 2);
    raise();
  }
  show();
  // repaint paints at once rather than waiting for the event loop, so the notice is visible as
  // soon as this returns.
  repaint();
}

void FrmPleaseWait::ProgressEnd() { hide(); }

}  // namespace wayglow
