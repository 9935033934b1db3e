#pragma once
// The design report: one document a designer hands over, with the luminaire,
// the criteria, the spacing table and the pictures of a spacing run. This is
// its content, built from the numbers the text report printed (the same
// rounding); render/ lays it out on pages. The text reports never change for it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/job_details.h"
#include "app/multi_file_mode.h"
#include "design/spacing_table.h"
#include "pictures/grid_picture.h"
#include "pictures/plan_view.h"
#include "pictures/polar_curves.h"

namespace wayglow {

struct AppState;

struct DesignFact {
  std::string Label, Value;
};

// One criterion of a grid as the document prints it: "Eav" "2.41 lux"
// ">= 1.75 lux", and whether it holds (as the heat map tests it).
struct CriterionLine {
  std::string Name, Value, Limit;
  bool Holds = false;
  std::string Margin;  // "+10.6 %" (chosen designs)
};

// A design chosen from the table, checked at its own spacing.
struct ChosenDesignEntry {
  std::string Table;      // the I-table's file name, when the document has several
  std::string Caption;    // "Mounting height 7.0 m, road reserve 16.0 m, Single Sided, offset 4.00 m"
  std::string Spacing;    // "45.0 m; maximum compliant spacing 46.3 m"
  std::vector<CriterionLine> Checks;
  bool Complies = false;
  std::string Verdict;    // "Complies" / "Does not comply"
  std::string Governing;  // "Eph (minimum illuminance), margin +10.6 %"
};

// A height and width picked for a heat map.
struct GridPick {
  float Height = 0, Width = 0;
  bool operator==(const GridPick&) const = default;
};

// A grid's values laid out as its grid page prints them: a row for each
// row of points along (the first at the top), a column for each column
// across, the values with the page's two decimals. Above the first row the
// line of the luminaires at y = 0, whose row of points is not calculated;
// under the last the luminaires at y = S.
struct GridValueTable {
  std::string Title;                    // "Horizontal illuminance (lx) at the grid points"
  std::vector<std::string> Across;      // the columns' distances across, metres
  std::vector<std::string> Along;       // the rows' distances along, metres
  std::vector<std::vector<std::string>> Values;  // [row][column]
  std::string LineAbove, LineBelow;     // "0.00 m: L2, row not calculated", "31.50 m: L1"
  int MinColumn = 0, MinRow = 0;        // the point holding the minimum (1-based)
};

struct DesignGridEntry {
  GridPick Pick;
  std::string Caption;                 // "Mounting height 6.5 m, road reserve 12.0 m, spacing 31.5 m"
  std::optional<GridPicture> Picture;  // none: no compliant spacing (Missing says so)
  std::vector<DesignFact> Statistics;  // minimum, average, maximum
  std::vector<CriterionLine> Checks;
  std::string Missing;
  std::vector<DesignFact> Grid;          // where the points lie and the luminaires counted
  std::vector<GridValueTable> Tables;    // horizontal, and a pathway's vertical grid
};

struct DesignPlanEntry {
  std::string Caption;
  PlanView View;  // View.Error says why a height has no picture
};

// The spacing table as a table: the texts the text report prints in its cells.
struct DesignSpacingTable {
  std::string Corner;                     // "Height (m)"
  std::string WidthsLabel;                // "Road reserve width (m)"
  std::vector<std::string> Widths;
  std::vector<std::pair<std::string, std::vector<std::string>>> Rows;  // height, spacings ("-" for none)
};

// The energy at compliance of one I-table: the assumptions with their
// numbers, and a row of figures for each height and width with a compliant
// spacing (the texts of the energy report).
struct DesignEnergy {
  std::vector<std::string> Assumptions;
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

// The LTP list as a table: its column heads, and a row for each height and
// width with the texts of its line (a row without a compliant spacing holds
// the height, the width and the words saying so). `Governing` is the column
// of the criterion with the least margin in the row (-1 for none).
struct DesignLtpTable {
  std::vector<std::string> Columns;
  struct Row {
    std::vector<std::string> Cells;
    int Governing = -1;
  };
  std::vector<Row> Rows;
};

// One I-table's part of the document.
struct DesignSection {
  std::string Heading;                // "Spacing table: <I-table file name>"
  std::vector<DesignFact> Luminaire;  // description ... upward waste light ratio
  std::vector<DesignFact> Photometry; // the data sheet: file, format, SHA-256, conversion, header, MF basis
  std::vector<DesignFact> Design;     // category, criteria, arrangement, offset, grid
  DesignSpacingTable Table;
  std::vector<std::string> TableNotes;
  bool AnyCompliant = false;
  std::vector<PolarCurves> Polar;  // front-back and along the road, cd/klm
  std::vector<DesignPlanEntry> Plans;
  std::vector<DesignGridEntry> Grids;
  std::vector<std::string> LtpLines;  // the LTP list as the text report prints it
  DesignLtpTable Ltps;                // the same list as a table
  DesignEnergy Energy;
  // A file of a batch that gave no table: why (its section then holds the
  // heading, the file's facts in Photometry and a note in TableNotes alone).
  std::string NotCalculated;
};

// Who designed, checked and approved the design: a row of the sign-off block
// (its signature and date are left for the pen).
struct SignOffLine {
  std::string Role, Name;  // "Designed", "J. Designer"
};

// The document's properties (title, author, subject, keywords), as a PDF
// reader lists them.
struct DocumentProperties {
  std::string Title, Author, Subject, Keywords;
};

struct DesignReport {
  std::string Title;                 // "Design Report"
  std::vector<DesignFact> TitleBlock;  // company, project, site, client, job, document, standard, date, program
  std::vector<SignOffLine> SignOff;    // designed, checked, approved
  std::vector<RevisionEntry> Revisions;
  std::string Footer;                // "LD-0042 rev B - Wayglow 3.05 - AS/NZS 1158.3.1:2005 - Run: ..."
  DocumentProperties Properties;
  std::vector<DesignSection> Sections;
  // The chosen designs of every section, for the first page; empty when none
  // was chosen (NoDesignChosen says so).
  std::vector<ChosenDesignEntry> Chosen;
  std::string NoDesignChosen;
};

// The heat maps offered by default: the smallest and the largest width at
// every height of the table (one when they are the same).
std::vector<GridPick> DefaultGridPicks(const SpacingRunSummary& summary);
// Every height and width of the table, for the designer to choose from.
std::vector<GridPick> AllGridPicks(const SpacingRunSummary& summary);

// The document of one spacing run (one section per I-table). `grids` are the
// compliant grids the run handed over; `picks` the heat maps wanted (the
// defaults of each I-table when not given). The title block comes from
// `state`: company, job name, designer's note, run date, program and version.
// `batch` is the table of results of the batch the summaries came from (none
// for one I-table): the sections then follow its files, and a file that gave
// no table has a short section of its own with the reason.
DesignReport MakeDesignReport(const AppState& state, const std::vector<SpacingRunSummary>& summaries,
                              const std::vector<CompliantGrid>& grids,
                              const std::optional<std::vector<GridPick>>& picks = std::nullopt,
                              const std::vector<BatchFileResult>& batch = {});

// ------------------------------------------------------------ the desktop's choices

// The heat maps the design report window offers: every height and width of
// the run, named with its spacing when the run had one I-table, and whether
// it is one of the default picks.
struct GridChoice {
  GridPick Pick;
  std::string Text;  // "H 6.5 m, road reserve 12.0 m: spacing 31.5 m"
  bool Default = false;
};
std::vector<GridChoice> GridChoices(const std::vector<SpacingRunSummary>& summaries);

// The designs chosen from the table the design report window is opened on
// (the set-up of its mode), as the window shows them ("7:16:45,7.5:12:40");
// storing typed ones replaces them (and so changes the job). False with
// `error` when the text is no list of designs; nothing is then changed.
std::string ChosenDesignsShown(const AppState& state);
bool AcceptChosenDesigns(AppState& state, const std::string& typed, std::string& error);

// The file the document goes to: the typed name trimmed, ".pdf" added when
// its file name has no ending; "" when nothing was typed.
std::string DesignReportFileName(const std::string& typed);

// Whether the report viewer offers the design report: it shows a spacing
// table whose summaries the desktop kept ...
bool ViewerOffersDesignReport(const AppState& state);
// ... or the results of a batch (a section for each of its files).
bool ViewerOffersBatchDesignReport(const AppState& state);
// The files of the batch whose results the viewer shows (state.LastBatchResults),
// or none when it shows a spacing table.
std::vector<BatchFileResult> ViewedBatchFiles(const AppState& state);

// The name offered for the document.
inline constexpr const char* kDesignReportSuggestedName = "Design-Report.pdf";

}  // namespace wayglow
