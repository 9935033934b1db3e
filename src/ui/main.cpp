// quillon: the desktop program. Also the help viewer, when started as
// "quillon --help-topic N FILE" by the program itself.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QPrinterInfo>

#include <cstdio>
#include <exception>

#include "app/app_state.h"
#include "app/startup.h"
#include "ui/desktop_startup.h"
#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace wayglow;

namespace {

// The last word of an exception nothing else caught: said once, on standard
// error and in a message box, before the program ends with status 1.
void ReportUnexpected(const char* what) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "quillon: unexpected failure: %s\n", what);
  QMessageBox::critical(nullptr, QStringLiteral("Wayglow"),
                        QStringLiteral("Wayglow met an unexpected error and will close.\n\n%1")
                            .arg(QString::fromLocal8Bit(what)));
}

// Runs `work`; false when it threw, after ReportUnexpected.
template <typename Work>
bool RunGuarded(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    ReportUnexpected("out of memory");
  } catch (const std::exception& e) {
    ReportUnexpected(e.what());
  } catch (...) {
    ReportUnexpected("unknown error");
  }
  return false;
}

// Catches what an event handler throws, which Qt cannot carry through its
// event loops: the message, then every loop ends and main returns 1.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    if (RunGuarded([&] { handled = QApplication::notify(receiver, event); })) return handled;
    QCoreApplication::exit(1);
    return true;
  }
};

int RunDesktop(QApplication& app) {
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

}  // namespace

int main(int argc, char* argv[]) {
  GuardedApplication app(argc, argv);
  int status = 1;
  RunGuarded([&] { status = RunDesktop(app); });
  return status;
}
