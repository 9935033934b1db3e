// quillon: the desktop program. Also the help viewer, when started as
// "quillon --help-topic N FILE" by the program itself.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "app/app_folders.h"
#include "app/app_state.h"
#include "app/runtime_folder.h"
#include "app/startup.h"
#include "base/text_util.h"
#include "ui/desktop_startup.h"
#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace wayglow;

#ifndef WAYGLOW_SHARE_FROM_PROGRAMS
#define WAYGLOW_SHARE_FROM_PROGRAMS ""
#endif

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

int RunDesktop(QApplication& app, RuntimeFolder& runtime) {
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  const QStringList arguments = QApplication::arguments().mid(1);
  if (const auto status = RunHelpViewerIfAsked(arguments)) return *status;
  const StartArguments start = ParseStartArguments(arguments);
  if (!start.Error.isEmpty() || start.Help) {
    std::fputs(qPrintable(start.Help ? StartUsage() : "quillon: " + start.Error + "\n\n" + StartUsage()),
               start.Help ? stdout : stderr);
    return start.Help ? 0 : 2;
  }

  AppState state;
  state.FormForeColour = Rgb{app.palette().color(QPalette::ButtonText).red(),
                             app.palette().color(QPalette::ButtonText).green(),
                             app.palette().color(QPalette::ButtonText).blue()};
  QtHost host;
  host.SetHelpProgram(QApplication::applicationFilePath());

  AppFolders folders = ChooseAppFolders(QDir::toNativeSeparators(QApplication::applicationDirPath()).toStdString(),
                                        WAYGLOW_SHARE_FROM_PROGRAMS, qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                                        qEnvironmentVariable("HOME").toStdString());
  // An installed copy whose user has no usable data folder still runs, in a
  // folder of its own that goes when it ends.
  std::unique_ptr<QTemporaryDir> sessionFolder;
  if (folders.Installed) {
    if (const auto problem = PrepareDataFolder(folders.App)) {
      host.ShowMessage(MsgIcon::Warning, state.ProductTitle, DataFolderUnusableMessage(folders.App, *problem));
      sessionFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/wayglow-XXXXXX"));
      if (!sessionFolder->isValid()) {
        host.ShowMessage(MsgIcon::Error, state.ProductTitle, WriteAccessDeniedMessage(AppFolderFrom(QDir::tempPath().toStdString())));
        return 1;
      }
      folders.App = AppFolderFrom(sessionFolder->path().toStdString());
    }
  }

  QLockFile lock(InstanceLockPath(folders.App));
  if (AcquireInstanceLock(lock) == InstanceCheck::AnotherRunning) {
    const HandOverReply reply =
        start.Itable ? HandOverItable(folders.App, *start.Itable) : HandOverReply::NoAnswer;
    if (reply == HandOverReply::Accepted) return 0;
    host.ShowMessage(MsgIcon::Error, state.ProductTitle,
                     start.Itable ? HandOverRefusedMessage(reply, *start.Itable) : SecondInstanceMessage());
    return 1;
  }
  if (!TestWriteAccess(folders.App)) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle, WriteAccessDeniedMessage(folders.App));
    return 1;
  }

  // The program's current directory is its application folder: the last
  // spacing table lives there and the shut-down clears its temporary files.
  QDir::setCurrent(QString::fromStdString(folders.App));
  state.PrinterName = QPrinterInfo::defaultPrinterName().toUpper().toStdString();
  InitialiseState(state, folders, folders.App);

  MainWindow frame(state, host);
  std::optional<InstanceServer> server;
  server.emplace(folders.App, [&frame](const std::string& path) { return frame.TakeGivenItable(path); });
  // Ended from outside, even with a dialog open: the shut-down steps as on
  // closing the window, then at once out (the dialogs' own loops are left as
  // they are).
  OnTerminationSignal([&] {
    frame.RunShutdown();
    server.reset();
    lock.unlock();
    sessionFolder.reset();
    runtime.Remove();
    std::_Exit(0);
  });
  if (!ShowDesktop(state, host, frame, DesktopDialogs(state, host, frame))) return 0;
  frame.OfferJobRecovery();
  if (start.Itable) frame.OpenGivenItable(*start.Itable);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before Qt starts, which looks for the session's runtime folder.
  const char* temp = std::getenv("TMPDIR");
  RuntimeFolder runtime(temp ? temp : "");
  GuardedApplication app(argc, argv);
  KeepNumbersInTheCLocale();
  int status = 1;
  RunGuarded([&] { status = RunDesktop(app, runtime); });
  return status;
}
