/*
 * Implements the program's Host with Qt. Message boxes, the report viewers and help open over the
 * modal dialog that is open, else over the main window. Progress calls go to whichever
 * ProgressView was set last, or nowhere when none is. Core text with carriage-return line breaks
 * is converted for display by DisplayText.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/frm_batch_results.h"
#include "ui/frm_viewer.h"
#include "ui/help_viewer.h"

namespace wayglow {

QString DisplayText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // Pairs are replaced first, since replacing lone carriage returns first would turn each pair
  // into two line breaks.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

ProgressView* QtHost::SetProgressView(ProgressView* view) {
  ProgressView* previous = progress_;
  progress_ = view;
  return previous;
}

QWidget* QtHost::DialogParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  // The QPointer gives nullptr once the main window is destroyed, and the dialog then has no
  // parent.
  return mainWindow_.data();
}

namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgResult QtHost::ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                              MsgButtons buttons) {
  // An empty title is the platform's default: the application's name.
  const QString caption = title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title);
  QMessageBox box(IconOf(icon), caption, DisplayText(text), QMessageBox::NoButton, DialogParent());
  // Plain text, so markup-like characters in core messages show exactly as written.
  box.setTextFormat(Qt::PlainText);
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: break;
  }
  // Escape or the close box: the way out that changes nothing.
  switch (buttons) {
    // Ok alone can only answer Ok, YesNo has no Cancel and so gives No, and OkCancel and
    // YesNoCancel give Cancel.
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    default: return MsgResult::Cancel;
  }
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::DoEvents() { QCoreApplication::processEvents(); }

void QtHost::ProgressBegin(const std::string& caption) {
  // Without a view set, each progress call does nothing.
  if (progress_) progress_->ProgressBegin(caption);
}

void QtHost::ProgressLabels(const std::string& label1, const std::string& label2) {
  if (progress_) progress_->ProgressLabels(label1, label2);
}

void QtHost::ProgressValue(int percent) {
  if (progress_) progress_->ProgressValue(percent);
}

void QtHost::ProgressEnd() {
  if (progress_) progress_->ProgressEnd();
}

void QtHost::ShowReportViewer(AppState& state) { RunViewer(state, *this, DialogParent()); }

void QtHost::ShowBatchResults(AppState& state) { RunBatchResults(state, *this, DialogParent()); }

void QtHost::ShowHelp(const std::string& helpFile, int topic) {
  // With no help program set, the request is dropped without a message.
  if (helpProgram_.isEmpty()) return;
  // The viewer opens beside the dialog the help was asked from, or beside
  // the program's window when it was asked there.
  const QWidget* window = mainWindow_ ? mainWindow_.data() : DialogParent();
  const QWidget* active = QApplication::activeModalWidget();
  if (!active) active = QApplication::activeWindow();
  // Each rectangle is empty when its window is missing or hidden, and the active one also when it
  // is the main window itself.
  StartHelpViewer(helpProgram_, QString::fromStdString(helpFile), topic,
                  window && window->isVisible() ? window->frameGeometry() : QRect(),
                  active && active != window && active->isVisible() ? active->frameGeometry() : QRect());
}

}  // namespace wayglow
