/*
 * Writes the listings of the working I-table copy into a report file, with a title block and a run
 * footer around one of two bodies. The menu command then sets the help topic and shows the report,
 * and it shows the user a message for each failure.
 */
#include "photometry/itable_listing.h"

#include <algorithm>

#include "app/app_state.h"
#include "base/host.h"
#include "base/text_util.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_data.h"
#include "photometry/luminaire_form.h"
#include "reports/report_file.h"

namespace wayglow {
namespace {

// A symmetric table of 27 columns gives two blocks: columns 1-14 and 15-27. A table of 52 columns
// gives four blocks: 1-14, 15-28, 29-42 and 43-52.
constexpr int kBlockColumns = 14;
constexpr int kValuesPerFileLine = 17;

void WriteFileNameLines(ReportFile& report, const std::string& path) {
  WritePathLines(report, "I-table Filename: ", path, 20);
}

// "##0.0" of the angle, with a whole angle shown without its ".0", always five characters.
std::string GammaLabel(float angle) {
  const std::string label = FormatRight("##0.0", angle);
  // The first three characters of the label are its whole part, and the two blanks in front keep
  // the width at five. For example, 90.0 lists as 90, right-aligned.
  if (label.ends_with(".0")) return "  " + label.substr(0, 3);
  return label;
}

// Columns first through last are 1-based and both are included. Every block lists all 36 gamma
// rows under the same rule and azimuth header.
void WriteBlock(ReportFile& report, const FileOrderTable& table, int first, int last) {
  std::string rule = "-----+";
  std::string azimuths = " C-> |";
  for (int column = first; column <= last; ++column) {
    rule += "----+";
    azimuths += FormatRight("###0", table.Azimuths[column - 1]) + " ";
  }
  report.Line(".");
  report.Line(rule);
  report.Line(azimuths);
  report.Line(rule);
  for (int row = 1; row <= kGammaCount; ++row) {
    std::string line = GammaLabel(table.GammaAngles[row - 1]) + "|";
    for (int column = first; column <= last; ++column) line += FormatRight("###0 ", table.Value(column, row));
    report.Line(line);
  }
  report.Line(rule);
  report.Line("       Values in table are in Candelas per 1000 lamp lumens");
}

void WriteWithAngles(ReportFile& report, const AppState& state, const FileOrderTable& table) {
  const LuminaireData& luminaire = state.Luminaire;
  WriteFileNameLines(report, state.ItablePath);
  report.Line("       Luminaire: " + luminaire.Description);
  report.Line("       Lamp Type: " + luminaire.LampText);
  report.Line(std::string("        Symmetry: ") +
              (table.Symmetric ? "YES (about 90-270 azimuth angle plane)" : "NO"));
  report.Line("    Light Source: " + LightSourceName(luminaire.LightSource));
  report.Line("  Luminaire");
  report.Line("  Classification: " + (luminaire.ClassificationType < 1
                                          ? std::string("Not specified")
                                          : "Type" + NumberText(static_cast<int>(luminaire.ClassificationType))));
  const int columns = table.ColumnCount;
  for (int first = 1; first <= columns; first += kBlockColumns) {
    WriteBlock(report, table, first, std::min(first + kBlockColumns - 1, columns));
    // Every block except the last is followed by a form feed and two blank lines. The last block
    // ends with a single "." line.
    if (first + kBlockColumns - 1 < columns) {
      report.Line(kFormFeedLine);
      report.Line();
      report.Line();
    } else {
      report.Line(".");
    }
  }
}

void WriteAsInFile(ReportFile& report, const AppState& state, const FileOrderTable& table) {
  WriteFileNameLines(report, state.ItablePath);
  report.Line();
  report.Line(std::string(68, '-'));
  report.Line();
  const std::string& header = table.HeaderLine;
  // The header is rebuilt from its parsed fields rather than copied: the number and symmetry code
  // in four columns each, a fixed 0, then the header text without its leading blanks.
  report.Line(FormatRight("###0", HeaderNumber(header)) + FormatRight("###0", HeaderSymmetryCode(header)) +
              "   0" + std::string(8, ' ') + ItableListedHeaderText(header));
  // The values run on from one gamma row to the next, 17 to a line, as in the file.
  std::string line;
  int onLine = 0;
  for (int row = 1; row <= kGammaCount; ++row) {
    for (int column = 1; column <= table.ColumnCount; ++column) {
      line += FormatRight("###0", table.Value(column, row));
      // The count carries over from one gamma row to the next. For example, 27 columns by 36 rows
      // is 972 values, which gives 57 full lines with 3 values left for the final line.
      if (++onLine == kValuesPerFileLine) {
        report.Line(line);
        line.clear();
        onLine = 0;
      }
    }
  }
  if (onLine > 0) report.Line(line);
}

}  // namespace

int16_t ListingHelpTopic(ListingMode mode) { return mode == ListingMode::WithAngles ? 29 : 30; }

ListingResult WriteItableListingFile(const AppState& state, ListingMode mode, const std::string& reportPath) {
  // The table is read before the report is opened, so an unreadable working copy never opens the
  // report file.
  const std::optional<FileOrderTable> table = LoadFileOrderTable(state.Files.WorkingItableFile);
  if (!table) return ListingResult::ItableUnreadable;
  std::optional<ReportFile> report = OpenReport(reportPath);
  if (!report) return ListingResult::ReportNotWritten;
  WriteTitleBlock(*report, state);
  report->Line();
  if (mode == ListingMode::WithAngles) {
    WriteWithAngles(*report, state, *table);
  } else {
    WriteAsInFile(*report, state, *table);
  }
  WriteRunFooter(*report, state);
  return report->Close() ? ListingResult::Ok : ListingResult::ReportNotWritten;
}

ListingResult WriteItableListing(AppState& state, Host& host, ListingMode mode) {
  const std::string& path = state.Files.ReportWorkFile;
  ListingResult result = WriteItableListingFile(state, mode, path);
  if (result == ListingResult::Ok) {
    state.ReportHelpTopic = ListingHelpTopic(mode);
    // The help topic is set before the report is shown. A report that cannot be shown is reported
    // the same way as one that was not written.
    if (!ShowReport(state, host, path)) result = ListingResult::ReportNotWritten;
  }
  switch (result) {
    case ListingResult::Ok: break;
    case ListingResult::ItableUnreadable:
      // The same words as when the I-table is first accepted and cannot be read.
      host.Beep();
      host.ShowMessage(MsgIcon::Error, state.ProductTitle, FatalItableText(kPrepareNotCie));
      break;
    case ListingResult::ReportNotWritten:
      // In multi-file mode the message names the multi-file results path instead of the work file.
      ShowReportWriteFailure(state, host, state.MultiFileMode ? state.MultiResultsPath : path);
      break;
  }
  return result;
}

}  // namespace wayglow
