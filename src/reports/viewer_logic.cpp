/*
 * Turns a written report into what the viewer lists, what a printer or print file receives and
 * what Save As writes. A report line may start with "@B" and then "@I", which StripMarkers turns
 * into flags, and a line holding a form feed ends a page. ListReport gives the screen listing and
 * page estimate, PlanPrint and FitToSheets lay out pages and sheets for printing, and
 * PrintToFileLines builds a plain-text printout. The output actions read the report named by
 * ViewerReportPath, tell every failure through Host and return an OutputResult.
 */
#include "reports/viewer_logic.h"

#include <algorithm>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_util.h"

namespace wayglow {

namespace {

constexpr char kFormFeed = '\f';
// Lines per page for the estimate only; printing splits pages by the sheet size given to
// FitToSheets.
constexpr int kEstimatedPageLines = 73;
// The page heading sits this many columns to the right of the margin.
constexpr int kHeadingColumnOffset = 70;

bool HasFormFeed(const std::string& line) { return line.find(kFormFeed) != std::string::npos; }

bool StartsWithMarker(const std::string& text, char letter) {
  // Adding 'a' - 'A' gives the lower-case form of the letter, so "@b" counts like "@B".
  return text.size() >= 2 && text[0] == '@' && (text[1] == letter || text[1] == letter + ('a' - 'A'));
}

// The margin of a hand-edited settings file is taken without range tests.
std::string Blanks(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); }

// Character column (1-based) to character widths from the left edge.
int IndentOfColumn(int column) { return std::max(column, 1) - 1; }

void ShowFileError(const AppState& state, Host& host, const std::string& what, const std::string& path) {
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, "Unable to " + what + " the file " + path + ".");
}

}  // namespace

std::string ViewerCaption(const AppState& state) { return "ORVANE - " + state.ReportTitle; }

MarkedLine StripMarkers(const std::string& line) {
  MarkedLine out{line};
  // Bold is tested before italic, so "@B@I" sets both flags while "@I@B" sets only italic and
  // leaves "@B" in the text.
  if (StartsWithMarker(out.Text, 'B')) {
    out.Text.erase(0, 2);
    out.Bold = true;
  }
  if (StartsWithMarker(out.Text, 'I')) {
    out.Text.erase(0, 2);
    out.Italic = true;
  }
  return out;
}

ViewerListing ListReportLines(const std::vector<std::string>& reportLines) {
  ViewerListing listing;
  listing.Available = true;
  int lineNumber = 0, onPage = 0;
  for (const std::string& line : reportLines) {
    ++lineNumber;
    ++onPage;
    listing.Lines.push_back(StripMarkers(line).Text);
    if (HasFormFeed(line) && lineNumber != 1) {
      ++listing.Pages;
      onPage = 0;
    }
    if (onPage >= kEstimatedPageLines) {
      ++listing.Pages;
      onPage = 0;
    }
  }
  return listing;
}

ViewerListing ListReport(const std::string& path) {
  if (const auto lines = ReadTextLines(path)) return ListReportLines(*lines);
  ViewerListing missing;
  // Ten blank lines push the notice down the window; this path does not set Available.
  missing.Lines.assign(10, " ");
  missing.Lines.push_back("                      NO DETAILS AVAILABLE FOR DISPLAY !!!");
  return missing;
}

std::string PageEstimateText(const ViewerListing& listing) {
  if (!listing.Available) return "";
  return "[" + NumberText(listing.Pages) + " page/s approximately, if printed ]";
}

std::string PageHeading(int page) { return "Page" + NumberText(page) + " "; }

std::vector<PrintPage> PlanPrint(const std::vector<std::string>& reportLines, int margin) {
  // IndentOfColumn gives the character widths before a 1-based column. With margin 10 the text
  // goes at indent 9 and the heading at column 80, indent 79; margins 0 and 1 both give indent 0.
  const PrintLine firstHeading{IndentOfColumn(margin + kHeadingColumnOffset), PageHeading(1)};
  std::vector<PrintPage> pages{PrintPage{{firstHeading}}};
  for (const std::string& line : reportLines) {
    MarkedLine marked = StripMarkers(line);
    // A form-feed line opens a new page headed by its number and is itself kept as an empty,
    // unformatted first body line of that page.
    if (HasFormFeed(line)) {
      const int page = static_cast<int>(pages.size()) + 1;
      pages.push_back(PrintPage{{PrintLine{IndentOfColumn(margin + kHeadingColumnOffset), PageHeading(page)}}});
      marked = MarkedLine{};
    }
    pages.back().Lines.push_back(PrintLine{IndentOfColumn(margin), marked.Text, marked.Bold, marked.Italic});
  }
  return pages;
}

std::vector<PrintPage> FitToSheets(const std::vector<PrintPage>& pages, int linesPerSheet) {
  const size_t perSheet = static_cast<size_t>(std::max(linesPerSheet, 1));
  std::vector<PrintPage> sheets;
  for (const PrintPage& page : pages) {
    size_t at = 0;
    // The do-while lets an empty page still yield one sheet; a page of 130 lines at 60 per sheet
    // becomes sheets of 60, 60 and 10.
    do {
      const size_t end = std::min(page.Lines.size(), at + perSheet);
      sheets.push_back(PrintPage{{page.Lines.begin() + at, page.Lines.begin() + end}});
      at = end;
    } while (at < page.Lines.size());
  }
  return sheets;
}

std::vector<std::string> PrintToFileLines(const std::vector<std::string>& reportLines, int margin, int copies) {
  const std::string indent = Blanks(margin);
  const std::string headingIndent = Blanks(margin + kHeadingColumnOffset);
  std::vector<std::string> out;
  // Each copy restarts at page 1 and ends with a form-feed line.
  for (int copy = 1; copy <= copies; ++copy) {
    int page = 1;
    out.push_back(headingIndent + PageHeading(page));
    for (const std::string& line : reportLines) {
      // The form-feed line becomes a bare form feed, the next heading and one line of margin
      // blanks. Here the margin is a count of blanks, not the 1-based column PlanPrint uses.
      if (HasFormFeed(line)) {
        out.push_back(std::string(1, kFormFeed));
        out.push_back(headingIndent + PageHeading(++page));
        out.push_back(indent);
        continue;
      }
      out.push_back(indent + line);
    }
    out.push_back(std::string(1, kFormFeed));
  }
  return out;
}

std::string PrintFileName(const std::string& chosenName) {
  const std::string name = TrimRight(chosenName);
  // Only a name whose NameOf part has no dot gets ".txt": "report" becomes "report.txt", while
  // "report.lst" stays as it is.
  if (NameOf(name).find('.') == std::string::npos) return name + ".txt";
  return name;
}

bool PrintsPdf(const std::string& chosenName) {
  const std::string name = TrimRight(chosenName);
  // More than four characters are needed, so ".pdf" alone is not taken as a PDF name.
  return name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".PDF";
}

void ShowPrintedToFile(const AppState& state, Host& host, const std::string& path) {
  host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                   "The printed output has been written to the file " + path + ".");
}

OutputResult PrintReportToFile(const AppState& state, Host& host, const std::string& chosenName, int copies) {
  const auto lines = ReadTextLines(state.ViewerReportPath);
  if (!lines) {
    ShowFileError(state, host, "read", state.ViewerReportPath);
    return OutputResult::Failed;
  }
  const std::string path = PrintFileName(chosenName);
  if (!WriteTextLines(path, PrintToFileLines(*lines, state.Output.Margin, copies), true)) {
    ShowFileError(state, host, "write", path);
    return OutputResult::Failed;
  }
  ShowPrintedToFile(state, host, path);
  return OutputResult::Done;
}

namespace {
// Reads the report, makes its PDF and puts it in place; the failures are told.
OutputResult WriteReportPdf(const AppState& state, Host& host, const std::string& path, const PdfMaker& makePdf) {
  const auto lines = ReadTextLines(state.ViewerReportPath);
  if (!lines) {
    ShowFileError(state, host, "read", state.ViewerReportPath);
    return OutputResult::Failed;
  }
  // The steps run read, make, write, each with its own message; bytes reach the file only once the
  // PDF is made.
  const std::optional<std::string> bytes = makePdf(*lines);
  if (!bytes) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle, "Unable to make the PDF document " + path + ".");
    return OutputResult::Failed;
  }
  if (const WriteResult written = WriteOutputFile(path, *bytes); !written) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle, "Unable to write the file " + path + ": " + written.reason + ".");
    return OutputResult::Failed;
  }
  return OutputResult::Done;
}
}  // namespace

OutputResult PrintReportToPdf(const AppState& state, Host& host, const std::string& path, const PdfMaker& makePdf) {
  // Only trailing blanks are trimmed and no extension is added; the confirmation follows a
  // successful write only.
  const std::string name = TrimRight(path);
  const OutputResult result = WriteReportPdf(state, host, name, makePdf);
  if (result == OutputResult::Done) ShowPrintedToFile(state, host, name);
  return result;
}

bool WarnIfDefaultPrinterChanged(const AppState& state, Host& host, const std::string& deviceName) {
  // deviceName is upper-cased but PrinterName is compared as stored, so a match needs PrinterName
  // in upper case; true means the warning was shown.
  if (UpperCase(deviceName) == state.PrinterName) return false;
  host.Beep();
  host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                   "The default printer in Windows has now been changed to: " + deviceName + ".\r\r" +
                       "If this is not desired then you will have to change it back by selecting 'Start', "
                       "'Settings', 'Printers' from the desktop.");
  return true;
}

void ShowPrintFailure(const AppState& state, Host& host, const std::string& deviceName) {
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, "Unable to print on " + deviceName + ".");
}

OutputResult SaveReportAs(const AppState& state, Host& host, const std::string& chosenName) {
  const std::string name = Trim(chosenName);
  // A blank name returns Cancelled with no message.
  if (name.empty()) return OutputResult::Cancelled;
  // Read first: the chosen file may be the report itself, which must survive
  // a "replace".
  const auto lines = ReadTextLines(state.ViewerReportPath);
  if (!lines) {
    ShowFileError(state, host, "read", state.ViewerReportPath);
    return OutputResult::Failed;
  }
  bool append = false;
  if (FileExists(name)) {
    const MsgResult answer =
        host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                         "File " + name + " already exists.  Do you want to replace the file?\r\r" +
                             "Click on 'No' to append to the existing file.",
                         MsgButtons::YesNoCancel);
    if (answer == MsgResult::Cancel) return OutputResult::Cancelled;
    // Yes replaces the file, No appends to it, and Cancel returns before anything is written.
    append = answer != MsgResult::Yes;
  }
  // A replaced file is written whole beside the old one first, so that a
  // failed write leaves the old file as it was.
  if (!WriteTextLines(name, *lines, append)) {
    ShowFileError(state, host, "write", name);
    return OutputResult::Failed;
  }
  return OutputResult::Done;
}

bool SavesPdf(const std::string& chosenName, bool pdfFilterChosen) {
  // The dialog's PDF filter choice wins; otherwise the trimmed name must end in ".pdf" in any
  // letter case.
  return pdfFilterChosen || PrintsPdf(Trim(chosenName));
}

std::string SavePdfName(const std::string& chosenName) {
  const std::string name = Trim(chosenName);
  if (NameOf(name).find('.') == std::string::npos) return name + ".pdf";
  return name;
}

OutputResult SaveReportAsPdf(const AppState& state, Host& host, const std::string& chosenName,
                             const PdfMaker& makePdf) {
  if (Trim(chosenName).empty()) return OutputResult::Cancelled;
  const std::string name = SavePdfName(chosenName);
  if (FileExists(name)) {
    const MsgResult answer =
        host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                         "File " + name + " already exists.  Do you want to replace the file?", MsgButtons::YesNo);
    // Only Yes proceeds, since a PDF offers no append; unlike PrintReportToPdf, no confirmation
    // follows success.
    if (answer != MsgResult::Yes) return OutputResult::Cancelled;
  }
  return WriteReportPdf(state, host, name, makePdf);
}

}  // namespace wayglow
