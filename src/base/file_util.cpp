#include "base/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

#include "base/text_codec.h"
#include "base/text_util.h"

namespace fs = std::filesystem;

namespace wayglow {

FilePtr OpenRegularFile(const std::string& path) {
  if (path.empty()) return nullptr;
  // Non-blocking, so that a FIFO without a writer does not hold the open up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
    ::close(fd);
    return nullptr;
  }
  FilePtr file(::fdopen(fd, "rb"));
  if (!file) ::close(fd);
  return file;
}

bool FileExists(const std::string& path) { return OpenRegularFile(path) != nullptr; }

std::string WhyNotReadable(const std::string& path) {
  if (path.empty()) return "no file name";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::generic_category().message(errno);
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  const int error = errno;
  ::close(fd);
  if (!known) return std::generic_category().message(error);
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  return "";
}

namespace {

bool WildcardMatch(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (WildcardMatch(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' && *pattern != *name) return false;
  }
  return *name == '\0';
}

}  // namespace

void DeleteFiles(const std::string& pathOrPattern) {
  std::error_code ec;
  const std::string name = NameOf(pathOrPattern);
  if (name.find_first_of("*?") == std::string::npos) {
    if (FileExists(pathOrPattern)) fs::remove(pathOrPattern, ec);
    return;
  }
  std::string folder = FolderOf(pathOrPattern);
  if (folder.empty()) folder = ".";
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string entry = it->path().filename().string();
    if (WildcardMatch(name.c_str(), entry.c_str())) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool CopyFileTo(const std::string& from, const std::string& to) {
  const auto bytes = ReadWholeFile(from);
  return bytes && WriteWholeFile(to, *bytes);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const FilePtr file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  std::string data;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) data.append(buffer, got);
  if (std::ferror(file.get())) return std::nullopt;
  return data;
}

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The kernel's rule for following a link (fs.protected_symlinks): in a sticky
// folder that anyone may write, only a link owned by the follower or by the
// folder's owner is followed.
bool MayFollowLink(const std::string& link, const struct stat& linkInfo) {
  if (linkInfo.st_uid == ::geteuid()) return true;
  std::string folder = FolderOf(link);
  if (folder.empty()) folder = ".";
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return false;
  const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
  return !shared || folderInfo.st_uid == linkInfo.st_uid;
}

// Follows symbolic links to the path a write really goes to; a link to a
// missing file gives that file's path. std::nullopt with `error` set (and
// `why` for a refusal errno cannot say) when the chain is too long, a link
// cannot be read or may not be followed.
std::optional<std::string> FinalTarget(const std::string& path, int& error, std::string* why = nullptr) {
  std::string target = path;
  for (int links = 0; links < 40; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    if (!MayFollowLink(target, info)) {
      error = EACCES;
      if (why) {
        *why = "it is a symbolic link of another user in a folder that everyone may write (" + target +
               "); it is not followed, as the system itself would not follow it";
      }
      return std::nullopt;
    }
    std::string link(4096, '\0');
    const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
    if (size < 0 || static_cast<size_t>(size) >= link.size()) {
      error = size < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    link.resize(static_cast<size_t>(size));
    target = link.front() == kPathSeparator ? link : FolderOf(target) + link;
  }
  error = ELOOP;
  return std::nullopt;
}

bool WriteAll(int fd, const std::string& bytes, int& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes into a device or pipe as it stands. A pipe that no program reads
// is refused at once rather than waited on.
WriteResult WriteIntoDevice(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {false, errno == ENXIO ? "it is a pipe that no program reads" : ErrorText(errno)};
  int error = 0;
  bool ok = ::fcntl(fd, F_SETFL, O_WRONLY) == 0;
  if (!ok) error = errno;
  ok = ok && WriteAll(fd, bytes, error);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? WriteResult{true, {}} : WriteResult{false, ErrorText(error)};
}

// Writes an existing regular file where it stands: the room for the new
// bytes is reserved first, so that a full disk (or a file size limit) refuses
// the write while the old file is still whole; only then is it overwritten
// and cut to its new length.
WriteResult WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {false, ErrorText(errno)};
  int error = 0;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) error = errno != 0 ? errno : EINVAL;
  if (ok && !bytes.empty()) {
    error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    ok = error == 0;
  }
  ok = ok && WriteAll(fd, bytes, error);
  if (ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    ok = false;
    error = errno;
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? WriteResult{true, {}} : WriteResult{false, ErrorText(error)};
}

// Creates a new file beside `target` under a name nobody uses ("" when none
// can be made, `error` set); the kernel applies the umask to its mode.
int CreateSideFile(const std::string& target, std::string& sidePath, int& error) {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  // Short enough that the name stays within the 255 bytes a name may have.
  const std::string stem = "." + NameOf(target).substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%08x%04x.part", random(), (counter++ ^ static_cast<unsigned>(::getpid())) & 0xffff);
    sidePath = FolderOf(target) + stem + suffix;
    const int fd = ::open(sidePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = errno;
  sidePath.clear();
  return -1;
}

}  // namespace

WriteResult WriteOutputFile(const std::string& path, const std::string& bytes, OutputNamedBy namedBy) {
  if (path.empty() || NameOf(path).empty()) return {false, "no file name"};
  int error = 0;
  std::string why;
  if (namedBy == OutputNamedBy::Program) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return {false, "it is a symbolic link; a file the program names itself is never written through a link"};
    }
  }
  const std::optional<std::string> target = FinalTarget(path, error, &why);
  if (!target) return {false, why.empty() ? ErrorText(error) : why};
  struct stat info {};
  const bool exists = ::stat(target->c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return {false, ErrorText(errno)};
  if (exists && S_ISDIR(info.st_mode)) return {false, "it is a folder"};
  if (exists && S_ISBLK(info.st_mode)) return {false, "it is a disk device, not a file"};
  if (exists && S_ISSOCK(info.st_mode)) return {false, "it is a socket, not a file"};
  if (exists && !S_ISREG(info.st_mode) && namedBy == OutputNamedBy::Program) {
    return {false, "it is not a regular file"};
  }
  // A terminal, /dev/null, a pipe: what is written goes into it, as with a
  // redirection; such a thing is never replaced by a file.
  if (exists && !S_ISREG(info.st_mode)) return WriteIntoDevice(*target, bytes);

  std::string side;
  const int fd = CreateSideFile(*target, side, error);
  if (fd < 0) {
    // A folder that takes no new file (read-only, not ours) cannot have the
    // file replaced; one that can be written is written where it stands.
    if ((error == EACCES || error == EPERM) && exists && ::access(target->c_str(), W_OK) == 0) {
      return WriteInPlace(*target, bytes);
    }
    return {false, ErrorText(error)};
  }
  bool ok = true;
  if (exists) {
    // The new file keeps the old one's owner (where allowed) and mode.
    [[maybe_unused]] const int owned = ::fchown(fd, info.st_uid, info.st_gid);
    if (::fchmod(fd, info.st_mode & 07777) != 0) {
      ok = false;
      error = errno;
    }
  }
  ok = ok && WriteAll(fd, bytes, error);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(side.c_str(), target->c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(side.c_str());
    return {false, ErrorText(error)};
  }
  return {true, {}};
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) { return WriteOutputFile(path, bytes).ok; }

bool SameFileByIdentity(const std::string& a, const std::string& b) {
  struct stat infoA {}, infoB {};
  const bool hasA = ::stat(a.c_str(), &infoA) == 0, hasB = ::stat(b.c_str(), &infoB) == 0;
  if (hasA && hasB) return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
  if (hasA != hasB) return false;
  // Neither exists: where a write to each would go.
  auto resolved = [](const std::string& path) {
    int error = 0;
    const std::string target = FinalTarget(path, error).value_or(path);
    std::error_code ec;
    const fs::path absolute = fs::absolute(target, ec);
    const fs::path canonical = fs::weakly_canonical(ec ? fs::path(target) : absolute, ec);
    return (ec ? absolute : canonical).lexically_normal().string();
  };
  return resolved(a) == resolved(b);
}

float SystemSecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
  return static_cast<float>(seconds);
}

std::string UniqueTempName(std::string& lastStamp, const std::string& folder, const SecondsTimer& timer) {
  for (;;) {
    std::string digits = Trim(NumberText(timer()));
    std::erase(digits, '.');
    if (digits == lastStamp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    lastStamp = digits;
    const std::string name = "tf-p" + digits + ".tmp";
    if (!FileExists(JoinPath(folder, name))) return name;
  }
}

std::string UniqueTempNameNow(std::string& lastStamp, const std::string& folder, const SecondsTimer& timer) {
  std::string digits = Trim(NumberText(timer()));
  std::erase(digits, '.');
  const bool sameTick = digits == lastStamp;
  lastStamp = digits;
  for (int n = sameTick ? 2 : 1;; ++n) {
    const std::string name = "tf-p" + digits + (n > 1 ? "-" + std::to_string(n) : "") + ".tmp";
    if (!FileExists(JoinPath(folder, name))) return name;
  }
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  const auto data = ReadWholeFile(path);
  if (!data) return std::nullopt;
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < data->size(); ++i) {
    const char c = (*data)[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(Cp1252ToUtf8(current));
      current.clear();
      if (c == '\r' && i + 1 < data->size() && (*data)[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(Cp1252ToUtf8(current));
  return lines;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
  const FilePtr file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  std::string line;
  for (int c = std::getc(file.get()); c != EOF && c != '\r' && c != '\n'; c = std::getc(file.get())) {
    if (line.size() >= kMaxFirstLineBytes) break;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file.get())) return std::nullopt;
  return Cp1252ToUtf8(line);
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, bool append) {
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp1252(line) + "\r\n";
  if (!append) return WriteWholeFile(path, bytes);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace wayglow
