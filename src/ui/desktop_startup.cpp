#include "ui/desktop_startup.h"

#include "app/app_state.h"
#include "app/host.h"
#include "app/startup.h"
#include "app/welcome.h"
#include "ui/frm_startup.h"
#include "ui/main_window.h"

namespace wayglow {

QString InstanceLockPath(const std::string& appFolder) {
  return QString::fromStdString(appFolder + "Quillon-Instance.lock");
}

InstanceCheck AcquireInstanceLock(QLockFile& lock) {
  // A lock is never stale while its process runs, however old it is.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) return InstanceCheck::Alone;
  return lock.error() == QLockFile::LockFailedError ? InstanceCheck::AnotherRunning : InstanceCheck::NoLock;
}

StartupDialogs DesktopDialogs(AppState& state, Host& host, MainWindow& frame) {
  StartupDialogs dialogs;
  dialogs.Welcome = [&state, &host, &frame] {
    FrmStartup welcome(state, host, &frame);
    welcome.exec();
  };
  dialogs.Options = [&state, &host, &frame] { return RunOptions(state, host, &frame); };
  return dialogs;
}

bool ShowDesktop(AppState& state, Host& host, MainWindow& frame, const StartupDialogs& dialogs) {
  frame.PlaceAtStartup();
  frame.show();
  host.DoEvents();
  if (WelcomeWanted(state)) dialogs.Welcome();
  if (!state.CompanyName.empty()) return true;
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, NoCompanyNameMessage());
  if (dialogs.Options() == OptionsOutcome::Quit) return false;
  return !state.CompanyName.empty();
}

}  // namespace wayglow
