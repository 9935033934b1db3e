#pragma once
// File helpers. Every file is opened and closed inside one call.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wayglow {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file (or a link to one) for reading in binary. Anything else
// (a folder, a FIFO, a device, a socket) gives nullptr at once: the open never
// waits for a writer, and no endless device is read.
FilePtr OpenRegularFile(const std::string& path);

// True when the path names a regular file that can be opened for reading (it is
// opened and closed at once).
bool FileExists(const std::string& path);

// Deletes one file, or every file matching a pattern whose last component
// holds "*" or "?". Errors are ignored.
void DeleteFiles(const std::string& pathOrPattern);

// Copies a file; false on any failure. The copy is made beside `to` and then
// put in its place, so a failed copy never leaves a partial file.
bool CopyFileTo(const std::string& from, const std::string& to);

// Why a path cannot be read as a file, in words a person reads after it ("No
// such file or directory", "it is a folder", "Permission denied"); "" when it
// names a regular file that can be opened for reading.
std::string WhyNotReadable(const std::string& path);

// The whole content of a file as bytes; std::nullopt when it cannot be read
// (missing, not a regular file, a read error).
std::optional<std::string> ReadWholeFile(const std::string& path);
// The outcome of writing an output file: ok, or why not in words a person
// reads after the path ("No such file or directory", "No space left on device").
struct WriteResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};
// Who named an output file: the user (a path typed or chosen), or the program
// itself (a name it puts in a folder, MultiResults.dat beside the files).
enum class OutputNamedBy { User, Program };

// Writes every output file the program makes (reports, I-tables, pictures,
// PDFs, jobs, settings): the bytes go to a new file of a name nobody uses,
// beside the target, which then takes the target's place, so a failure leaves
// the old file untouched and no partial file behind. A symbolic link the user
// named is followed and the file it names is replaced, except where the kernel
// itself would not follow it (fs.protected_symlinks): a link in a sticky
// folder that anyone may write (/tmp), owned neither by the user running the
// program nor by the folder's owner. A name the program chose is never
// written through a link, nor into anything but a regular file. A replaced
// file keeps its mode (and owner, where allowed). What is not a regular file
// is never replaced: a device such as /dev/null, a terminal or a pipe (one
// that a program reads; none that nobody reads, which would wait forever) is
// written into, a folder, a disk device or a socket is refused. A file that
// may be written in a folder that takes no new file is written where it
// stands, once the room for its new bytes is reserved, so that a full disk
// leaves the old file whole. Every failure (a missing folder, no permission,
// a full disk) gives its reason.
WriteResult WriteOutputFile(const std::string& path, const std::string& bytes,
                            OutputNamedBy namedBy = OutputNamedBy::User);

// True when two paths name one file: the same device and inode where both
// exist, else the same path once links (also dangling ones) are resolved, so
// that neither another spelling nor a link makes two of one.
bool SameFileByIdentity(const std::string& a, const std::string& b);
// WriteOutputFile for callers that need only success or failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Seconds since midnight, single precision, as the temporary names read it.
using SecondsTimer = std::function<float()>;
float SystemSecondsSinceMidnight();

// A bare name "tf-p<digits>.tmp", made from the timer's digits, different from
// `lastStamp` (updated) and from every file of that name in `folder`. Two
// calls in one timer tick wait for the next tick.
std::string UniqueTempName(std::string& lastStamp, const std::string& folder,
                           const SecondsTimer& timer = SystemSecondsSinceMidnight);
// The same name made at once, for a file that lives inside one operation:
// within one timer tick "-2", "-3"... follow the digits instead of a wait.
std::string UniqueTempNameNow(std::string& lastStamp, const std::string& folder,
                              const SecondsTimer& timer = SystemSecondsSinceMidnight);

// Reads a text file as lines (Windows-1252 converted to UTF-8; CR LF, LF or a
// lone CR end a line). std::nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// The first line of a text file, or std::nullopt; only that line is read, and
// a line longer than kMaxFirstLineBytes is cut there.
inline constexpr size_t kMaxFirstLineBytes = 65536;
std::optional<std::string> ReadFirstLine(const std::string& path);
// Writes (or appends) lines as Windows-1252 with CR LF; false on failure. A
// write that is not an append replaces the file as a whole (WriteWholeFile).
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, bool append = false);

// Joins a folder that ends in the separator and a bare name.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path, with its trailing separator ("" when none).
std::string FolderOf(const std::string& path);
// The name part of a path.
std::string NameOf(const std::string& path);

inline constexpr char kPathSeparator = '/';

}  // namespace wayglow
