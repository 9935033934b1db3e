#pragma once
// What every harness shares: a host that says nothing, and a scratch folder
// that holds the input as a file, because the readers open files by path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/host.h"

namespace wayglow::fuzz {

// Answers every message with its first button and shows nothing.
class QuietHost : public SilentHost {
 public:
  MsgResult ShowMessage(MsgIcon, const std::string&, const std::string&, MsgButtons buttons) override {
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
  }
};

// One private folder per process, removed when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wayglow-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // A path in the folder ("" when the folder could not be made).
  std::string Path(const std::string& name) const { return path_.empty() ? "" : path_ + name; }

  // Writes the input to `name` and returns its path ("" on failure).
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = Path(name);
    if (path.empty()) return "";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return out ? path : "";
  }

 private:
  std::string path_;
};

// The process's scratch folder.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace wayglow::fuzz

// Every harness defines this libFuzzer entry point; it returns 0 and prints nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
