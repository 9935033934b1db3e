/*
 * Checks the fixed-size record files. Each record is a two-byte little-endian count, that many
 * characters and zero filler, and record n starts at (n-1) times the record size. Reads give empty
 * text for a record that is missing or short, or whose count does not fit. Writes replace one
 * record, keep the others and any trailing bytes, and leave the file as it was when they fail.
 */
#include "base/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// One 256-byte settings record as stored: count, characters, zero filler.
std::string Record(uint16_t count, const std::string& characters) {
  std::string r(256, '\0');
  // Low byte first: a count of 300 is stored as 44, then 1.
  r[0] = static_cast<char>(count & 0xFF);
  r[1] = static_cast<char>(count >> 8);
  // The characters start after the two count bytes and overwrite filler, so the result stays 256
  // bytes while they fit in 254.
  r.replace(2, characters.size(), characters);
  return r;
}

TEST(SettingsRecord, LayoutOnDisk) {
  TempFolder dir;
  const std::string path = dir / "Quillon-user.cfg";
  // Leading and trailing blanks go, and the UTF-8 é becomes one Windows-1252 byte before storing.
  ASSERT_TRUE(WriteSettingsRecord(path, 2, "  caf\xC3\xA9,  1 "));
  const std::string bytes = ReadBytes(path);
  // Writing record 2 alone makes the file two records long, with the first all zero.
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));  // record 1 never written
  // Count 128 (little-endian), the trimmed text in Windows-1252 padded to 128
  // characters, then 126 zero bytes.
  EXPECT_EQ(bytes.substr(256), Record(128, "caf\xE9,  1" + std::string(120, ' ')));

  // Reading turns the stored byte back into UTF-8 and drops the padding blanks.
  EXPECT_EQ(ReadSettingsRecord(path, 2), "caf\xC3\xA9,  1");
  EXPECT_EQ(ReadSettingsRecord(path, 1), "");
  EXPECT_EQ(ReadSettingsRecord(path, 3), "");  // past the end
  EXPECT_EQ(ReadSettingsRecord(path, 0), "");
  EXPECT_EQ(ReadSettingsRecord(dir / "missing.cfg", 1), "");
}

TEST(SettingsRecord, LongTextKeepsItsFirst128Characters) {
  TempFolder dir;
  const std::string path = dir / "s.cfg";
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  text[127] = ' ';  // the stored text ends in a blank, which reading trims
  ASSERT_TRUE(WriteSettingsRecord(path, 1, text));
  // Only the first 128 characters are kept, and trimming the trailing blank leaves 127.
  EXPECT_EQ(ReadSettingsRecord(path, 1), text.substr(0, 127));
  EXPECT_EQ(ReadBytes(path).size(), 256u);
}

TEST(SettingsRecord, RewritingOneRecordKeepsTheOthers) {
  TempFolder dir;
  const std::string path = dir / "s.cfg";
  ASSERT_TRUE(WriteSettingsRecord(path, 1, "Acme Lighting"));
  ASSERT_TRUE(WriteSettingsRecord(path, 5, " 1200, 800"));
  ASSERT_TRUE(WriteSettingsRecord(path, 1, "Other Co"));
  EXPECT_EQ(ReadSettingsRecord(path, 1), "Other Co");
  EXPECT_EQ(ReadSettingsRecord(path, 5), "1200, 800");
  // Record 5 stretches the file to 1280 bytes, and rewriting record 1 shrinks nothing.
  EXPECT_EQ(ReadBytes(path).size(), 5u * 256u);
}

TEST(SettingsRecord, DamagedFilesReadAsEmpty) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    int record;
    const char* text;
  };
  // Each record is judged alone: its count must fit within the record, and only that many
  // characters are read.
  const Case cases[] = {
      {"one byte", "\x05", 1, ""},
      {"count but no characters", std::string("\x05\x00", 2), 1, ""},
      {"short last record", Record(128, std::string(128, 'x')).substr(0, 60), 1, ""},
      {"count larger than the record", Record(300, "Acme"), 1, ""},
      {"count of 65535", Record(0xFFFF, "Acme"), 1, ""},
      {"garbage", std::string(256, '\xFF'), 1, ""},
      {"short count but intact", Record(4, "Acme and the rest"), 1, "Acme"},
      {"record after a damaged one", Record(300, "x") + Record(2, "ok"), 2, "ok"},
      {"partial record 2", Record(2, "ok") + "\x01", 2, ""},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("damaged.cfg", c.bytes);
    EXPECT_EQ(ReadSettingsRecord(path, c.record), c.text) << c.name;
  }
  EXPECT_EQ(ReadSettingsRecord(dir.path(), 1), "");  // a folder
}

TEST(SettingsRecord, WritingOverADamagedFileRepairsOnlyThatRecord) {
  TempFolder dir;
  // Record 1 holds a count of 300, which cannot fit, and four bytes trail after record 2.
  const std::string path = dir.Write("s.cfg", Record(300, "junk") + Record(3, "two") + "tail");
  ASSERT_TRUE(WriteSettingsRecord(path, 1, "fixed"));
  EXPECT_EQ(ReadSettingsRecord(path, 1), "fixed");
  EXPECT_EQ(ReadSettingsRecord(path, 2), "two");
  EXPECT_EQ(ReadBytes(path).substr(512), "tail");
}

TEST(SettingsRecord, FailedWriteLeavesTheFileAsItWas) {
  TempFolder dir;
  const std::string blocker = dir.Write("plain-file", "x");
  EXPECT_FALSE(WriteSettingsRecord(blocker + "/Quillon.cfg", 1, "Acme"));
  EXPECT_FALSE(WriteSettingsRecord(dir.path(), 1, "Acme"));
  // Record 0 is refused rather than written.
  EXPECT_FALSE(WriteSettingsRecord(dir / "s.cfg", 0, "Acme"));

  const std::string path = dir / "s.cfg";
  ASSERT_TRUE(WriteSettingsRecord(path, 1, "Acme"));
  const std::string before = ReadBytes(path);
  // The replacement cannot be written whole (the file size limit of a child process).
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // A one-byte limit makes the replacement fail; the child exits 0 only if the write reports
    // that failure.
    const rlimit limit{1, 1};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(WriteSettingsRecord(path, 1, "Other") ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(FixedRecord, OtherRecordSizes) {
  TempFolder dir;
  const std::string path = dir / "lum.dat";
  // A 512-byte record leaves 510 bytes for characters after the count, so the 600 are cut.
  ASSERT_TRUE(WriteFixedRecord(path, 512, 2, std::string(600, 'z')));  // cut to fit: 510 characters
  EXPECT_EQ(ReadBytes(path).size(), 1024u);
  EXPECT_EQ(ReadFixedRecord(path, 512, 2), std::string(510, 'z'));
  EXPECT_EQ(ReadFixedRecord(path, 512, 1), "");

  // MakeRecord and RecordBytes work the same way in memory: two 472-byte records, where a third
  // record or a 3-byte fragment reads as empty.
  const std::string memory = MakeRecord(472, "ab") + MakeRecord(472, "cd");
  EXPECT_EQ(memory.size(), 944u);
  EXPECT_EQ(RecordBytes(memory, 472, 2), "cd");
  EXPECT_EQ(RecordBytes(memory, 472, 3), "");
  EXPECT_EQ(RecordBytes(memory.substr(0, 3), 472, 1), "");
}

}  // namespace
}  // namespace wayglow
