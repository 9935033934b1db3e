#pragma once
// Where the save dialogs of reports and pictures start: the folder the user
// last saved one in (remembered from one session to the next in the data
// folder), else their documents folder, else their home folder; never the
// program's own folder.
#include <string>

namespace wayglow {

struct AppState;

// The folder to start in, ending in "/": the first of the remembered folder,
// `documents` and `home` that is an existing folder ("" when none is).
std::string SaveStartFolder(const AppState& state, const std::string& documents, const std::string& home);

// Remembers the folder of `savedFile`, a file the user chose to save; false
// when it could not be written (the next dialog then starts where it would
// have).
bool RememberSaveFolder(const AppState& state, const std::string& savedFile);

}  // namespace wayglow
