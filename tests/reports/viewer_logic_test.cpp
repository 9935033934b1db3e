/*
 * Checks the report viewer's logic without a window. StripMarkers reads the "@B" and "@I" style
 * markers, and ListReportLines and ListReport build the listing and estimate pages at 72 lines
 * each. PlanPrint and FitToSheets lay the pages out for printing. PrintToFileLines,
 * PrintReportToFile, SaveReportAs and WarnIfDefaultPrinterChanged handle output and report to the
 * user through the Host. The report's path comes from AppState::ViewerReportPath, and
 * RecordingHost answers the questions and records the messages. A form-feed line marks a page
 * break throughout.
 */
#include "reports/viewer_logic.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

std::vector<std::string> Lines(int count, const std::string& text = "x") {
  // Builds a report of count identical lines, for cases where only the length matters.
  return std::vector<std::string>(static_cast<size_t>(count), text);
}

TEST(ViewerMarkers, BoldThenItalicInAnyLetterCase) {
  struct Case {
    std::string line, text;
    bool bold, italic;
  };
  // Markers are read only at the very start of the line and only in the order bold then italic. So
  // "@I@B" strips just "@I" and leaves "@B" as text. A blank before a marker, any other letter
  // after "@", or a marker after text leaves the line as it is.
  const Case cases[] = {
      {"@BTitle", "Title", true, false},     {"@bTitle", "Title", true, false},
      {"@ITitle", "Title", false, true},     {"@iTitle", "Title", false, true},
      {"@B@ITitle", "Title", true, true},    {"@b@iTitle", "Title", true, true},
      {"@I@BTitle", "@BTitle", false, true}, {"Title @B", "Title @B", false, false},
      {" @BTitle", " @BTitle", false, false}, {"@", "@", false, false},
      {"@X", "@X", false, false},            {"", "", false, false},
  };
  for (const Case& c : cases) {
    const MarkedLine m = StripMarkers(c.line);
    EXPECT_EQ(m.Text, c.text) << c.line;
    EXPECT_EQ(m.Bold, c.bold) << c.line;
    EXPECT_EQ(m.Italic, c.italic) << c.line;
  }
}

TEST(ViewerListing, ListsLinesWithoutMarkersAndKeepsFormFeeds) {
  // Markers are stripped as StripMarkers does it, so "@I@Bnote" keeps its "@B". Form-feed lines
  // stay in the listing as lines of their own.
  const ViewerListing l = ListReportLines({"@B  Title", "@I@Bnote", "\f", "plain"});
  EXPECT_TRUE(l.Available);
  EXPECT_EQ(l.Lines, (std::vector<std::string>{"  Title", "@Bnote", "\f", "plain"}));
}

TEST(ViewerListing, PageEstimate) {
  // feedLine is 1-based.
  auto withFeedAt = [](int count, int feedLine) {
    auto lines = Lines(count);
    lines[static_cast<size_t>(feedLine - 1)] = "\f";
    return lines;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int pages;
  };
  const Case cases[] = {
      {"empty report", {}, 1},
      {"72 lines", Lines(72), 1},
      {"73 lines", Lines(73), 2},
      {"146 lines", Lines(146), 3},
      {"form feed on line 1", withFeedAt(5, 1), 1},
      {"form feed on line 3", withFeedAt(5, 3), 2},
      // A form feed restarts the line count: 72 + 72 lines after it fit.
      {"form feed then 72", withFeedAt(144, 72), 2},
      {"form feed then 73", withFeedAt(145, 72), 3},
      {"text around a form feed", {"a", "x\fy"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ListReportLines(c.lines).Pages, c.pages) << c.name;
}

TEST(ViewerListing, LabelText) {
  ViewerListing l = ListReportLines(Lines(146));
  // An empty report still reads as one page.
  EXPECT_EQ(PageEstimateText(l), "[ 3 page/s approximately, if printed ]");
  l = ListReportLines({});
  EXPECT_EQ(PageEstimateText(l), "[ 1 page/s approximately, if printed ]");
}

TEST(ViewerListing, MissingReportShowsPlaceholderAndNoEstimate) {
  TempFolder dir;
  // An unreadable report, whether a missing file or a folder, gives Available false. The listing
  // is then ten single-blank lines and a notice, and the label is empty, so no estimate shows.
  const ViewerListing l = ListReport(dir / "missing.tmp");
  EXPECT_FALSE(l.Available);
  ASSERT_EQ(l.Lines.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(l.Lines[i], " ");
  EXPECT_EQ(l.Lines[10], "                      NO DETAILS AVAILABLE FOR DISPLAY !!!");
  EXPECT_EQ(PageEstimateText(l), "");
  EXPECT_FALSE(ListReport(dir.path()).Available);  // a folder is no report
}

TEST(ViewerListing, ReadsWindowsText) {
  TempFolder dir;
  // Each byte of the file is read as one character and returned as UTF-8. Line ends are dropped
  // and markers are stripped, and the form-feed line makes a second page.
  const ViewerListing l = ListReport(dir.Write("r.tmp", "@Bcaf\xe9\r\n\f\r\nend\r\n"));
  EXPECT_EQ(l.Lines, (std::vector<std::string>{"caf\xc3\xa9", "\f", "end"}));
  EXPECT_EQ(l.Pages, 2);
}

TEST(ViewerPrintPlan, HeadingsIndentsAndStyles) {
  // The second argument is the margin. Lines are indented margin − 1 widths and the heading margin
  // + 69, so margin 3 gives 2 and 72. Every page opens with its heading. A form-feed line starts
  // the next page and prints there as an empty line. The italic line keeps its "@B" as text.
  const auto pages = PlanPrint({"@BTitle", "\f", "@I@Bnote"}, 3);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].Lines.size(), 2u);
  // Heading at column 73 (72 widths in); lines at column 3 (2 widths in).
  EXPECT_EQ(pages[0].Lines[0].Indent, 72);
  EXPECT_EQ(pages[0].Lines[0].Text, "Page 1 ");
  EXPECT_FALSE(pages[0].Lines[0].Bold);
  EXPECT_EQ(pages[0].Lines[1].Indent, 2);
  EXPECT_EQ(pages[0].Lines[1].Text, "Title");
  EXPECT_TRUE(pages[0].Lines[1].Bold);
  EXPECT_FALSE(pages[0].Lines[1].Italic);
  // The form-feed line prints as an empty line under the new heading.
  ASSERT_EQ(pages[1].Lines.size(), 3u);
  EXPECT_EQ(pages[1].Lines[0].Text, "Page 2 ");
  EXPECT_EQ(pages[1].Lines[1].Text, "");
  EXPECT_EQ(pages[1].Lines[2].Text, "@Bnote");
  EXPECT_TRUE(pages[1].Lines[2].Italic);
  EXPECT_FALSE(pages[1].Lines[2].Bold);
}

TEST(ViewerPrintPlan, MarginZeroAndOneBothStartAtTheEdge) {
  for (int margin : {0, 1, -4}) {
    const auto pages = PlanPrint({"a"}, margin);
    EXPECT_EQ(pages[0].Lines[1].Indent, 0) << margin;
    // Indents below zero are held at zero. Margin 0 and margin 1 both give a line indent of 0, and
    // margin −4 gives a heading indent of 65.
    EXPECT_EQ(pages[0].Lines[0].Indent, std::max(margin + 69, 0)) << margin;
  }
}

TEST(ViewerPrintPlan, FormFeedOnFirstLineLeavesPageOneWithItsHeadingOnly) {
  // Unlike the page estimate, a form feed on the first line does start page 2 here. Page 2 then
  // holds its heading, the empty form-feed line and "a".
  const auto pages = PlanPrint({"\f", "a"}, 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Lines.size(), 1u);
  EXPECT_EQ(pages[1].Lines.size(), 3u);
  EXPECT_EQ(PlanPrint({}, 0).size(), 1u);  // an empty report still prints its heading
}

TEST(ViewerPrintPlan, LongPagesCarryOnToFurtherSheets) {
  std::vector<std::string> report = Lines(4);
  report.push_back("\f");
  // FitToSheets cuts each planned page into sheets of at most the given number of lines, here 2.
  // Headings are not repeated on a page's later sheets, which is why page 1's five lines fill
  // exactly three sheets.
  const auto sheets = FitToSheets(PlanPrint(report, 0), 2);
  // Page 1: heading + 4 lines = 3 sheets; page 2: heading + empty line = 1 sheet.
  ASSERT_EQ(sheets.size(), 4u);
  EXPECT_EQ(sheets[0].Lines[0].Text, "Page 1 ");
  EXPECT_EQ(sheets[2].Lines.size(), 1u);
  EXPECT_EQ(sheets[3].Lines[0].Text, "Page 2 ");
  // A sheet size of 0 still yields the empty plan's single sheet.
  EXPECT_EQ(FitToSheets(PlanPrint({}, 0), 0).size(), 1u);
}

TEST(ViewerPrintToFile, LayoutOfEachCopy) {
  const std::string h1 = std::string(72, ' ') + "Page 1 ";
  const std::string h2 = std::string(72, ' ') + "Page 2 ";
  const std::vector<std::string> expectedCopy = {h1, "  @BTitle", "  body", "\f", h2, "  ", "  end", "\f"};
  std::vector<std::string> expected = expectedCopy;
  expected.insert(expected.end(), expectedCopy.begin(), expectedCopy.end());
  // The second argument is the margin and the third the number of copies. In a file, lines get
  // margin blanks and headings margin + 70 blanks, so margin 2 gives 2 and 72. Markers are written
  // as they stand. A form-feed line becomes the next page's first, blank-indented line, and every
  // page ends with a "\f" line.
  EXPECT_EQ(PrintToFileLines({"@BTitle", "body", "\f", "end"}, 2, 2), expected);

  // A form feed on the first line: page 1 holds only its heading.
  EXPECT_EQ(PrintToFileLines({"\f"}, 0, 1),
            (std::vector<std::string>{std::string(70, ' ') + "Page 1 ", "\f", std::string(70, ' ') + "Page 2 ", "",
                                      "\f"}));
}

TEST(ViewerPrintToFile, FileNameGetsTxtOnlyWithoutADot) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/a/report", "/home/a/report.txt"},
      {"/home/a/report.dat", "/home/a/report.dat"},
      {"/home/a/report.", "/home/a/report."},
      {"/home/j.smith/report", "/home/j.smith/report.txt"},
      {"report", "report.txt"},
      // The suggested name ends in a blank; a file name does not.
      {"/home/a/Quillon.txt ", "/home/a/Quillon.txt"},
      {"/home/a/report  ", "/home/a/report.txt"},
  };
  // Trailing blanks are trimmed, and ".txt" is added only when the final name has no dot. A dot in
  // a folder name does not count, while a trailing dot does.
  for (const auto& [chosen, used] : cases) EXPECT_EQ(PrintFileName(chosen), used) << chosen;
  // PrintsPdf ignores letter case and trailing blanks. A name that is only ".pdf", or one that
  // ends in another extension, is not a PDF.
  for (const char* pdf : {"/home/a/r.pdf", "r.PDF ", "/home/a/r.Pdf"}) EXPECT_TRUE(PrintsPdf(pdf)) << pdf;
  for (const char* text : {"/home/a/r.txt", ".pdf", "/home/a/pdf", "r.pdf.txt"}) EXPECT_FALSE(PrintsPdf(text)) << text;
}

TEST(ViewerPrintToFile, WritesWindowsLinesAfterWhatTheFileHeld) {
  TempFolder dir;
  AppState state;
  state.ViewerReportPath = dir.Write("r.tmp", "@Ia\r\n\f\r\n");
  state.Output.Margin = 1;
  dir.Write("out.txt", "old\r\n");
  RecordingHost host;
  // The chosen name "out" becomes "out.txt" by PrintFileName's rule. Output is appended after the
  // file's old content. Margin 1 gives 71 blanks before each heading and one blank before each
  // line.
  EXPECT_EQ(PrintReportToFile(state, host, dir / "out", 1), OutputResult::Done);
  const std::string h = std::string(71, ' ');
  EXPECT_EQ(ReadBytes(dir / "out.txt"),
            "old\r\n" + h + "Page 1 \r\n @Ia\r\n\f\r\n" + h + "Page 2 \r\n \r\n\f\r\n");
  // The user is told which file was written.
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Information);
  EXPECT_EQ(host.Messages[0].Text, "The printed output has been written to the file " + dir / "out.txt" + ".");
}

TEST(ViewerPrintToFile, FailuresAreReported) {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  state.ViewerReportPath = dir / "gone.tmp";
  // A missing report and an unwritable target both give Failed, each with its own message naming
  // its file.
  EXPECT_EQ(PrintReportToFile(state, host, dir / "out.txt", 1), OutputResult::Failed);
  state.ViewerReportPath = dir.Write("r.tmp", "a\r\n");
  EXPECT_EQ(PrintReportToFile(state, host, dir / "no-such-folder/out.txt", 1), OutputResult::Failed);
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Unable to read the file " + dir / "gone.tmp" + ".",
                                                     "Unable to write the file " + dir / "no-such-folder/out.txt" +
                                                         "."}));
}

TEST(ViewerPrinter, WarnsWheneverTheDeviceIsNotTheDefaultPrinter) {
  AppState state;
  state.PrinterName = "OFFICE-LASER";
  RecordingHost host;
  // Letter case is ignored in the comparison. The warning is given on every call that differs, not
  // once, each time after a beep, and the result is true when a warning was given.
  EXPECT_FALSE(WarnIfDefaultPrinterChanged(state, host, "Office-Laser"));
  EXPECT_TRUE(WarnIfDefaultPrinterChanged(state, host, "Plotter"));
  EXPECT_TRUE(WarnIfDefaultPrinterChanged(state, host, "Plotter"));
  EXPECT_EQ(host.Beeps, 2);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(host.Messages[0].Title, "Wayglow");
  EXPECT_EQ(host.Messages[0].Text,
            "The default printer in Windows has now been changed to: Plotter.\r\rIf this is not desired then you "
            "will have to change it back by selecting 'Start', 'Settings', 'Printers' from the desktop.");
  EXPECT_EQ(host.Events[0], "beep");
}

TEST(ViewerSaveAs, AnswersToAnExistingFile) {
  const std::string report = "@Btitle\r\n\f\r\nlast";  // the last line has no line end
  struct Case {
    MsgResult answer;
    OutputResult result;
    std::string content;
  };
  const Case cases[] = {
      {MsgResult::Yes, OutputResult::Done, "@Btitle\r\n\f\r\nlast\r\n"},
      {MsgResult::No, OutputResult::Done, "old\r\n@Btitle\r\n\f\r\nlast\r\n"},
      {MsgResult::Cancel, OutputResult::Cancelled, "old\r\n"},
  };
  // Each case gets a fresh folder and host. The blanks around the target name are trimmed before
  // it is used and shown. Yes replaces, No appends after the old content, and Cancel leaves the
  // file as it was. The copy keeps the markers and ends the last line with CRLF.
  for (const Case& c : cases) {
    TempFolder dir;
    AppState state;
    state.ViewerReportPath = dir.Write("r.tmp", report);
    const std::string target = dir.Write("copy.txt", "old\r\n");
    RecordingHost host;
    host.Answers.push_back(c.answer);
    EXPECT_EQ(SaveReportAs(state, host, "  " + target + " "), c.result);
    EXPECT_EQ(ReadBytes(target), c.content);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "File " + target +
                                         " already exists.  Do you want to replace the file?\r\rClick on 'No' to "
                                         "append to the existing file.");
    EXPECT_EQ(host.Messages[0].Buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Warning);
  }
}

TEST(ViewerSaveAs, NewFileAndEdgeCases) {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  state.ViewerReportPath = dir.Write("r.tmp", "a\r\nb\r\n");
  // A new file's name is used exactly as given.
  EXPECT_EQ(SaveReportAs(state, host, dir / "new"), OutputResult::Done);  // no extension added
  EXPECT_EQ(ReadBytes(dir / "new"), "a\r\nb\r\n");

  // Replacing the report with itself keeps it.
  host.Answers.push_back(MsgResult::Yes);
  EXPECT_EQ(SaveReportAs(state, host, state.ViewerReportPath), OutputResult::Done);
  EXPECT_EQ(ReadBytes(state.ViewerReportPath), "a\r\nb\r\n");

  // A name with wildcard characters replaces that one file only.
  const std::string other = dir.Write("keep.txt", "keep");
  const std::string starred = dir.Write("*.txt", "old");
  host.Answers.push_back(MsgResult::Yes);
  // Wildcard characters in the name are taken literally.
  EXPECT_EQ(SaveReportAs(state, host, starred), OutputResult::Done);
  EXPECT_EQ(ReadBytes(other), "keep");
  EXPECT_EQ(ReadBytes(starred), "a\r\nb\r\n");

  // Replacing a link writes the file it names; the link stays.
  const std::string real = dir.Write("real.txt", "old");
  std::filesystem::create_symlink(real, dir / "link.txt");
  host.Answers.push_back(MsgResult::Yes);
  EXPECT_EQ(SaveReportAs(state, host, dir / "link.txt"), OutputResult::Done);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadBytes(real), "a\r\nb\r\n");

  // An empty report gives an empty copy.
  state.ViewerReportPath = dir.Write("empty.tmp", "");
  // A copy of an empty report still creates the file.
  EXPECT_EQ(SaveReportAs(state, host, dir / "e.txt"), OutputResult::Done);
  EXPECT_TRUE(std::filesystem::exists(dir / "e.txt"));
  EXPECT_EQ(ReadBytes(dir / "e.txt"), "");
}

TEST(ViewerSaveAs, FailuresAreReported) {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  state.ViewerReportPath = dir.Write("r.tmp", "a\r\n");
  // A folder as target fails with an error message.
  EXPECT_EQ(SaveReportAs(state, host, dir.path()), OutputResult::Failed);  // a folder
  // A name of blanks only counts as a cancel and shows nothing, so only one message is recorded in
  // all.
  EXPECT_EQ(SaveReportAs(state, host, "   "), OutputResult::Cancelled);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_EQ(host.Messages[0].Text, "Unable to write the file " + dir.path() + ".");
}

}  // namespace
}  // namespace wayglow
