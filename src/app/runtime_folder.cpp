#include "app/runtime_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace wayglow {
namespace {

// Names the folder a Wayglow program made, so that a program it starts (the
// help viewer) makes its own rather than lose it when the first one ends.
constexpr const char* kMadeByWayglow = "WAYGLOW_MADE_RUNTIME_DIR";

bool SessionHasRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const char* made = std::getenv(kMadeByWayglow);
  return !made || std::string(made) != runtime;
}

}  // namespace

RuntimeFolder::RuntimeFolder(const std::string& tempFolder) {
  if (SessionHasRuntimeFolder()) return;
  std::string pattern = (std::filesystem::path(tempFolder.empty() ? "/tmp" : tempFolder) / "wayglow-runtime-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return;  // mode 0700, as a runtime folder must be
  path_ = pattern;
  ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  ::setenv(kMadeByWayglow, path_.c_str(), 1);
}

void RuntimeFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

void UseRuntimeFolderIfNone(const std::string& folder) {
  if (SessionHasRuntimeFolder() || folder.empty()) return;
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv(kMadeByWayglow, folder.c_str(), 1);
}

}  // namespace wayglow
