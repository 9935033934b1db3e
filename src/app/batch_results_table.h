#pragma once
// The results of the last batch as the desktop shows them: at one mounting
// height and width, a row a file in the order of the ranking (the order
// quillon-cli's batch --rank prints), with the columns of the table of
// results, sortable by any of them; and a file's own report.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/batch_ranking.h"
#include "app/multi_results_csv.h"

namespace wayglow {

struct AppState;
class Host;

struct BatchTableColumn {
  std::string Title;
  bool Numeric = false;  // sorted by value; a cell that holds no number goes last
};

struct BatchTableRow {
  size_t File = 0;                 // the file's place in the batch's results
  std::vector<std::string> Cells;  // one a column
};

struct BatchResultsTable {
  std::vector<BatchTableColumn> Columns;
  std::vector<BatchTableRow> Rows;
};

// The mounting heights and widths of the batch's tables, in the tables'
// order, each once; a height without widths (a pathway's 1.5 m) is left out.
std::vector<float> BatchTableHeights(const std::vector<BatchFileResult>& files);
std::vector<float> BatchTableWidths(const std::vector<BatchFileResult>& files);

// Where the window opens: the places in `heights` and `widths` of the cell
// at which the most files have a compliant spacing (the first such in table
// order; 0, 0 when none has).
std::pair<size_t, size_t> BatchTableStart(const std::vector<BatchFileResult>& files, const std::vector<float>& heights,
                                          const std::vector<float>& widths);

// What the figures of the last batch rest on, in words: its category,
// arrangement and luminaires per span, and the session's operating profile.
std::string BatchTableBasis(const AppState& state);

// The table at (height, width), its rows ranked by `key`: the file's place
// ("" for a file the key cannot rank), then the columns of the table of
// results but those every row of it shares (category, arrangement, offset,
// mounting height, width), the file, its spacing and energy figures first;
// each cell as the table of results writes it.
BatchResultsTable BatchResultsAt(const std::vector<BatchFileResult>& files, RankKey key, float height, float width,
                                 const BatchSetupText& setup, const BatchEnergyBasis& energy);

// The rows ordered by `column`, numbers by their value and texts by their
// letters, rising or falling; empty cells (and text in a column of numbers)
// last either way, and rows that tie keep their order.
void SortBatchRows(std::vector<BatchTableRow>& rows, const std::vector<BatchTableColumn>& columns, size_t column,
                   bool ascending);

// Shows the report the file at `index` of the last batch gave, in the report
// viewer (through the report work file); a file that gave none gets a
// message saying why. The viewer's report and help topic are put back after.
void ShowBatchFileReport(AppState& state, Host& host, size_t index);

}  // namespace wayglow
