#include "cli/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace wayglow {
namespace {

constexpr const char* kPrefix = "quillon-cli-";
constexpr std::time_t kStaleAfterSeconds = 60;
constexpr int kSignals[] = {SIGINT, SIGTERM};

// What the signal handler needs, set before it is installed. One folder per
// process: the CLI runs one command at a time.
volatile std::sig_atomic_t gFolderFd = -1;
char gFolderPath[4096];
struct sigaction gPrevious[2];

// Removes the files of an open folder, then the folder. Async-signal-safe:
// system calls only. A few passes, as removing while reading may skip entries.
void RemoveOpenFolder(int fd, const char* path) {
  alignas(dirent64) char buffer[4096];
  for (int pass = 0; pass < 8; ++pass) {
    bool removed = false;
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (::unlinkat(fd, name, 0) == 0 || ::unlinkat(fd, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
    if (!removed) break;
  }
  ::rmdir(path);
}

extern "C" void RemoveFolderOnSignal(int signal) {
  const int fd = gFolderFd;
  if (fd >= 0) {
    gFolderFd = -1;
    RemoveOpenFolder(fd, gFolderPath);
  }
  // End as the signal would have ended the process.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// A folder of an earlier run that no live run holds and that is older than a
// minute (so never one a starting run has just made and not yet locked).
bool IsLeftOver(const fs::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
  if (std::time(nullptr) - info.st_mtime < kStaleAfterSeconds) return false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

void RemoveLeftOvers(const fs::path& temp) {
  std::error_code ec;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != std::strlen(kPrefix) + 6 || name.rfind(kPrefix, 0) != 0) continue;
    if (!IsLeftOver(it->path())) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

PrivateFolder::PrivateFolder() {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return;
  RemoveLeftOvers(temp);
  std::string pattern = (temp / (std::string(kPrefix) + "XXXXXX")).string();
  if (pattern.size() >= sizeof gFolderPath || !::mkdtemp(pattern.data())) return;
  fd_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fs::remove_all(pattern, ec);
    return;
  }
  path_ = pattern + "/";
  std::strcpy(gFolderPath, pattern.c_str());
  gFolderFd = fd_;
  struct sigaction action {};
  action.sa_handler = RemoveFolderOnSignal;
  sigemptyset(&action.sa_mask);
  for (const int s : kSignals) sigaddset(&action.sa_mask, s);
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

PrivateFolder::~PrivateFolder() {
  if (fd_ < 0) return;
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  gFolderFd = -1;
  std::error_code ec;
  fs::remove_all(path_, ec);
  ::close(fd_);
}

}  // namespace wayglow
