#include "base/file_util.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>

#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

TEST(FileExists, OnlyReadableFiles) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  dir.Write("empty", "");
  EXPECT_TRUE(FileExists(dir / "a.txt"));
  EXPECT_TRUE(FileExists(dir / "empty"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists(dir.path()));  // a folder is not a file
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(dir / "a.txt/below"));
}

// A folder, a FIFO without a writer, a device and a socket are refused at once
// by every reader: none is opened in a way that waits, none read without end.
TEST(FileExists, OnlyRegularFilesAndNeverWaits) {
  TempFolder dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir / "socket";
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_symlink(dir.Write("real.cie", "x\r\n"), dir / "link.cie");

  for (const std::string& path : {dir.path(), fifo, std::string("/dev/zero"), std::string("/dev/null"), socketPath}) {
    EXPECT_FALSE(FileExists(path)) << path;
    EXPECT_FALSE(OpenRegularFile(path)) << path;
    EXPECT_FALSE(ReadWholeFile(path)) << path;
    EXPECT_FALSE(ReadFirstLine(path)) << path;
  }
  close(s);
  EXPECT_TRUE(FileExists(dir / "link.cie"));  // a link to a regular file is that file
  EXPECT_EQ(ReadFirstLine(dir / "link.cie"), "x");
}

// The first line is all that is read: a header followed by gigabytes (a sparse
// file here) comes back at once, and a line without end is cut at the bound.
TEST(ReadFirstLine, ReadsOnlyTheFirstLineWithinItsBound) {
  TempFolder dir;
  const std::string huge = dir.Write("huge.cie", "   1   1   0   HEADER\r\n");
  std::filesystem::resize_file(huge, 8ull << 30);
  EXPECT_EQ(ReadFirstLine(huge), "   1   1   0   HEADER");

  const std::string endless = dir.Write("endless.cie", std::string(kMaxFirstLineBytes + 10, 'a'));
  EXPECT_EQ(ReadFirstLine(endless), std::string(kMaxFirstLineBytes, 'a'));
}

TEST(DeleteFiles, PatternsAndSingleFiles) {
  TempFolder dir;
  for (const char* name : {"tf-p1.tmp", "tf-p22.tmp", "tf.tmp", "tf-p1.tmpx", "keep.tmp", "a1.dat", "ab.dat",
                           "abc.dat"}) {
    dir.Write(name, "x");
  }
  std::filesystem::create_directory(dir / "tf-folder.tmp");

  DeleteFiles(dir / "tf*.tmp");
  EXPECT_FALSE(FileExists(dir / "tf-p1.tmp"));
  EXPECT_FALSE(FileExists(dir / "tf-p22.tmp"));
  EXPECT_FALSE(FileExists(dir / "tf.tmp"));  // "*" matches nothing too
  EXPECT_TRUE(FileExists(dir / "tf-p1.tmpx"));
  EXPECT_TRUE(FileExists(dir / "keep.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tf-folder.tmp"));  // folders stay

  DeleteFiles(dir / "a?.dat");
  EXPECT_FALSE(FileExists(dir / "a1.dat"));
  EXPECT_FALSE(FileExists(dir / "ab.dat"));
  EXPECT_TRUE(FileExists(dir / "abc.dat"));

  DeleteFiles(dir / "abc.dat");
  EXPECT_FALSE(FileExists(dir / "abc.dat"));

  // Nothing to delete, a missing folder, an empty path: all quietly ignored.
  DeleteFiles(dir / "missing.dat");
  DeleteFiles(dir / "no-such-folder/*.tmp");
  DeleteFiles("");
  EXPECT_TRUE(FileExists(dir / "keep.tmp"));
}

TEST(UniqueTempName, ThreeQuickCallsGiveThreeNewNames) {
  TempFolder dir;
  std::string last;
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const std::string name = UniqueTempName(last, dir.path());
    EXPECT_EQ(name.rfind("tf-p", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    EXPECT_EQ(name.find('.'), name.size() - 4) << name;  // the timer's point is removed
    EXPECT_FALSE(FileExists(dir / name));
    dir.Write(name, "");  // made on first use, as the working files are
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 3u);
}

TEST(UniqueTempName, WaitsForTheNextTickAndSkipsExistingFiles) {
  TempFolder dir;
  // A timer that stands still for a few readings, then moves on.
  std::vector<float> readings = {12.5f, 12.5f, 12.5f, 12.75f, 12.75f, 13.0f, 14.25f};
  size_t next = 0;
  const SecondsTimer timer = [&] { return readings[std::min(next++, readings.size() - 1)]; };

  std::string last;
  EXPECT_EQ(UniqueTempName(last, dir.path(), timer), "tf-p125.tmp");
  EXPECT_EQ(last, "125");
  EXPECT_EQ(UniqueTempName(last, dir.path(), timer), "tf-p1275.tmp");

  dir.Write("tf-p13.tmp", "someone else's");
  EXPECT_EQ(UniqueTempName(last, dir.path(), timer), "tf-p1425.tmp");
  EXPECT_EQ(ReadBytes(dir / "tf-p13.tmp"), "someone else's");
}

TEST(UniqueTempName, MadeAtOnceWithinOneTick) {
  TempFolder dir;
  const SecondsTimer timer = [] { return 12.5f; };
  std::string last;
  EXPECT_EQ(UniqueTempNameNow(last, dir.path(), timer), "tf-p125.tmp");
  EXPECT_EQ(UniqueTempNameNow(last, dir.path(), timer), "tf-p125-2.tmp");
  dir.Write("tf-p125-2.tmp", "in use");
  EXPECT_EQ(UniqueTempNameNow(last, dir.path(), timer), "tf-p125-3.tmp");
  EXPECT_EQ(last, "125");
}

TEST(TextLines, LineEndsAndCodePage) {
  TempFolder dir;
  const std::string path = dir.Write("lines.txt", "one\r\ntwo\nthree\rfour\r\n\r\ncaf\xE9");
  const auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four", "", "caf\xC3\xA9"}));
  EXPECT_EQ(ReadFirstLine(path), "one");
  EXPECT_EQ(ReadFirstLine(dir.Write("empty.txt", "")), "");
  EXPECT_FALSE(ReadTextLines(dir / "missing.txt"));
  EXPECT_FALSE(ReadTextLines(dir.path()));

  ASSERT_TRUE(WriteTextLines(dir / "out.txt", {"a\xE2\x82\xAC", ""}));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "a\x80\r\n\r\n");
  ASSERT_TRUE(WriteTextLines(dir / "out.txt", {"b"}, true));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "a\x80\r\n\r\nb\r\n");
  ASSERT_TRUE(WriteTextLines(dir / "out.txt", {"c"}));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "c\r\n");
}

// A path that can never be created, even by root: a folder under a regular file.
TEST(WholeFiles, FailedWritesLeaveNothingHalfDone) {
  TempFolder dir;
  const std::string blocker = dir.Write("plain-file", "x");
  EXPECT_FALSE(WriteWholeFile(blocker + "/sub/out.txt", "data"));
  EXPECT_FALSE(WriteTextLines(blocker + "/out.txt", {"a"}));
  EXPECT_FALSE(WriteTextLines(blocker + "/out.txt", {"a"}, true));
  EXPECT_FALSE(WriteWholeFile(dir.path(), "data"));  // a folder is not replaced

  const std::string kept = dir.Write("kept.cfg", "old content");
  std::filesystem::create_directory(kept + ".part");  // a name the user has taken is left alone
  EXPECT_TRUE(WriteWholeFile(kept, "new content"));
  EXPECT_EQ(ReadBytes(kept), "new content");
  EXPECT_TRUE(std::filesystem::is_directory(kept + ".part"));

  EXPECT_TRUE(WriteWholeFile(dir / "new.bin", std::string("a\0b", 3)));
  EXPECT_EQ(ReadBytes(dir / "new.bin"), std::string("a\0b", 3));
  EXPECT_FALSE(FileExists(dir / "new.bin.part"));
}

// The names in a folder, for "nothing else was left behind".
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Each kind of target: what becomes of it, the reason of a refusal, and
// never a side file left behind or a user's file touched.
TEST(WriteOutputFile, EachKindOfTarget) {
  TempFolder dir;
  dir.Write("report.txt.part", "the user's own file");
  const std::string kept = dir.Write("kept.txt", "old");
  ::chmod(kept.c_str(), 0640);
  dir.Write("linked.txt", "old");
  ::symlink("linked.txt", (dir / "link.txt").c_str());
  ::symlink("missing-target.txt", (dir / "dangling.txt").c_str());
  ::symlink("loop.txt", (dir / "loop.txt").c_str());
  // A link to a link in another folder: the second is read from its own folder.
  std::filesystem::create_directory(dir / "far");
  dir.Write("far/final.txt", "old");
  ::symlink("final.txt", (dir / "far/hop.txt").c_str());
  ::symlink("far/hop.txt", (dir / "chain.txt").c_str());
  std::filesystem::create_directory(dir / "folder");
  ::mkfifo((dir / "fifo").c_str(), 0600);
  ::mkfifo((dir / "unread-fifo").c_str(), 0600);
  const int fifoReader = ::open((dir / "fifo").c_str(), O_RDWR | O_NONBLOCK);  // reader and writer at once
  struct Case {
    std::string Path;
    bool Ok;
    std::string Reason;
  };
  const Case cases[] = {
      {dir / "report.txt", true, ""},
      {kept, true, ""},
      {dir / "link.txt", true, ""},
      {dir / "dangling.txt", true, ""},
      {dir / "chain.txt", true, ""},
      {dir / "fifo", true, ""},
      {dir / "unread-fifo", false, "it is a pipe that no program reads"},
      {"/dev/null", true, ""},
      {"/dev/full", false, "No space left on device"},
      {dir / "folder", false, "it is a folder"},
      {dir / "folder/", false, "no file name"},
      {dir / "no/such/report.txt", false, "No such file or directory"},
      {dir / "loop.txt", false, "Too many levels of symbolic links"},
      {"", false, "no file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    const WriteResult r = WriteOutputFile(c.Path, "new");
    EXPECT_EQ(r.ok, c.Ok);
    EXPECT_EQ(r.reason, c.Reason);
  }
  EXPECT_EQ(ReadBytes(dir / "report.txt"), "new");
  EXPECT_EQ(ReadBytes(dir / "report.txt.part"), "the user's own file");
  EXPECT_EQ(ModeOf(kept) & 07777, 0640u);
  EXPECT_TRUE(S_ISLNK(ModeOf(dir / "link.txt")));
  EXPECT_EQ(ReadBytes(dir / "linked.txt"), "new");
  EXPECT_EQ(ReadBytes(dir / "missing-target.txt"), "new");
  EXPECT_EQ(ReadBytes(dir / "far/final.txt"), "new");
  EXPECT_TRUE(S_ISLNK(ModeOf(dir / "far/hop.txt")));
  EXPECT_EQ(Names(dir / "far"), (std::set<std::string>{"final.txt", "hop.txt"}));
  EXPECT_TRUE(S_ISFIFO(ModeOf(dir / "fifo")));
  char piped[8] = {};
  EXPECT_EQ(::read(fifoReader, piped, sizeof piped), 3);
  EXPECT_EQ(std::string(piped), "new");
  ::close(fifoReader);
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"report.txt", "report.txt.part", "kept.txt", "linked.txt",
                                                       "link.txt", "dangling.txt", "missing-target.txt", "loop.txt",
                                                       "far", "chain.txt", "folder", "fifo", "unread-fifo"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

// A device node named as the output (as root could make one) is written into,
// never replaced by a file.
TEST(WriteOutputFile, ADeviceNodeStaysADevice) {
  TempFolder dir;
  const std::string node = dir / "null-copy";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod needs root";
  EXPECT_TRUE(WriteOutputFile(node, "report").ok);
  EXPECT_TRUE(S_ISCHR(ModeOf(node)));
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"null-copy"});
}

// A disk named as the output is refused before it is opened. (The node's
// numbers belong to no driver, so a fault here writes to no real disk.)
TEST(WriteOutputFile, ADiskIsRefused) {
  TempFolder dir;
  const std::string node = dir / "disk";
  if (::mknod(node.c_str(), S_IFBLK | 0666, makedev(240, 0)) != 0) GTEST_SKIP() << "mknod needs root";
  const WriteResult r = WriteOutputFile(node, "report");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "it is a disk device, not a file");
  EXPECT_TRUE(S_ISBLK(ModeOf(node)));
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"disk"});
}

// The side file is made beside the target, not in the current folder: a run
// from a folder that takes no file (here one deleted under it) still writes.
TEST(WriteOutputFile, TheSideFileLiesBesideTheTarget) {
  TempFolder dir, gone;
  const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(here, 0);
  ASSERT_EQ(::chdir(gone.path().c_str()), 0);
  std::filesystem::remove(gone.path());
  const WriteResult r = WriteOutputFile(dir / "report.txt", "new");
  EXPECT_EQ(::fchdir(here), 0);
  ::close(here);
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(ReadBytes(dir / "report.txt"), "new");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.txt"});
}

// A write that fails part way (here the file size limit; a full disk alike)
// gives the reason and leaves the old file as it was, with no side file.
TEST(WriteOutputFile, AFailedWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string kept = dir.Write("kept.txt", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult r = WriteOutputFile(kept, std::string(1000, 'x'));
    ::_exit(!r.ok && r.reason == "File too large" ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(kept), "old");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"kept.txt"});
}

// A file the user may write in a folder that takes no new file cannot be
// replaced: it is written where it stands. (Root may write anywhere, so the
// check runs as another user.)
TEST(WriteOutputFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  TempFolder dir;
  const std::string file = dir.Write("report.txt", "old");
  const std::string missing = dir / "new.txt";
  const uid_t nobody = 65534;
  ::chmod(dir.path().c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0) {
      if (::chown(file.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    } else {
      ::chmod(dir.path().c_str(), 0555);
    }
    const bool inPlace = WriteOutputFile(file, "new").ok;
    const WriteResult refused = WriteOutputFile(missing, "new");
    ::_exit(inPlace && !refused.ok && refused.reason == "Permission denied" ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.txt"});
}

// Full (here the file size limit stands for a full disk, as the tests may
// mount no small file system), a file written where it stands keeps its old
// bytes whole: the room is reserved before the old bytes are touched.
TEST(WriteOutputFile, AFailedWriteInPlaceKeepsTheOldFileWhole) {
  TempFolder dir;
  const std::string old(100, 'o');
  const std::string file = dir.Write("report.pdf", old);
  const uid_t nobody = 65534;
  ::chmod(dir.path().c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0) {
      if (::chown(file.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    } else {
      ::chmod(dir.path().c_str(), 0555);
    }
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult r = WriteOutputFile(file, std::string(100000, 'n'));
    ::_exit(!r.ok && r.reason == "File too large" ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.pdf"});
}

// In a sticky folder anyone may write (as /tmp), a link that another user
// planted is not followed to a file of the user running the program, as the
// kernel's own rule would not; the user's own link there is followed, and a
// name the program chose itself is never written through a link at all.
TEST(WriteOutputFile, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
  TempFolder dir;
  const std::string shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::string victim = dir.Write("victim.txt", "the user's own file");
  const std::string planted = shared + "/report.txt", own = shared + "/own.txt";
  ::symlink(victim.c_str(), planted.c_str());
  ::symlink(victim.c_str(), own.c_str());
  const std::string ordinary = dir / "ordinary.txt";  // another user's link in a folder not shared
  ::symlink(victim.c_str(), ordinary.c_str());
  const uid_t user = 65534, other = 65533;
  ASSERT_EQ(::lchown(own.c_str(), user, user), 0) << "the test runs as root to plant links of other users";
  ::lchown(planted.c_str(), other, other);
  ::lchown(ordinary.c_str(), other, other);
  ::chown(victim.c_str(), user, user);
  ::chmod(dir.path().c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(2);
    const WriteResult refused = WriteOutputFile(planted, "planted");
    if (refused.ok || refused.reason.find("symbolic link of another user") == std::string::npos) ::_exit(3);
    if (WriteOutputFile(own, "chosen", OutputNamedBy::Program).ok) ::_exit(4);
    if (ReadBytes(victim) != "the user's own file") ::_exit(5);
    if (!WriteOutputFile(ordinary, "ordinary").ok || ReadBytes(victim) != "ordinary") ::_exit(6);
    ::_exit(WriteOutputFile(own, "followed").ok ? 0 : 7);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(victim), "followed");
}

TEST(SameFileByIdentity, SeesThroughSpellingsAndLinks) {
  TempFolder dir;
  const std::string file = dir.Write("a.csv", "x");
  std::filesystem::create_directory(dir / "sub");
  ::symlink("a.csv", (dir / "link.csv").c_str());
  ::symlink("new.pdf", (dir / "dangling.pdf").c_str());
  ::link(file.c_str(), (dir / "hard.csv").c_str());
  EXPECT_TRUE(SameFileByIdentity(file, dir / "sub/../a.csv"));
  EXPECT_TRUE(SameFileByIdentity(file, dir / "link.csv"));
  EXPECT_TRUE(SameFileByIdentity(file, dir / "hard.csv"));
  EXPECT_TRUE(SameFileByIdentity(dir / "dangling.pdf", dir / "sub/../new.pdf"));
  EXPECT_TRUE(SameFileByIdentity(dir / "x.pdf", dir / "./x.pdf"));
  EXPECT_FALSE(SameFileByIdentity(file, dir / "new.pdf"));
  EXPECT_FALSE(SameFileByIdentity(dir / "x.pdf", dir / "y.pdf"));
}

TEST(WhyNotReadable, SaysWhatIsInTheWay) {
  TempFolder dir;
  EXPECT_EQ(WhyNotReadable(dir.Write("a.ies", "x")), "");
  EXPECT_EQ(WhyNotReadable(dir / "missing.ies"), "No such file or directory");
  EXPECT_EQ(WhyNotReadable(dir.path()), "it is a folder");
  EXPECT_EQ(WhyNotReadable("/dev/null"), "it is not a regular file");
}

TEST(CopyFileTo, CopiesBytesOrFailsCleanly) {
  TempFolder dir;
  const std::string from = dir.Write("from.cfg", std::string("\x80\0z", 3));
  EXPECT_TRUE(CopyFileTo(from, dir / "to.cfg"));
  EXPECT_EQ(ReadBytes(dir / "to.cfg"), ReadBytes(from));
  EXPECT_FALSE(CopyFileTo(dir / "missing", dir / "to2.cfg"));
  EXPECT_FALSE(FileExists(dir / "to2.cfg"));
  EXPECT_FALSE(CopyFileTo(from, from + "/below"));
}

TEST(Paths, JoinFolderAndName) {
  EXPECT_EQ(JoinPath("/app/", "a.cfg"), "/app/a.cfg");
  EXPECT_EQ(JoinPath("/app", "a.cfg"), "/app/a.cfg");
  EXPECT_EQ(JoinPath("", "a.cfg"), "a.cfg");
  EXPECT_EQ(FolderOf("/data/x.cie"), "/data/");
  EXPECT_EQ(FolderOf("x.cie"), "");
  EXPECT_EQ(NameOf("/data/x.cie"), "x.cie");
  EXPECT_EQ(NameOf("x.cie"), "x.cie");
}

}  // namespace
}  // namespace wayglow
