#pragma once
// An application state whose folder is a test's own, with the files that the
// I-table dialogs read and write kept there.
#include "app/app_state.h"
#include "support/temp_folder.h"

namespace wayglow::testing {

inline void UseAppFolder(AppState& state, const TempFolder& app) {
  state.AppFolder = app.path();
  state.Files.LuminairesUsedFile = app / "Quillon-LuminairesUsed.dat";
  state.Files.UserSettingsFile = app / "Quillon-user.cfg";
  state.Files.MultiFileModeFile = app / "Quillon-MultiFileMode.dat";
  state.Files.ConversionsFile = app / "Quillon-Conversions.dat";
  state.Files.WorkingItableFile = app / "tf-p1.tmp";
  state.Files.WindowsFile = app / "Quillon-Windows.cfg";
}

}  // namespace wayglow::testing
