#pragma once
// The folder the save dialogs of reports and pictures start in, and the
// folder remembered after a choice (see app/save_folder.h).
#include <QString>

namespace wayglow {

struct AppState;

// The last folder the user saved in, else their documents folder, else
// their home folder; ends in "/".
QString SaveDialogFolder(const AppState& state);
// `name` in that folder.
QString SaveDialogSuggestion(const AppState& state, const QString& name);
// Remembers the folder of a file chosen in a save dialog (nothing when
// `chosen` is empty: the dialog was cancelled).
void RememberSaveDialogChoice(const AppState& state, const QString& chosen);

}  // namespace wayglow
