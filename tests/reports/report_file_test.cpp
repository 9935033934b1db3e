/*
 * Checks the report writer: FormatRight's picture formatting of numbers, the line builder that
 * OpenReport returns, the title block and run footer, SplitLongPath and ShowReport. Text goes in
 * as UTF-8 and comes out with one byte per character and CRLF line ends. Columns count characters,
 * not bytes. A report is opened, built with chained calls and finished by Close, and the tests
 * read the file's bytes only after Close succeeds. ShowReport either hands the report to the
 * host's viewer or, in multi-file mode, adds it to text gathered in AppState.
 */
#include "reports/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_state.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// The result always has the pattern's width and keeps its rightmost characters, so overflow loses
// the leading digits. For example, 9999.5 rounds to 10000, and its last four characters are
// "0000".
TEST(FormatRight, PatternsOfTheReports) {
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  const Case cases[] = {
      // Whole numbers, half away from zero, cut to the rightmost characters.
      {"###0", 12.5, "  13"},
      {"###0", -12.5, " -13"},
      {"###0", 12345, "2345"},
      {"###0", 9999.5, "0000"},
      {"###0", 0, "   0"},
      {"##0", 7, "  7"},
      {"00", 5, "05"},
      // Decimals: "0" forces a digit, "#" before the point prints nothing for 0.
      {"##0.0", 0.04, "  0.0"},
      {"##0.0", 999.96, "000.0"},
      {"#0.00", 0.85, " 0.85"},
      {"###.0", 0.5, "   .5"},
      {"###.0", -0.5, "  -.5"},
      {"###.0", 0.04, "   .0"},
      {"####.0", 1234.56, "1234.6"},
      {"#########0.00", 12, "        12.00"},
      {"#####0.0", 3.25, "     3.3"},
      {"#####.00", 0.5, "     .50"},
      {"###0.00", 0.005, "   0.01"},
      // Optional decimals after the last "0" placeholder.
      {".#0", 0.5, ".50"},
      {"0.0##", 1.5, "  1.5"},
      {"0.0##", 1.23456, "1.235"},
      {"0.0##", 1.0, "  1.0"},
      {"0.##", 0.801, " 0.8"},
      {"0.##", 0.8, " 0.8"},
      {"0.##", 1.0, "  1."},
      {"####.#0", 12.3, "  12.30"},
      {"######.#0", 0, "      .00"},
      // Blanks and literals around the placeholders count in the width.
      {"###0 ", 42, "  42 "},
      {"###.0 ", 0, "   .0 "},
      {" ###.0 ", 7.5, "   7.5 "},
      {"  ##0.0   ", 55, "   55.0   "},
      {"###.0  ", 12.25, " 12.3  "},
      {" #0.0 | ", 3.14, "  3.1 | "},
      // A value that rounds to zero carries no sign.
      {"##0.0", -0.04, "  0.0"},
      {"###0", -0.4, "   0"},
  };
  // On failure each case names its pattern and value.
  for (const auto& c : cases) EXPECT_EQ(FormatRight(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

// Rounding looks at the number's exact binary value: 0.125 is exact and a tie,
// while the binary values nearest 2.675 (single or double) lie just below it.
TEST(FormatRight, RoundsTheExactBinaryValue) {
  // 0.125 is an exact tie, and the tie goes away from zero, giving 0.13.
  EXPECT_EQ(FormatRight("0.00", 0.125), "0.13");
  EXPECT_EQ(FormatRight("0.00", 0.125f), "0.13");
  // "#0.00" is five wide, so "-0.13" fits whole.
  EXPECT_EQ(FormatRight("#0.00", -0.125), "-0.13");
  EXPECT_EQ(FormatRight("0.00", -0.125), "0.13");  // the sign is cut off with the leftmost character
  EXPECT_EQ(FormatRight("0.00", 2.675), "2.67");
  EXPECT_EQ(FormatRight("0.00", 2.675f), "2.67");
  EXPECT_EQ(FormatRight("0.0", 0.05f), "0.1");   // the single nearest 0.05 lies above it
  EXPECT_EQ(FormatRight("0.0", 0.15f), "0.2");   // above
  EXPECT_EQ(FormatRight("0.0", 0.35f), "0.3");   // below
  // The rounding carry reaches the integer digit: 0.9999999 becomes 1.0.
  EXPECT_EQ(FormatRight("##0.0", 0.9999999), "  1.0");
  // A tiny value rounds to a plain 0, with no sign and no exponent form.
  EXPECT_EQ(FormatRight("0", 1e-300), "0");
  // 1e20 is written out in full digits, and only its last four, all zeros, are kept.
  EXPECT_EQ(FormatRight("###0", 1e20), "0000");
}

TEST(FormatRight, OtherWidths) {
  // The third argument replaces the pattern's length as the width. Width 5 pads "6.5" on the left,
  // cuts "12345.6" to its last five characters, and width 0 gives an empty string.
  EXPECT_EQ(FormatRight("###0.0", 6.5, 5), "  6.5");
  EXPECT_EQ(FormatRight("###0.0", 12345.6, 5), "345.6");
  EXPECT_EQ(FormatRight("0", 3, 0), "");
}

TEST(ReportLine, CompositionItems) {
  TempFolder dir;
  auto report = OpenReport(dir / "r.txt");
  ASSERT_TRUE(report);
  // Columns are 1-based. Zone moves to the next of columns 15, 29 and so on strictly past the
  // current column, even from column 1. Tab(n) pads with blanks up to column n. When the line is
  // already past n, Tab ends the line and pads on the next one.
  report->Number(0.5f).Number(5).Text("|").EndLine();
  report->Text("ab").Zone().Text("c").EndLine();           // c in column 15
  report->Zone().Text("d").Zone().Text("e").EndLine();     // from column 1 to 15, from 16 to 29
  report->Text(std::string(14, 'x')).Zone().Text("f").EndLine();  // column 15 moves on to 29
  report->Text("abc").Tab(10).Text("g").EndLine();
  report->Text("abcdefghi").Tab(10).Text("h").EndLine();  // already in column 10: no blanks
  report->Text("abcdefghijk").Tab(3).Text("i").EndLine();  // past column 3: wraps
  // Text left pending is ended by the next Line call before that call writes its own text.
  report->Text("pending");
  report->Line("whole line");
  report->Line();
  // Text with no EndLine is still ended with CRLF by Close.
  report->Text("caf\xC3\xA9 \xE2\x82\xAC");
  ASSERT_TRUE(report->Close());

  const std::string expected =
      " .5  5 |\r\n"
      "ab            c\r\n"
      "              d             e\r\n"
      "xxxxxxxxxxxxxx              f\r\n"
      "abc      g\r\n"
      "abcdefghih\r\n"
      "abcdefghijk\r\n"
      "  i\r\n"
      "pending\r\n"
      "whole line\r\n"
      "\r\n"
      "caf\xE9 \x80\r\n";
  EXPECT_EQ(ReadBytes(dir / "r.txt"), expected);
}

TEST(ReportLine, ColumnsCountCharacters) {
  TempFolder dir;
  auto report = OpenReport(dir / "r.txt");
  ASSERT_TRUE(report);
  report->Text("\xC2\xB0\xC2\xB0");  // two characters, four bytes
  // Column is the next column to be written: two characters written means column 3, so Tab(5) adds
  // two blanks.
  EXPECT_EQ(report->Column(), 3);
  report->Tab(5).Text("x");
  ASSERT_TRUE(report->Close());
  EXPECT_EQ(ReadBytes(dir / "r.txt"), "\xB0\xB0  x\r\n");
}

TEST(ReportFile, CannotBeCreated) {
  TempFolder dir;
  const std::string blocker = dir.Write("plain-file", "x");
  // A path below a plain file and a path naming a folder both fail. The returned handle then tests
  // false.
  EXPECT_FALSE(OpenReport(blocker + "/report.txt"));
  EXPECT_FALSE(OpenReport(dir.path()));
}

TEST(ReportFile, OpeningDiscardsTheOldContent) {
  TempFolder dir;
  const std::string path = dir.Write("r.txt", "old report\r\nold\r\n");
  // Opening an existing file truncates it rather than appending to it.
  auto report = OpenReport(path);
  ASSERT_TRUE(report);
  report->Line("new");
  ASSERT_TRUE(report->Close());
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(TitleBlockAndFooter, Golden) {
  TempFolder dir;
  AppState state;
  state.CompanyName = "Twenty Char Company!";
  // A fixed run date makes the footer repeatable, so the whole output can be compared byte for
  // byte with a stored fixture.
  state.FixedRunDate = RunDateTime{2027, 1, 1, 9, 5, 3};
  auto report = OpenReport(dir / "r.txt");
  ASSERT_TRUE(report);
  WriteTitleBlock(*report, state);
  report->Line("Body line with caf\xC3\xA9 and \xE2\x82\xAC");
  WriteRunFooter(*report, state);
  ASSERT_TRUE(report->Close());
  EXPECT_EQ(ReadBytes(dir / "r.txt"), ReadBytes(WAYGLOW_FIXTURES "/reports/title_and_footer.txt"));
}

TEST(TitleBlockAndFooter, EmptyAndOverlongNames) {
  TempFolder dir;
  AppState state;
  state.CompanyName = "";
  state.ReportTitle = std::string(90, 'T');
  auto report = OpenReport(dir / "r.txt");
  ASSERT_TRUE(report);
  WriteTitleBlock(*report, state);
  ASSERT_TRUE(report->Close());
  // An empty company name still gives the full block. The 90-character title is not cut, and its
  // asterisk underline matches the title's length. Blank lines hold a single blank, and the two
  // last lines are bold lines of 40 blanks.
  EXPECT_EQ(ReadBytes(dir / "r.txt"), " \r\n@B" + std::string(90, 'T') + "\r\n@B" + std::string(90, '*') +
                                          "\r\n \r\n@B" + std::string(40, ' ') + "\r\n@B" +
                                          std::string(40, ' ') + "\r\n");
}

TEST(TitleBlockAndFooter, RunText) {
  struct Case {
    RunDateTime when;
    const char* text;
  };
  const Case cases[] = {
      {{2027, 1, 1, 9, 5, 3}, "Run:  1/ 1/2027 at 09:05:03"},
      {{2026, 3, 5, 0, 0, 0}, "Run:  5/ 3/2026 at 00:00:00"},
      {{2026, 12, 25, 23, 59, 59}, "Run: 25/12/2026 at 23:59:59"},
      {{2030, 10, 10, 10, 10, 10}, "Run: 10/10/2030 at 10:10:10"},
  };
  // RunText pads day and month with blanks to two places and the time fields with zeros, so the
  // text is always 27 characters long.
  for (const auto& c : cases) EXPECT_EQ(RunText(c.when), c.text);

  AppState state;
  EXPECT_FALSE(state.FixedRunDate);
  // With no fixed date, CurrentRunDateTime reads the clock. Only a lower bound on the year and the
  // text's length can be checked.
  const RunDateTime now = CurrentRunDateTime(state.FixedRunDate);
  EXPECT_GE(now.Year, 2024);
  EXPECT_EQ(RunText(now).size(), 27u);
}

TEST(TitleBlockAndFooter, LongVersionTextPutsTheRunOnTheNextLine) {
  TempFolder dir;
  AppState state;
  state.FixedRunDate = RunDateTime{2027, 1, 1, 9, 5, 3};
  // "@IQuillon - Vers 3.05 " takes 22 columns: a build text of 28 more ends in
  // column 50, just before the run text's column; one more reaches it.
  struct Case {
    std::string build;
    std::string last;
  };
  const std::string run = "Run:  1/ 1/2027 at 09:05:03";
  const Case cases[] = {
      {std::string(28, 'b'), "@IQuillon - Vers 3.05 " + std::string(28, 'b') + run},
      {std::string(29, 'b'), "@IQuillon - Vers 3.05 " + std::string(29, 'b') + "\r\n" + std::string(50, ' ') + run},
  };
  for (const auto& c : cases) {
    state.BuildText = c.build;
    // Reopening the same path discards the previous case's footer.
    auto report = OpenReport(dir / "r.txt");
    ASSERT_TRUE(report);
    WriteRunFooter(*report, state);
    ASSERT_TRUE(report->Close());
    // The footer starts with an empty line and a rule of 75 dashes. When the run text no longer
    // fits after the build text, it moves to the next line, indented by 50 blanks so that it stays
    // in the same column.
    EXPECT_EQ(ReadBytes(dir / "r.txt"), "\r\n" + std::string(75, '-') + "\r\n" + c.last + "\r\n");
  }
}

TEST(LongPath, FirstFortyNineCharactersThenTheRest) {
  const std::string p49(49, 'p');
  // Paths of 49 characters or fewer come back whole, with an empty remainder.
  EXPECT_EQ(SplitLongPath(p49), std::make_pair(p49, std::string()));
  EXPECT_EQ(SplitLongPath(p49 + "x"), std::make_pair(p49, std::string("x")));
  EXPECT_EQ(SplitLongPath(p49 + "xyz"), std::make_pair(p49, std::string("xyz")));
}

TEST(ShowReport, ViewerOutsideMultiFileMode) {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  const std::string path = dir.Write("r.txt", "report\r\n");
  // Outside multi-file mode, the path becomes the viewer's report and the host is asked to show
  // it.
  EXPECT_TRUE(ShowReport(state, host, path));
  EXPECT_EQ(state.ViewerReportPath, path);
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{path});
}

TEST(ShowReport, MultiFileModeGathersTheReportsWithFormFeedLines) {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  state.MultiFileMode = true;
  state.MultiResultsPath = dir / "MultiResults.dat";
  const std::string first = dir.Write("first.txt", "@Bone\r\n\fpage two\r\n");
  const std::string second = dir.Write("second.txt", "two\r\nno line end");
  // Each report is added as it was read, with a line end added where the last line has none, and
  // each is followed by a form-feed line "\f\r\n". The host's viewer is not shown.
  EXPECT_TRUE(ShowReport(state, host, first));
  EXPECT_TRUE(ShowReport(state, host, second));
  EXPECT_EQ(state.MultiResultsText, "@Bone\r\n\fpage two\r\n\f\r\ntwo\r\nno line end\r\n\f\r\n");
  EXPECT_EQ(state.ViewerReportPath, second);
  EXPECT_TRUE(host.ShownReports.empty());
  // The results file is written by the run, whole, at its end.
  EXPECT_FALSE(std::filesystem::exists(state.MultiResultsPath));

  // Nothing is added when the report is missing.
  const std::string before = state.MultiResultsText;
  // A missing report gives false.
  EXPECT_FALSE(ShowReport(state, host, dir / "missing.txt"));
  EXPECT_EQ(state.MultiResultsText, before);
}

}  // namespace
}  // namespace wayglow
