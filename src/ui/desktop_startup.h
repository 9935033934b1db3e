#pragma once
// The windowed steps of starting the program: one instance at a time, the
// frame placed and shown, the welcome dialog and the company-name prompt.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/startup.h"
#include "ui/frm_options.h"

class QLocalServer;

namespace wayglow {

struct AppState;
class Host;
class MainWindow;

enum class InstanceCheck {
  Alone,           // this is the only instance: the lock is held
  AnotherRunning,  // another instance holds the lock
  NoLock,          // the lock could not be made (the folder is not writable)
};

// The lock that keeps a second instance from using the application folder
// while this one runs: "Quillon-Instance.lock" in that folder. An installed
// copy's application folder is the user's own, so there it is one lock per user.
QString InstanceLockPath(const std::string& appFolder);
InstanceCheck AcquireInstanceLock(QLockFile& lock);

// The command line of the desktop program (Qt's own options already taken
// out): nothing, one I-table to start with, or --help.
struct StartArguments {
  std::optional<std::string> Itable;  // made absolute
  bool Help = false;
  QString Error;  // a usage error: the reason
};
StartArguments ParseStartArguments(const QStringList& arguments);
QString StartUsage();

// The running instance listens for I-tables handed over by a second start of
// the program on the same application folder, for this user only. Each is
// passed to `take`, whose answer goes back to the second start.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  using Taker = std::function<HandOverReply(const std::string& path)>;
  InstanceServer(const std::string& appFolder, Taker take, QObject* parent = nullptr);
  bool IsListening() const;

 private:
  QLocalServer* server_;
  Taker take_;
};

// Runs `end` on the main thread (from whatever event loop runs, a modal
// dialog's too) when SIGTERM, SIGHUP or SIGINT arrives, so that a program
// ended from outside (a logout, a kill) still clears its working files and
// keeps its settings.
void OnTerminationSignal(std::function<void()> end);

// A second start hands `path` to the instance running on `appFolder` and
// returns its answer; NoAnswer when none could be reached in time.
HandOverReply HandOverItable(const std::string& appFolder, const std::string& path);

// The modal dialogs the start-up shows; tests put their own in.
struct StartupDialogs {
  std::function<void()> Welcome;
  std::function<OptionsOutcome()> Options;
};
StartupDialogs DesktopDialogs(AppState& state, Host& host, MainWindow& frame);

// Places and shows the frame, shows the welcome dialog unless it was turned
// off, and asks for a company name when none is stored. False when the
// program is to end: no company name was given, or the options dialog's Quit.
bool ShowDesktop(AppState& state, Host& host, MainWindow& frame, const StartupDialogs& dialogs);

}  // namespace wayglow
