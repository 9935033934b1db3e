#pragma once
// What the report viewer shows, prints and saves. The window only draws what
// these functions decide: the list entries, the page estimate, the pages to
// print with their headings, the printed-output text file, the Save As copy.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wayglow {

struct AppState;
class Host;

// "ORVANE - " + the report title.
std::string ViewerCaption(const AppState& state);

// A report line without its leading style markers. "@B" (any letter case) is
// taken first, then "@I", so "@I@B..." keeps its "@B" and is italic only.
struct MarkedLine {
  std::string Text;
  bool Bold = false;
  bool Italic = false;
};
MarkedLine StripMarkers(const std::string& line);

// The viewer's list and its page estimate. An estimated page holds 73 lines;
// a form feed after the first line starts a new one.
struct ViewerListing {
  bool Available = false;          // false: the report could not be read
  std::vector<std::string> Lines;  // list entries (form feeds stay in them)
  int Pages = 1;
};
ViewerListing ListReportLines(const std::vector<std::string>& reportLines);
// Reads the report; a report that cannot be read gives the placeholder
// entries and Available = false (Print and Save As stay disabled).
ViewerListing ListReport(const std::string& path);

// "[ 3 page/s approximately, if printed ]"; "" when the report is missing.
std::string PageEstimateText(const ViewerListing& listing);

// ---------------------------------------------------------------- printing

// "Page" and the page number with a blank either side: "Page 1 ".
std::string PageHeading(int page);

// One printed line: `Indent` character widths from the left edge of the
// printable area, then the text in the style of its markers.
struct PrintLine {
  int Indent = 0;
  std::string Text;
  bool Bold = false;
  bool Italic = false;
};
struct PrintPage {
  std::vector<PrintLine> Lines;
};

// The pages of one printed copy: every page starts with its heading at column
// margin + 70; a line holding a form feed starts a new page and prints as an
// empty line under its heading; report lines start at column `margin`.
// Columns count from 1 and a column below 1 is the left edge.
std::vector<PrintPage> PlanPrint(const std::vector<std::string>& reportLines, int margin);

// Pages that hold more lines than a sheet carry on at the top of the next
// sheet (without a heading), as a printer does when it runs out of paper.
std::vector<PrintPage> FitToSheets(const std::vector<PrintPage>& pages, int linesPerSheet);

// The printed output written into a text file, `copies` times: per copy a
// heading line of margin + 70 blanks and the heading, every report line
// after `margin` blanks with its markers kept, at each form-feed line a
// form-feed line, a new heading line and a line of `margin` blanks, and a
// final form-feed line.
std::vector<std::string> PrintToFileLines(const std::vector<std::string>& reportLines, int margin,
                                          int copies);

// The save dialog that names the file printed output goes to when the print
// dialog chose printing to a file. The suggested name ends in a blank, as it
// always has; PrintFileName drops it again.
inline constexpr const char* kPrintToFileTitle = "Print Display To File";
inline constexpr const char* kPrintToFileSuggestedName = "Quillon.txt ";
// The printed output as text first; the printed pages as a PDF besides.
inline constexpr std::array<const char*, 3> kPrintToFileFilters = {"Text files (*.txt)", "PDF files (*.pdf)",
                                                                   "All files (*)"};

// The file that printed output goes to: the chosen name without trailing
// blanks (a file name cannot end in one where the system comes from), and
// ".txt" appended when its file name has no ".".
std::string PrintFileName(const std::string& chosenName);

// A chosen name ending in ".pdf" (any letter case) gets the printed pages as
// a PDF document instead of the printed output as text.
bool PrintsPdf(const std::string& chosenName);

// Printed output that went into a file: an information message naming it.
void ShowPrintedToFile(const AppState& state, Host& host, const std::string& path);

enum class OutputResult { Done, Cancelled, Failed };

// Prints the viewer's report into the text file `chosenName` (see
// PrintFileName), added to the end of what the file already holds, and says
// which file it wrote. A report or file that cannot be read or written gives
// an error message and Failed.
OutputResult PrintReportToFile(const AppState& state, Host& host, const std::string& chosenName,
                               int copies);

// Makes the printed pages of report lines into a PDF document's bytes;
// std::nullopt when it cannot (the front end's drawing does it).
using PdfMaker = std::function<std::optional<std::string>(const std::vector<std::string>& reportLines)>;

// Prints the viewer's report into the PDF file `path` (trailing blanks
// dropped): the document is made whole and then put in place. Says which
// file it wrote; a report that cannot be read or a file that cannot be
// written gives an error message with the reason, and Failed.
OutputResult PrintReportToPdf(const AppState& state, Host& host, const std::string& path, const PdfMaker& makePdf);

// After a job on a printer: when the printer's device name (in upper case)
// differs from the default printer named at start-up, beeps and warns. The
// remembered name is not updated, so every later job warns again. Returns
// true when it warned.
bool WarnIfDefaultPrinterChanged(const AppState& state, Host& host, const std::string& deviceName);

// A printer (or PDF file) that could not be started or written: an error
// message naming it.
void ShowPrintFailure(const AppState& state, Host& host, const std::string& deviceName);

// ---------------------------------------------------------------- Save As

inline constexpr const char* kSaveAsTitle = "Save output into text file";
inline constexpr const char* kSaveAsSuggestedName = "Quillon.txt";

// Copies the viewer's report, line by line with markers and form feeds, to
// the end of `chosenName` (trimmed of blanks; no extension added). An
// existing file brings the replace / append / cancel question. A report or
// file that cannot be read or written gives an error message and Failed.
OutputResult SaveReportAs(const AppState& state, Host& host, const std::string& chosenName);

// The Save As filters: the text files of old, then the PDF document.
inline constexpr std::array<const char*, 4> kSaveAsFilters = {"Text Files (*.txt)", "Data Files (*.dat)",
                                                              "PDF (*.pdf)", "All Files (*)"};
inline constexpr const char* kSaveAsPdfFilter = "PDF (*.pdf)";

// Whether Save As writes a PDF: the PDF filter was chosen, or the name ends
// in ".pdf". With the PDF filter a name without an ending gets ".pdf".
bool SavesPdf(const std::string& chosenName, bool pdfFilterChosen);
std::string SavePdfName(const std::string& chosenName);

// Save As a PDF: the printed pages into `chosenName` (see SavePdfName). A
// file already there is replaced only after a Yes (a PDF cannot take a
// report added at its end); No and Cancel leave it untouched.
OutputResult SaveReportAsPdf(const AppState& state, Host& host, const std::string& chosenName,
                             const PdfMaker& makePdf);

}  // namespace wayglow
