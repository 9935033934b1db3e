/*
 * File helpers built on one rule: reads go through OpenRegularFile, so only regular files are
 * read. Whole-file writes go to a ".part" file beside the target and are renamed over it. Line
 * files are Windows-1252 with CRLF on disk and UTF-8 in memory. Temp names come from a clock stamp
 * with its point removed, and paths split at the last kPathSeparator.
 */
#include "app/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/text_codec.h"
#include "app/text_util.h"

namespace fs = std::filesystem;

namespace wayglow {

FilePtr OpenRegularFile(const std::string& path) {
  if (path.empty()) return nullptr;
  // Non-blocking, so that a FIFO without a writer does not hold the open up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // A folder, FIFO or device is refused here; resetting the flags to O_RDONLY clears O_NONBLOCK so
  // later reads block normally.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
    ::close(fd);
    return nullptr;
  }
  FilePtr file(::fdopen(fd, "rb"));
  // When fdopen fails no FILE owns the descriptor, so it is closed by hand.
  if (!file) ::close(fd);
  return file;
}

// A folder, or a file that cannot be opened for reading, counts as missing.
bool FileExists(const std::string& path) { return OpenRegularFile(path) != nullptr; }

namespace {

// '*' matches any run, the empty one included, tried from shortest to longest; '?' matches one
// character; all else must be equal, case included.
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
  // Wildcards count only in the last path part; a plain name removes that one file if it is
  // regular.
  if (name.find_first_of("*?") == std::string::npos) {
    if (FileExists(pathOrPattern)) fs::remove(pathOrPattern, ec);
    return;
  }
  std::string folder = FolderOf(pathOrPattern);
  if (folder.empty()) folder = ".";
  // Stops at the first listing error; only regular files are removed, and failures are ignored.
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
  // A read error gives nothing rather than partial data; an empty file gives "".
  if (std::ferror(file.get())) return std::nullopt;
  return data;
}

WriteResult WriteOutputFile(const std::string& pathAsNamed, const std::string& bytes) {
  std::error_code ec;
  if (pathAsNamed.empty()) return {false, "no file name"};
  // A link is followed: the file it names is replaced and the link stays.
  std::string path = pathAsNamed;
  if (fs::is_symlink(fs::symlink_status(pathAsNamed, ec))) {
    path = fs::weakly_canonical(pathAsNamed, ec).string();
    if (ec) return {false, ec.message()};
  }
  const fs::file_status target = fs::status(path, ec);  // "not found" is no error here
  if (fs::is_directory(target)) return {false, "it is a folder"};
  // A device, a FIFO or a socket is never replaced by a file.
  if (fs::exists(target) && !fs::is_regular_file(target)) return {false, "it is not a regular file"};
  // The temp file sits beside the target, so the rename stays in one folder and replaces the old
  // file whole.
  const std::string temp = path + ".part";
  bool written = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      written = !out.fail();
    }
  }
  if (written) {
    if (fs::exists(target)) fs::permissions(temp, target.permissions(), ec);  // the file keeps its mode
    // A failure to copy the mode is not reported; only the rename decides the result.
    ec.clear();
    fs::rename(temp, path, ec);
    if (!ec) return {true, {}};
  }
  std::error_code ignored;
  fs::remove(temp, ignored);
  return {false, ec ? ec.message() : "cannot be written"};
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) { return WriteOutputFile(path, bytes).ok; }

float SystemSecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The fraction comes from the epoch milliseconds. At 13:05:07.250 this gives 47107.25.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
  return static_cast<float>(seconds);
}

// Waits in 1 ms steps until the stamp changes, then tries the name once. If that name exists, the
// next pass sees the same stamp and waits again. For a stamp whose text is "47107.25", the name is
// tf-p4710725.tmp.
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
  // Never waits: a stamp equal to the last gets "-2" at once, and each name already taken raises
  // the suffix by one.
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
      // A CR LF pair ends only one line; CR alone or LF alone also end a line, and an empty line
      // gives "".
      if (c == '\r' && i + 1 < data->size() && (*data)[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // A last line without a break is kept; a final break adds no empty line.
  if (!current.empty()) lines.push_back(Cp1252ToUtf8(current));
  return lines;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
  const FilePtr file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  std::string line;
  for (int c = std::getc(file.get()); c != EOF && c != '\r' && c != '\n'; c = std::getc(file.get())) {
    // Bytes past kMaxFirstLineBytes are dropped.
    if (line.size() >= kMaxFirstLineBytes) break;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file.get())) return std::nullopt;
  return Cp1252ToUtf8(line);
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, bool append) {
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp1252(line) + "\r\n";
  // Replacing goes through the temp-and-rename path, while appending writes straight into the
  // existing file.
  if (!append) return WriteWholeFile(path, bytes);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder that already ends in the separator gets no second one.
  if (folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  // The folder keeps its trailing separator, so JoinPath(FolderOf(p), NameOf(p)) gives p back.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace wayglow
