#include "app/file_util.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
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
  std::filesystem::create_directory(kept + ".part");  // the side file cannot be made
  EXPECT_FALSE(WriteWholeFile(kept, "new content"));
  EXPECT_EQ(ReadBytes(kept), "old content");

  EXPECT_TRUE(WriteWholeFile(dir / "new.bin", std::string("a\0b", 3)));
  EXPECT_EQ(ReadBytes(dir / "new.bin"), std::string("a\0b", 3));
  EXPECT_FALSE(FileExists(dir / "new.bin.part"));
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

// The output-file helper follows a link and keeps the file's mode; what is
// not a regular file is never replaced.
TEST(WholeFiles, OutputFilesFollowLinksKeepModesAndSpareDevices) {
  TempFolder dir;
  const std::string real = dir.Write("real.pdf", "old");
  std::filesystem::permissions(real, std::filesystem::perms(0640));
  std::filesystem::create_symlink(real, dir / "link.pdf");
  ASSERT_TRUE(WriteOutputFile(dir / "link.pdf", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pdf"));
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const WriteResult refused = WriteOutputFile(dir / "fifo", "data");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.reason, "it is not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
  EXPECT_FALSE(std::filesystem::exists(dir / "fifo.part"));
}

}  // namespace
}  // namespace wayglow
