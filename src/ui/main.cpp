// quillon: the desktop program. Also the help viewer, when started as
// "quillon --help-topic N FILE" by the program itself.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPrinterInfo>

#include "app/app_state.h"
#include "app/startup.h"
#include "ui/desktop_startup.h"
#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace wayglow;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  if (const auto status = RunHelpViewerIfAsked(QApplication::arguments().mid(1))) return *status;

  AppState state;
  state.FormForeColour = Rgb{app.palette().color(QPalette::ButtonText).red(),
                             app.palette().color(QPalette::ButtonText).green(),
                             app.palette().color(QPalette::ButtonText).blue()};
  QtHost host;
  host.SetHelpProgram(QApplication::applicationFilePath());

  const std::string appFolder = AppFolderFrom(QDir::toNativeSeparators(QApplication::applicationDirPath()).toStdString());
  QLockFile lock(InstanceLockPath(appFolder));
  if (AcquireInstanceLock(lock) == InstanceCheck::AnotherRunning) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle, SecondInstanceMessage());
    return 1;
  }
  if (!TestWriteAccess(appFolder)) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle, WriteAccessDeniedMessage(appFolder));
    return 1;
  }

  // The program's current directory is its application folder: the last
  // spacing table lives there and the shut-down clears its temporary files.
  QDir::setCurrent(QString::fromStdString(appFolder));
  state.PrinterName = QPrinterInfo::defaultPrinterName().toUpper().toStdString();
  InitialiseState(state, appFolder, appFolder);

  MainWindow frame(state, host);
  if (!ShowDesktop(state, host, frame, DesktopDialogs(state, host, frame))) return 0;
  return QApplication::exec();
}
