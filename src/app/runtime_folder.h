#pragma once
// The session's runtime folder (XDG_RUNTIME_DIR) for a program started
// without one: Qt would warn on standard error and make a folder
// "runtime-<user>" in the temporary folder that outlives the program. A
// private folder stands in for it and goes with the program.
#include <string>

namespace wayglow {

class RuntimeFolder {
 public:
  // When XDG_RUNTIME_DIR is unset or empty, or names the folder a Wayglow
  // program that started this one made for itself, makes a private folder
  // "wayglow-runtime-XXXXXX" in `tempFolder` and sets the variable to it;
  // otherwise leaves everything as it is.
  explicit RuntimeFolder(const std::string& tempFolder);
  // Removes the folder it made, with anything left in it.
  ~RuntimeFolder() { Remove(); }
  // The same at once (a program ending by a signal).
  void Remove();
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  // The folder made, "" when the session's own is used (or none could be made).
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Sets XDG_RUNTIME_DIR to `folder` (a private folder of this process, mode
// 0700, without a trailing separator) when the session gives none.
void UseRuntimeFolderIfNone(const std::string& folder);

}  // namespace wayglow
