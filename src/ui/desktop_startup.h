#pragma once
// The windowed steps of starting the program: one instance at a time, the
// frame placed and shown, the welcome dialog and the company-name prompt.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

#include "ui/frm_options.h"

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
// while this one runs: "Quillon-Instance.lock" in that folder, shared by every
// user of the machine.
QString InstanceLockPath(const std::string& appFolder);
InstanceCheck AcquireInstanceLock(QLockFile& lock);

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
