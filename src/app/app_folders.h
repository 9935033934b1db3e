#pragma once
// Where the program keeps its files.
//
// A build tree, or a copy of it unpacked anywhere, is its own application
// folder: the settings, the working files and the shared resources (sample
// I-table, help file, documents, start-page picture) all lie beside the
// programs. An installed copy -- programs in <prefix>/bin, resources in
// <prefix>/share/wayglow -- keeps each user's settings and working files in
// that user's own data folder and only reads the share folder.
#include <optional>
#include <string>

namespace wayglow {

struct AppFolders {
  std::string App;        // settings and working files; ends in one separator
  std::string Resources;  // the shared resources, read only; ends in one separator
  bool Installed = false;
};

// The user's data folder for the program: $XDG_DATA_HOME/wayglow/ when that
// variable names an absolute folder, otherwise $HOME/.local/share/wayglow/;
// "" when neither is known.
std::string UserDataFolder(const std::string& xdgDataHome, const std::string& home);

// The folders of a program started from `programFolder`. It is an installed
// copy when `programFolder` + `shareFromPrograms` (the share folder of an
// installation as seen from its programs, "../share/wayglow") is a folder:
// the application folder is then the user's data folder (see
// UserDataFolder) and the resources come from the share folder. Otherwise
// both are the program's own folder, as they always were.
AppFolders ChooseAppFolders(const std::string& programFolder, const std::string& shareFromPrograms,
                            const std::string& xdgDataHome, const std::string& home);

// Makes the user's data folder (with its parents) when it is missing and
// checks that it can be written. std::nullopt when it is ready, otherwise the
// reason it cannot be used.
std::optional<std::string> PrepareDataFolder(const std::string& folder);

// The message of a data folder that cannot be used: the program goes on in a
// temporary folder whose settings are not kept.
std::string DataFolderUnusableMessage(const std::string& folder, const std::string& reason);

}  // namespace wayglow
