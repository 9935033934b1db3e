#include "ui/itable_commands.h"

#include <QAction>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "base/host.h"
#include "ui/frm_get_file.h"
#include "ui/frm_lum_desc.h"
#include "ui/frm_multi_files.h"
#include "ui/main_window.h"

namespace wayglow {

bool SelectItable(AppState& state, Host& host, QWidget* parent, const std::optional<std::string>& given) {
  FrmGetFile dialog(state, host, parent, given);
  dialog.exec();
  return !state.ItableSelectionCancelled;
}

bool EnterMultiFileMode(AppState& state, Host& host, QWidget* parent) {
  BeginMultiFileMode(state);
  bool accepted = false;
  {
    FrmMultiFiles files(state, host, parent);
    accepted = files.exec() == QDialog::Accepted && EditLuminaire(state, host, parent);
  }
  if (!accepted) {
    CancelMultiFileMode(state);
    return false;
  }
  if (!CompleteMultiFileMode(state)) {
    // The batch is ready all the same; only the next batch's starting point is lost.
    host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                     "The folder and luminaire of this batch could not be remembered in " +
                         state.Files.MultiFileModeFile + ".");
  }
  return true;
}

void SwitchMultiFileMode(AppState& state, Host& host, MainWindow& window) {
  // The single file session comes back as it was: with its I-table in hand,
  // its commands are open again.
  const auto itableBack = [&] {
    if (state.CurrentItable.GammaCount > 0) window.ApplyCommandSituation(CommandSituation::SelectionAccepted);
  };
  if (state.MultiFileMode) {
    LeaveMultiFileMode(state, host);
    window.ApplyCommandSituation(CommandSituation::MultiLeft);
    itableBack();
    return;
  }
  bool entered = false;
  {
    // The mark shows while the batch is being chosen.
    window.ActionOf(Command::MnuMulti)->setChecked(true);
    const MainWindow::TopMenusDisabled disabled(window);
    entered = EnterMultiFileMode(state, host, &window);
  }
  window.ApplyCommandSituation(entered ? CommandSituation::MultiEntered : CommandSituation::MultiCancelled);
  if (!entered) itableBack();
}

}  // namespace wayglow
