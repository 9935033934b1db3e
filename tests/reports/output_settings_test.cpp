/*
 * Checks how ReadOutputSettings parses a key=value settings file and how WriteOutputSettings
 * stores one, using a fixture and files written into a TempFolder. Reading never fails. A missing
 * file, an unparseable number or a junk line leaves the defaults in place: margin 0, font Courier
 * New, size 10. Writing replaces the old content, unknown keys included, with the four known keys,
 * and reading that file back gives the same values.
 */
#include "reports/output_settings.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// The fixture's keys differ in letter case and in length, so only their first six characters can
// decide the match. FontBold=1 in the file still reads as 0.
TEST(OutputSettingsFile, KeysInAnyCaseByTheirFirstSixCharacters) {
  // margin=5, fontsize=12, FontBold=1, a note line, a key after a blank and a
  // key too short to tell: margin 5, size 12, the default font, bold 0.
  const OutputSettings s = ReadOutputSettings(WAYGLOW_FIXTURES "/app/output-settings-any-case.cfg");
  EXPECT_EQ(s.Margin, 5);
  EXPECT_EQ(s.FontSize, 12);
  EXPECT_EQ(s.FontName, "Courier New");
  EXPECT_EQ(s.FontBold, 0);
}

TEST(OutputSettingsFile, ValuesAsRead) {
  struct Case {
    const char* content;
    int margin;
    const char* font;
    int size;
  };
  // Further rules, case by case: the value is trimmed of blanks, and only the first "=" splits the
  // line ("a=b" stays whole). A bare "\n" or "\r" also ends a line. An empty or unparseable number
  // gives 0, not the default. A line of junk bytes or a lone "=" changes nothing.
  const Case cases[] = {
      {"FONTNA=Arial\r\n", 0, "Arial", 10},
      {"FontName=  Arial Narrow  \r\n", 0, "Arial Narrow", 10},
      {"FontName=\r\n", 0, "", 10},
      {"FontName=a=b\r\n", 0, "a=b", 10},
      {"Margin=2.5\r\nFontSize=10.5\r\n", 2, "Courier New", 10},   // halves to even
      {"Margin=3.5\r\nFontSize=11.5\r\n", 4, "Courier New", 12},
      {"Margin=-3\r\nFontSize=200\r\n", -3, "Courier New", 200},   // no range checks
      {"Margin=abc\r\nFontSize=\r\n", 0, "Courier New", 0},
      {"MARGIN 7\r\n", 0, "Courier New", 10},                      // no "=": the whole line is the value
      {"Margin=4\r\nMargin=6\r\n", 6, "Courier New", 10},          // the last line wins
      {"Margin=99999\r\nFontSize=-1e9\r\n", 0, "Courier New", 10}, // beyond 16 bits: kept at the default
      {"Margin=1\nFontName=Lucida\rFontSize=9", 1, "Lucida", 9},
      {"FontName=Caf\xE9\r\n", 0, "Caf\xC3\xA9", 10},
      {"", 0, "Courier New", 10},
      {"\x00\xFF\x01garbage\x80\r\n=\r\n", 0, "Courier New", 10},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    // dir.Write returns the file's path, and each case overwrites the previous case's file of the
    // same name. FontBold is checked in every case although none sets it.
    const OutputSettings s = ReadOutputSettings(dir.Write("Quillon-Output.cfg", c.content));
    EXPECT_EQ(s.Margin, c.margin) << c.content;
    EXPECT_EQ(s.FontName, c.font) << c.content;
    EXPECT_EQ(s.FontSize, c.size) << c.content;
    EXPECT_EQ(s.FontBold, 0) << c.content;
  }
}

TEST(OutputSettingsFile, MissingOrUnreadableGivesDefaults) {
  TempFolder dir;
  // The paths are a file that does not exist, a folder and an empty string. Each one yields the
  // defaults rather than an error.
  for (const std::string& path : {dir / "missing.cfg", dir.path(), std::string()}) {
    const OutputSettings s = ReadOutputSettings(path);
    EXPECT_EQ(s.Margin, 0);
    EXPECT_EQ(s.FontName, "Courier New");
    EXPECT_EQ(s.FontSize, 10);
  }
}

TEST(OutputSettingsFile, WritesExactlyTheFourLines) {
  TempFolder dir;
  // The old file holds an unknown Colour key and another FontName. Neither survives the write, so
  // the file is replaced, not merged.
  const std::string path = dir.Write("Quillon-Output.cfg", "Margin=1\r\nColour=red\r\nFontName=Old\r\n");
  OutputSettings s;
  s.Margin = 30;
  s.FontName = "Caf\xC3\xA9 Mono";
  s.FontSize = 72;
  s.FontBold = 1;  // never stored: bold output is not offered
  ASSERT_TRUE(WriteOutputSettings(path, s));
  // The expected bytes fix the key order and the CRLF line ends. The name's two-byte UTF-8
  // character is stored as a single byte.
  EXPECT_EQ(ReadBytes(path), "Margin=30\r\nFontName=Caf\xE9 Mono\r\nFontSize=72\r\nFontBold=0\r\n");

  // Reading turns that stored byte back into the UTF-8 name set above.
  const OutputSettings back = ReadOutputSettings(path);
  EXPECT_EQ(back.Margin, 30);
  EXPECT_EQ(back.FontName, s.FontName);
  EXPECT_EQ(back.FontSize, 72);
  EXPECT_EQ(back.FontBold, 0);
}

TEST(OutputSettingsFile, UnwritableFolder) {
  TempFolder dir;
  const std::string blocker = dir.Write("plain-file", "x");
  // A path below a plain file cannot be created, so the write reports false.
  EXPECT_FALSE(WriteOutputSettings(blocker + "/Quillon-Output.cfg", OutputSettings{}));
}

}  // namespace
}  // namespace wayglow
