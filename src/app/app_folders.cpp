/*
 * Decides where settings, working files and read-only resources live, and gets the user's data
 * folder ready. ChooseAppFolders counts a program as installed only when the share folder exists
 * beside its programs, and then takes the application folder from UserDataFolder. That folder is
 * empty when neither variable gives an absolute path. PrepareDataFolder reports why a folder
 * cannot be used, the empty one included, and DataFolderUnusableMessage wraps that reason in the
 * message shown.
 */
#include "app/app_folders.h"

#include <filesystem>
#include <system_error>

#include "app/startup.h"

namespace wayglow {

namespace fs = std::filesystem;

std::string UserDataFolder(const std::string& xdgDataHome, const std::string& home) {
  // A relative XDG_DATA_HOME is to be ignored, as if it were not set.
  const auto below = [](const std::string& folder, const char* rest) {
    // lexically_normal joins the parts without touching the disk, folding doubled separators, "."
    // and "..".
    return AppFolderFrom((fs::path(folder) / rest).lexically_normal().string());
  };
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return below(xdgDataHome, "wayglow");
  if (!home.empty() && home.front() == '/') return below(home, ".local/share/wayglow");
  return "";
}

AppFolders ChooseAppFolders(const std::string& programFolder, const std::string& shareFromPrograms,
                            const std::string& xdgDataHome, const std::string& home) {
  AppFolders folders;
  folders.App = folders.Resources = AppFolderFrom(programFolder);
  if (shareFromPrograms.empty()) return folders;
  std::error_code ec;
  // Resolved against the program folder: from /usr/bin/, "../share/wayglow" normalizes to
  // /usr/share/wayglow.
  const fs::path share = (fs::path(folders.App) / shareFromPrograms).lexically_normal();
  if (!fs::is_directory(share, ec)) return folders;
  folders.Installed = true;
  folders.Resources = AppFolderFrom(share.string());
  folders.App = UserDataFolder(xdgDataHome, home);
  return folders;
}

std::optional<std::string> PrepareDataFolder(const std::string& folder) {
  if (folder.empty()) return "neither XDG_DATA_HOME nor HOME names a folder";
  std::error_code ec;
  // A plain file in the folder's place gets its own reason before create_directories is tried.
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "a file of that name is in its place";
  fs::create_directories(folder, ec);
  if (ec) return "it could not be created (" + ec.message() + ")";
  if (!TestWriteAccess(folder)) return "it cannot be written";
  return std::nullopt;
}

std::string DataFolderUnusableMessage(const std::string& folder, const std::string& reason) {
  const std::string where =
      folder.empty() ? "in your own data folder, but " : "in the folder:\r\r       " + folder + "\r\rbut ";
  return "Wayglow keeps your settings and working files " + where + reason +
         ".\r\rThis session works in a temporary folder instead: the company name, the I-tables used and the "
         "other settings of this session will not be kept.";
}

}  // namespace wayglow
