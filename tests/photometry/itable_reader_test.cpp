/*
 * Tests the two-stage reading of I-table files. PrepareWorkingCopy checks a user's file against
 * the fixed column layout, reports TAB characters as messages and classifies the file as CIE,
 * IESNA, TAB-faulty or other. It then writes a CR LF working copy, with blank lines dropped and
 * joined fields given a blank between them. LoadItable reads that working copy into
 * state.CurrentItable in calculation order, mapping file positions to C-plane indices, replacing
 * zeros at gamma 0 and optionally enforcing a value limit. LoadFileOrderTable reads the same copy
 * in file order with rounded whole values. Several tests write the working copy directly, to feed
 * the readers content the preparer would reject; others cover the header field helpers, real
 * tables, and time and memory on huge files.
 */
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/app_state.h"
#include "photometry/itable_text.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC sets __SANITIZE_ADDRESS__ and Clang reports the sanitizer through __has_feature; either way
// the macro is 1, and otherwise it defaults to 0 below.
#define WAYGLOW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAYGLOW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef WAYGLOW_ADDRESS_SANITIZER
#define WAYGLOW_ADDRESS_SANITIZER 0
#endif

namespace wayglow {
namespace {

using namespace std::string_literals;
using testing::AsymmetricItable;
using testing::CellValue;
using testing::CrLf;
using testing::DataLines;
using testing::ItableText;
using testing::kAsymmetricHeader;
using testing::kSymmetricHeader;
using testing::RecordingHost;
using testing::SymmetricItable;
using testing::TableValues;
using testing::TempFolder;

const std::string kFixtures = std::string(WAYGLOW_FIXTURES) + "/photometry/";
// The expected text is compared byte for byte, including its spelling and the CR separators.
const std::string kZeroWarning =
    "0 cd/m2 found at G=0\xC2\xB0 in photometric data I-table.  It has been\r"
    "substitiuted with 1 cd/m2 for calculation purposes.\r\r"
    "This will yield incorrect results - have the I-table modified and re-run program.";
// Expected text of the error shown when LoadItable returns ValueTooLarge.
const std::string kMessage32 =
    "Intensity value in i-table exceeds 9999, problem reading file by Quillon, contact Brannock for support.";

class ItableReaderTest : public ::testing::Test {
 protected:
  // Only the working copy's path is set; each test decides whether one exists.
  ItableReaderTest() { state.Files.WorkingItableFile = folder / "tf-p1.tmp"; }

  // Writes the content as the user's file, then runs the full preparation into the working copy
  // path.
  PrepareStatus Prepare(const std::string& content) {
    return PrepareWorkingCopy(host, folder.Write("user.cie", content), state.Files.WorkingItableFile);
  }
  // Writes the working copy directly, as the reader finds it.
  void WriteWorkingCopy(const std::string& content) { folder.Write("tf-p1.tmp", content); }
  std::string WorkingCopy() const { return testing::ReadBytes(state.Files.WorkingItableFile); }

  TempFolder folder;
  AppState state;
  RecordingHost host;
};

// The numbers of a text as whole values, for comparing a table with its file.
std::vector<int> NumbersOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> out;
  for (double v; in >> v;) out.push_back(static_cast<int>(v));
  return out;
}

// ru_maxrss is a high-water mark (in kilobytes on Linux) that never falls, so the difference
// between two readings is the growth of the peak.
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// ---------------------------------------------------------------- working copy

TEST_F(ItableReaderTest, PrepareStatusOfEachKindOfFile) {
  const auto sym = TableValues(27);
  const std::string noTilt = ItableText(kSymmetricHeader, DataLines(sym));
  struct Case {
    const char* name;
    std::string content;
    PrepareStatus status;
    size_t tabMessages;
  };
  const std::vector<Case> cases = {
      {"symmetric fixed layout", SymmetricItable(), kPrepareOk, 0},
      {"asymmetric fixed layout", AsymmetricItable(), kPrepareOk, 0},
      {"LF line ends", "   1   1   0   X\n" + std::string(68, ' ').replace(67, 1, "5") + "\n", kPrepareOk, 0},
      {"blank lines between data lines",
       ItableText(kSymmetricHeader, [&] {
         auto l = DataLines(sym);
         l.insert(l.begin() + 3, "");
         l.insert(l.begin() + 7, "      ");
         return l;
       }()),
       kPrepareOk, 0},
      {"symmetry code 2 counts as symmetric but is not the layout",
       ItableText("   1   2   0   TEST", DataLines(sym)), kPrepareNotCie, 0},
      {"text in column 13", ItableText("   1   1   0X  TEST", DataLines(sym)), kPrepareNotCie, 0},
      {"header of 12 columns", ItableText("   1   1   0", DataLines(sym)), kPrepareNotCie, 0},
      {"67 columns at line 10", ItableText(kSymmetricHeader, DataLines(sym, 10, 3)), kPrepareNotCie, 0},
      {"64 columns at line 49", ItableText(kSymmetricHeader, DataLines(sym, 49)), kPrepareNotCie, 0},
      {"64 columns at line 50", ItableText(kSymmetricHeader, DataLines(sym, 50)), kPrepareOk, 0},
      {"67 columns at line 60", ItableText(kAsymmetricHeader, DataLines(TableValues(52), 60, 3)), kPrepareOk, 0},
      {"69 columns at line 10",
       ItableText(kSymmetricHeader, [&] {
         auto l = DataLines(sym);
         l[8] += " ";
         return l;
       }()),
       kPrepareNotCie, 0},
      {"IESNA file", "IESNA:LM-63-2002\r\n[TEST] X\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n", kPrepareIesna, 0},
      {"fixed header, TILT= in line 3",
       CrLf({kSymmetricHeader, DataLines(sym)[0], "TILT=INCLUDE", DataLines(sym)[1]}), kPrepareIesna, 0},
      {"tilt= in lower case", "   1   1   0   X\r\ntilt=none\r\n", kPrepareIesna, 0},
      {"TAB in line 1", "   1   1   0\tTEST\r\n" + noTilt, kPrepareTab, 1},
      {"three TABs in a data line",
       CrLf({kSymmetricHeader, " 101\t102\t103\t104", DataLines(sym)[1], "\tlater TABs are not looked at"}),
       kPrepareTab, 3},
      {"TAB before TILT= on one line", "TILT=\t\r\n", kPrepareTab, 1},
      {"empty file", "", kPrepareNotCie, 0},
      {"header line only", std::string(kSymmetricHeader) + "\r\n", kPrepareOk, 0},
      {"binary bytes with TABs and NULs",
       "\x7f" "ELF\x02\x01\x01\t\0\0\0\t\n\0\x03\x00>\t"s, kPrepareNotCie, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.Messages.clear();
    EXPECT_EQ(Prepare(c.content), c.status);
    EXPECT_EQ(host.Messages.size(), c.tabMessages);
    // Preparation never beeps, not even when it shows TAB messages.
    EXPECT_EQ(host.Beeps, 0);
  }
}

TEST_F(ItableReaderTest, EachTabIsShownWithItsPositionAndLine) {
  const std::string line = " 101\t102\t103\t104";
  EXPECT_EQ(Prepare(CrLf({kSymmetricHeader, line})), kPrepareTab);
  ASSERT_EQ(host.Messages.size(), 3u);
  // Positions are 1-based: after the four characters " 101", the TABs fall at 5, 9 and 13.
  const int positions[] = {5, 9, 13};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.Messages[i].Icon, MsgIcon::Error);
    EXPECT_EQ(host.Messages[i].Title, "CIE File format validation");
    EXPECT_EQ(host.Messages[i].Text, "Faulty I-table - TAB character found at character position " +
                                         std::to_string(positions[i]) + " in line:\r\r" + line);
  }
}

// A line of many TABs: the first three are shown, then one message counts the rest.
TEST_F(ItableReaderTest, ManyTabsGiveFourMessages) {
  // 20000 TABs after " 101": the first three (positions 5, 6, 7) get their own message, and a
  // fourth reports the other 20000 - 3 = 19997.
  EXPECT_EQ(Prepare(CrLf({kSymmetricHeader, " 101" + std::string(20000, '\t')})), kPrepareTab);
  ASSERT_EQ(host.Messages.size(), 4u);
  EXPECT_NE(host.Messages[2].Text.find("position 7 in line"), std::string::npos);
  EXPECT_EQ(host.Messages[3].Title, "CIE File format validation");
  EXPECT_EQ(host.Messages[3].Text, "Faulty I-table - 19997 more TAB characters found in the same line.");
}

TEST_F(ItableReaderTest, TabMessageShowsTheLineInWindows1252) {
  // The line is counted in bytes of the file: 28 characters come before the TAB, so it is reported
  // at position 29, and the message shows the line converted from Windows-1252 to UTF-8.
  EXPECT_EQ(Prepare("   1   1   0   LUMINAIRE 20\xB0\tTILT\r\n"), kPrepareTab);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text,
            "Faulty I-table - TAB character found at character position 29 in line:\r\r"
            "   1   1   0   LUMINAIRE 20\xC2\xB0\tTILT");
}

TEST_F(ItableReaderTest, WorkingCopyRespacesJoinedFieldsAndDropsBlankLines) {
  std::string fields;  // 15 more fields "   5"
  for (int i = 0; i < 15; ++i) fields += "   5";
  std::vector<std::string> lines = {kSymmetricHeader, "  121234" + fields, "", "    "};
  for (int n = 5; n <= 50; ++n) lines.push_back("   7" + std::string(60, ' ') + "   8");
  lines.push_back("9999   9" + fields + "EXTRA");  // line 51: 73 columns
  EXPECT_EQ(Prepare(CrLf(lines)), kPrepareOk);

  std::vector<std::string> expected = {kSymmetricHeader, "  12 1234" + fields};
  for (int n = 5; n <= 50; ++n) expected.push_back(lines[static_cast<size_t>(n - 1)]);
  expected.push_back(" 9999   9" + fields);
  EXPECT_EQ(WorkingCopy(), CrLf(expected));
}

// A file that fails the layout is still copied, with CR LF line ends and no blank lines, but its
// fields are not respaced.
TEST_F(ItableReaderTest, WorkingCopyOfAFileOutsideTheLayoutIsCopiedUnchanged) {
  const std::string content = "HEADER\n  121234   5\n\n   6   7   8\n";
  EXPECT_EQ(Prepare(content), kPrepareNotCie);
  EXPECT_EQ(WorkingCopy(), "HEADER\r\n  121234   5\r\n   6   7   8\r\n");
}

TEST_F(ItableReaderTest, UnreadableSourceOrDestinationGivesStatusOne) {
  WriteWorkingCopy("copy of an earlier I-table");
  // A missing source also empties the working copy, so LoadItable sees nothing left over from the
  // earlier file.
  EXPECT_EQ(PrepareWorkingCopy(host, folder / "missing.cie", state.Files.WorkingItableFile), kPrepareNotCie);
  // No stale copy is left for a reader that does not look at the status.
  EXPECT_EQ(WorkingCopy(), "");
  EXPECT_EQ(LoadItable(state, host), LoadResult::ReadFailure);

  // A folder as source and a destination in a missing folder give the same status, without any
  // message.
  EXPECT_EQ(PrepareWorkingCopy(host, folder.path(), state.Files.WorkingItableFile), kPrepareNotCie);
  const std::string source = folder.Write("user.cie", SymmetricItable());
  EXPECT_EQ(PrepareWorkingCopy(host, source, folder / "no-such-folder/tf-p2.tmp"), kPrepareNotCie);
  EXPECT_TRUE(host.Messages.empty());
}

// ---------------------------------------------------------------- calculation form

TEST_F(ItableReaderTest, SymmetricRowsAreStoredFromCIndex27Down) {
  ASSERT_EQ(Prepare(SymmetricItable()), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  const ITable& t = state.CurrentItable;
  EXPECT_EQ(state.ItableHeaderLine, kSymmetricHeader);
  EXPECT_TRUE(t.Symmetric);
  EXPECT_EQ(t.GammaCount, 36);
  EXPECT_EQ(t.PlaneCount, 27);
  EXPECT_FALSE(t.AdjustedAtG0);
  // Gamma index 8 is 47.5 and 36 is 180. Plane index 14 is 90 and 53 is 360, so the plane axis has
  // 53 entries even for a symmetric table.
  EXPECT_EQ(t.Gamma(8), 47.5f);
  EXPECT_EQ(t.Gamma(36), 180.0f);
  EXPECT_EQ(t.Plane(14), 90.0f);
  EXPECT_EQ(t.Plane(53), 360.0f);
  for (int g = 1; g <= 36; ++g)
    for (int n = 1; n <= 27; ++n) ASSERT_EQ(t.Intensity(28 - n, g), CellValue(g, n)) << g << " " << n;
  EXPECT_TRUE(host.Messages.empty());
}

// Positions 28 to 52 go to index 80 - n (28 to 52, 52 to 28), and index 53 repeats index 1, so C =
// 360 equals C = 0.
TEST_F(ItableReaderTest, AsymmetricRowsFillBothHalvesAndClose360) {
  ASSERT_EQ(Prepare(AsymmetricItable()), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  const ITable& t = state.CurrentItable;
  EXPECT_FALSE(t.Symmetric);
  EXPECT_EQ(t.PlaneCount, 52);
  for (int g = 1; g <= 36; ++g) {
    for (int n = 1; n <= 27; ++n) ASSERT_EQ(t.Intensity(28 - n, g), CellValue(g, n));
    for (int n = 28; n <= 52; ++n) ASSERT_EQ(t.Intensity(80 - n, g), CellValue(g, n));
    ASSERT_EQ(t.Intensity(53, g), t.Intensity(1, g));
  }
}

// Example: position 1 has azimuth 270, and 90 - 270 = -180 becomes C = 180 after adding 360.
TEST_F(ItableReaderTest, FilePositionsMeetTheirCAngles) {
  // C = 90 - azimuth, normalised to 0..360.
  for (int n = 1; n <= 52; ++n) {
    float c = 90.0f - kFileAzimuths[n - 1];
    if (c < 0) c += 360.0f;
    EXPECT_EQ(kPlaneAngles[PlaneIndexOfFilePosition(n) - 1], c) << n;
  }
}

TEST_F(ItableReaderTest, ZerosAtGammaZeroBecomeOneWithOneWarningPerReading) {
  // Every position of gamma row 1 except position 3 is 0. Row 2 also keeps its zeros, because only
  // gamma 0 is replaced.
  const auto values = TableValues(52, [](int row, int n) {
    return std::to_string(row <= 2 && n != 3 ? 0 : CellValue(row, n));  // row 2 keeps its zeros
  });
  ASSERT_EQ(Prepare(ItableText(kAsymmetricHeader, DataLines(values))), kPrepareOk);
  for (int reading = 1; reading <= 2; ++reading) {
    ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
    const ITable& t = state.CurrentItable;
    EXPECT_TRUE(t.AdjustedAtG0);
    // Position 3 maps to index 28 - 3 = 25, the one cell that keeps its value. Index 53 copies
    // index 1 and so reads 1 as well.
    for (int c = 1; c <= 53; ++c) EXPECT_EQ(t.Intensity(c, 1), c == 25 ? CellValue(1, 3) : 1.0f) << c;
    EXPECT_EQ(t.Intensity(1, 2), 0.0f);
    // Every load of the same table warns and beeps again, so the counts grow with each reading.
    ASSERT_EQ(host.Messages.size(), static_cast<size_t>(reading));
    EXPECT_EQ(host.Beeps, reading);
  }
  EXPECT_EQ(host.Events.front(), "beep");
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
  EXPECT_EQ(host.Messages[0].Text, kZeroWarning);

  // The flag belongs to one reading: a clean table clears it.
  ASSERT_EQ(Prepare(SymmetricItable()), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  EXPECT_FALSE(state.CurrentItable.AdjustedAtG0);
  // The clean table adds no message, so the count stays at the two warnings from before.
  EXPECT_EQ(host.Messages.size(), 2u);
}

// Values above 9999 fail only when the check is asked for, and only at the positions it covers.
// Values that do not fit a 16-bit signed integer, and negative values, fail the read whether or
// not the check is on; -0 reads as 0.
TEST_F(ItableReaderTest, ValueLimitStopsOnlyTheCheckedReading) {
  struct Case {
    const char* name;
    bool asymmetric;
    int row, position;
    std::string value;
    bool check;
    LoadResult result;
  };
  const Case cases[] = {
      {"10000 at position 5", false, 1, 5, "10000", true, LoadResult::ValueTooLarge},
      {"10000 in the last row", false, 36, 5, "10000", true, LoadResult::ValueTooLarge},
      {"9999 is accepted", false, 7, 5, "9999", true, LoadResult::Ok},
      {"no check asked", false, 1, 5, "10000", false, LoadResult::Ok},
      {"asymmetric position 27", true, 3, 27, "12000", true, LoadResult::ValueTooLarge},
      {"asymmetric position 30 is not held against the limit", true, 3, 30, "12000", true, LoadResult::Ok},
      // No intensity at all: unreadable with or without the limit, wherever it lies.
      {"asymmetric position 30 beyond 16 bits", true, 3, 30, "40000", true, LoadResult::ReadFailure},
      {"beyond 16 bits unchecked", false, 2, 5, "32768", false, LoadResult::ReadFailure},
      {"32767 unchecked", false, 2, 5, "32767", false, LoadResult::Ok},
      {"negative, asymmetric position 40", true, 9, 40, "-3", true, LoadResult::ReadFailure},
      {"negative decimal", false, 1, 2, "-0.6", false, LoadResult::ReadFailure},
      {"minus zero is zero", false, 4, 2, "-0", true, LoadResult::Ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Host and table are reset for each case, so the message count and PlaneCount belong to that
    // case alone.
    host = RecordingHost();
    state.CurrentItable = ITable();
    const auto values = TableValues(c.asymmetric ? 52 : 27, [&](int row, int n) {
      return row == c.row && n == c.position ? c.value : std::to_string(CellValue(row, n));
    });
    // A value of five digits no longer fits four columns: put blanks between all values.
    std::string text = std::string(c.asymmetric ? kAsymmetricHeader : kSymmetricHeader) + "\r\n";
    for (const auto& v : values) text += " " + v;
    // The header is followed by one long line of blank-separated values, which LoadItable accepts
    // because it is read straight from the working copy.
    WriteWorkingCopy(text + "\r\n");
    EXPECT_EQ(LoadItable(state, host, c.check), c.result);
    if (c.result == LoadResult::ValueTooLarge) {
      ASSERT_EQ(host.Messages.size(), 1u);
      EXPECT_EQ(host.Events.front(), "beep");
      EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
      EXPECT_EQ(host.Messages[0].Text, kMessage32);
      EXPECT_EQ(state.CurrentItable.PlaneCount, 0);  // nothing half-read is kept
    } else if (c.result == LoadResult::Ok) {
      EXPECT_TRUE(host.Messages.empty());
      // The value is looked up where LoadItable stores it: the C index of its file position and
      // the gamma row.
      EXPECT_EQ(state.CurrentItable.Intensity(PlaneIndexOfFilePosition(c.position), c.row), std::stof(c.value));
    } else {
      EXPECT_TRUE(host.Messages.empty());
      // LoadFileOrderTable has to reject the same file, so the two listings never disagree about
      // whether a table can be read.
      EXPECT_FALSE(LoadFileOrderTable(state.Files.WorkingItableFile).has_value());  // the listings agree
    }
  }
}

TEST_F(ItableReaderTest, ShortOrUnreadableTablesAreReadFailures) {
  auto sym = TableValues(27);
  // Index 500 is a value in the middle of the table, so the data before it is still valid.
  auto withToken = [&](const std::string& token) {
    auto v = sym;
    v[500] = token;
    return ItableText(kSymmetricHeader, DataLines(v));
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"header only", std::string(kSymmetricHeader) + "\r\n"},
      {"971 values", ItableText(kSymmetricHeader, DataLines({sym.begin(), sym.end() - 1}))},
      {"asymmetric header over a symmetric table", ItableText(kAsymmetricHeader, DataLines(sym))},
      {"a word among the values", withToken("ab")},
      {"a value with a comma", withToken("1,5")},
      {"a value followed by letters", withToken("12x")},
      {"inf", withToken("inf")},
      {"beyond single precision", withToken("1e39")},
      {"NUL bytes", std::string(kSymmetricHeader) + "\r\n  12\0\0  13\r\n"s},
      {"one endless line", std::string(kSymmetricHeader) + "\r\n" + std::string(100000, '7')},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    state.CurrentItable = ITable();
    WriteWorkingCopy(content);
    EXPECT_EQ(LoadItable(state, host), LoadResult::ReadFailure);
    EXPECT_FALSE(LoadFileOrderTable(state.Files.WorkingItableFile).has_value());
    // A failed read leaves the table empty rather than half filled.
    EXPECT_EQ(state.CurrentItable.PlaneCount, 0);
  }
  // With the working copy deleted, the read still fails quietly and shows no message.
  std::remove(state.Files.WorkingItableFile.c_str());
  EXPECT_EQ(LoadItable(state, host), LoadResult::ReadFailure);
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(ItableReaderTest, DecimalValuesAndTextAfterTheLastValue) {
  auto values = TableValues(27);
  values[3] = "12.5";
  values[4] = "13.5";
  values[5] = "2.7";
  values[6] = "0.5";
  // Text after the 972nd value is ignored by both readers.
  ASSERT_EQ(Prepare(ItableText(kSymmetricHeader, DataLines(values)) + "END OF TABLE\r\n"), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  // The calculation table keeps decimals exactly. Position 4 of row 1 is C index 28 - 4 = 24.
  EXPECT_EQ(state.CurrentItable.Intensity(28 - 4, 1), 12.5f);
  EXPECT_EQ(state.CurrentItable.Intensity(28 - 7, 1), 0.5f);
  const auto table = LoadFileOrderTable(state.Files.WorkingItableFile);
  ASSERT_TRUE(table.has_value());
  // Whole numbers by rounding, ties to even.
  EXPECT_EQ(table->Value(4, 1), 12);
  EXPECT_EQ(table->Value(5, 1), 14);
  EXPECT_EQ(table->Value(6, 1), 3);
  EXPECT_EQ(table->Value(7, 1), 0);
}

// ---------------------------------------------------------------- file order

TEST_F(ItableReaderTest, FileOrderTableKeepsTheFileOrder) {
  ASSERT_EQ(Prepare(AsymmetricItable()), kPrepareOk);
  const auto table = LoadFileOrderTable(state.Files.WorkingItableFile);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->HeaderLine, kAsymmetricHeader);
  EXPECT_FALSE(table->Symmetric);
  // The file order table keeps the file's 52 columns without the C remapping, so Value(n, row)
  // equals the file's cell directly.
  EXPECT_EQ(table->ColumnCount, 52);
  EXPECT_EQ(table->Azimuths[0], 270.0f);
  EXPECT_EQ(table->Azimuths[13], 0.0f);
  EXPECT_EQ(table->Azimuths[51], 255.0f);
  EXPECT_EQ(table->GammaAngles[24], 90.0f);
  for (int row = 1; row <= 36; ++row)
    for (int n = 1; n <= 52; ++n) ASSERT_EQ(table->Value(n, row), CellValue(row, n));

  // 0 and the top of the 16-bit range are values; beyond them the table cannot be read.
  std::string ends = std::string(kSymmetricHeader) + "\r\n 0 32767";
  for (int i = 2; i < 972; ++i) ends += " 1";
  WriteWorkingCopy(ends + "\r\n");
  const auto wide = LoadFileOrderTable(state.Files.WorkingItableFile);
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->Value(1, 1), 0);
  EXPECT_EQ(wide->Value(2, 1), 32767);

  std::string outOfRange = std::string(kSymmetricHeader) + "\r\n";
  // 40000 does not fit 16 bits, so the whole table is rejected.
  for (int i = 0; i < 972; ++i) outOfRange += " 40000";
  WriteWorkingCopy(outOfRange + "\r\n");
  EXPECT_FALSE(LoadFileOrderTable(state.Files.WorkingItableFile).has_value());
}

TEST(ItableHeaderTest, FieldsOfTheHeaderLine) {
  // The first field is read as a number. The symmetry code is the second field truncated to a
  // whole number (1.4 gives 1), and 0 when it is not a number or missing.
  EXPECT_EQ(HeaderNumber("  13   0   0   LED"), 13);
  EXPECT_EQ(HeaderSymmetryCode("  13   0   0   LED"), 0);
  EXPECT_EQ(HeaderSymmetryCode("   1 1.4   0"), 1);
  EXPECT_EQ(HeaderSymmetryCode("   1   x   0"), 0);
  EXPECT_EQ(HeaderSymmetryCode(""), 0);
  // ItableHeaderText gives the text after the three fields with surrounding blanks trimmed.
  // ItableListedHeaderText keeps everything from column 13 as written, and gives "" for a line
  // that is too short.
  EXPECT_EQ(ItableHeaderText("   1   1   0   POST TOP 150W  "), "POST TOP 150W");
  EXPECT_EQ(ItableHeaderText("   1   1   0X"), "");
  EXPECT_EQ(ItableListedHeaderText("   1   1   0X POST  "), "X POST  ");
  EXPECT_EQ(ItableListedHeaderText("   1"), "");
}

// ---------------------------------------------------------------- real tables

TEST_F(ItableReaderTest, RealAndBundledTablesReadAsTheirFiles) {
  const std::pair<std::string, bool> files[] = {
      {kFixtures + "01-cobrahead-hps150-type2.cie", true},
      {kFixtures + "07-posttop-hps150-type5-square.cie", false},
      {std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName, true},
  };
  for (const auto& [path, symmetric] : files) {
    SCOPED_TRACE(path);
    const std::string content = testing::ReadBytes(path);
    ASSERT_FALSE(content.empty());
    ASSERT_EQ(PrepareWorkingCopy(host, path, state.Files.WorkingItableFile), kPrepareOk);
    // Real tables are read with the value limit on, so none of their values may exceed it.
    ASSERT_EQ(LoadItable(state, host, true), LoadResult::Ok);
    EXPECT_EQ(state.CurrentItable.Symmetric, symmetric);
    const auto table = LoadFileOrderTable(state.Files.WorkingItableFile);
    ASSERT_TRUE(table.has_value());

    // The file's numbers after its first line, in file order, are compared with both tables; the
    // calculation table is looked up through PlaneIndexOfFilePosition.
    const std::vector<int> numbers = NumbersOf(content.substr(content.find('\n') + 1));
    const int columns = symmetric ? 27 : 52;
    ASSERT_EQ(numbers.size(), static_cast<size_t>(36 * columns));
    for (int row = 1; row <= 36; ++row) {
      for (int n = 1; n <= columns; ++n) {
        const int v = numbers[static_cast<size_t>((row - 1) * columns + n - 1)];
        ASSERT_EQ(table->Value(n, row), v);
        ASSERT_EQ(state.CurrentItable.Intensity(PlaneIndexOfFilePosition(n), row), static_cast<float>(v));
      }
    }
  }
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(ItableReaderTest, BundledSampleIsAPlausibleSymmetricPostTop) {
  const std::string path = std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName;
  const std::string content = testing::ReadBytes(path);
  // CR LF ends means the first LF sits right after the first CR.
  EXPECT_EQ(content.find('\n'), content.find('\r') + 1) << "CR LF line ends";
  ASSERT_EQ(PrepareWorkingCopy(host, path, state.Files.WorkingItableFile), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  EXPECT_EQ(ItableHeaderText(state.ItableHeaderLine), "SAMPLE POST TOP 150W HPS TYPE III");
  const ITable& t = state.CurrentItable;
  for (int c = 1; c <= 27; ++c) {
    // The straight-down and straight-up intensities are the same in every plane, and every value
    // lies between 0 and 1000.
    EXPECT_EQ(t.Intensity(c, 1), t.Intensity(1, 1)) << "one value straight down";
    EXPECT_EQ(t.Intensity(c, 36), t.Intensity(1, 36)) << "one value straight up";
    for (int g = 1; g <= 36; ++g) {
      EXPECT_GT(t.Intensity(c, g), 0.0f);
      EXPECT_LT(t.Intensity(c, g), 1000.0f);
    }
  }
  EXPECT_FALSE(t.AdjustedAtG0);
}

// ---------------------------------------------------------------- huge files

// Writes `size` bytes made by repeating `chunk` after `head`, without holding them.
std::string WriteLargeFile(const TempFolder& folder, const std::string& name, const std::string& head,
                           const std::string& chunk, size_t size) {
  // The head counts toward `size`, and whole 1 MiB blocks are written until `size` is reached. The
  // file can therefore exceed `size` by up to one block, while memory use stays at one block.
  const std::string path = folder / name;
  std::ofstream out(path, std::ios::binary);
  out << head;
  std::string block;
  while (block.size() < (1u << 20)) block += chunk;
  for (size_t written = head.size(); written < size; written += block.size()) out << block;
  return path;
}

TEST_F(ItableReaderTest, HugeFilesAreReadInBoundedTimeAndMemory) {
  constexpr size_t kHundredMegabytes = 100u << 20;
  // Read before any work, because the peak only ever rises.
  const long peakBefore = PeakResidentKilobytes();
  const auto start = std::chrono::steady_clock::now();

  // A valid table followed by 100 MB of further data lines: all copied, the rest ignored.
  std::string dataLine;
  for (int i = 0; i < 17; ++i) dataLine += "   3";
  // A valid symmetric table followed by about 100 MB of extra 68-column data lines of 3s.
  const std::string tall =
      WriteLargeFile(folder, "tall.cie", SymmetricItable(), dataLine + "\r\n", kHundredMegabytes);
  EXPECT_EQ(PrepareWorkingCopy(host, tall, state.Files.WorkingItableFile), kPrepareOk);
  EXPECT_EQ(LoadItable(state, host), LoadResult::Ok);
  // Position 1 of row 1 is at C index 27, which shows that the table came from the start of the
  // file and not from the extra lines.
  EXPECT_EQ(state.CurrentItable.Intensity(27, 1), CellValue(1, 1));
  std::remove(tall.c_str());

  // 100 MB without a line end (TABs included): no line ever ends, nothing is shown.
  const std::string wide =
      WriteLargeFile(folder, "wide.cie", "   1   1   0   X", std::string("\x01\x90\tA\xFF", 5), kHundredMegabytes);
  EXPECT_EQ(PrepareWorkingCopy(host, wide, state.Files.WorkingItableFile), kPrepareNotCie);
  // The readers are pointed at the huge file itself, since preparation did not produce a usable
  // copy from it.
  state.Files.WorkingItableFile = wide;
  EXPECT_EQ(LoadItable(state, host), LoadResult::ReadFailure);
  EXPECT_FALSE(LoadFileOrderTable(wide).has_value());

  EXPECT_TRUE(host.Messages.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
#if !WAYGLOW_ADDRESS_SANITIZER  // its quarantine holds freed memory back: the peak says nothing there
  // 32 * 1024 kilobytes is 32 MiB of peak growth allowed while reading files of 100 MB.
  EXPECT_LT(PeakResidentKilobytes() - peakBefore, 32 * 1024) << "kilobytes more at the peak";
#endif
}

}  // namespace
}  // namespace wayglow
