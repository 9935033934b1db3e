/*
 * Picks the folder a save dialog opens in, and records the folder of each saved file as one line
 * in the text file the state's file catalogue names. SaveStartFolder reads that line back and
 * falls through to the documents and home folders. RememberSaveFolder writes the line, so the two
 * functions share only that file.
 */
#include "app/save_folder.h"

#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "base/file_util.h"

namespace wayglow {

namespace {

// `folder` ending in one "/" when it is an existing folder, else "".
std::string ExistingFolder(const std::string& folder) {
  if (folder.empty()) return {};
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return {};
  return folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
}

}  // namespace

std::string SaveStartFolder(const AppState& state, const std::string& documents, const std::string& home) {
  std::string remembered;
  if (!state.Files.SaveFolderFile.empty())
    if (const auto text = ReadWholeFile(state.Files.SaveFolderFile)) remembered = text->substr(0, text->find('\n'));
  // The remembered folder is tried first, so a folder deleted since then falls through: remembered
  // "/gone" with documents "/home/u/Docs" gives "/home/u/Docs/".
  for (const std::string& folder : {remembered, documents, home})
    if (std::string found = ExistingFolder(folder); !found.empty()) return found;
  return {};
}

bool RememberSaveFolder(const AppState& state, const std::string& savedFile) {
  if (state.Files.SaveFolderFile.empty()) return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(savedFile, error);
  if (error) return false;
  const std::string folder = absolute.parent_path().string();
  // The reader keeps only the text before the first newline, so a folder whose name holds one is
  // not written.
  if (folder.empty() || folder.find('\n') != std::string::npos) return false;
  return WriteWholeFile(state.Files.SaveFolderFile, folder + "\n");
}

}  // namespace wayglow
