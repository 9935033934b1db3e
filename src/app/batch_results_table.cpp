/*
 * Builds the desktop's table of a batch's results at one mounting height and width. The heights
 * and widths come from the files' own tables, and BatchTableStart picks the cell where the most
 * files are compliant. RankBatch orders the rows, and each row's cells are taken from
 * MultiResultsFieldsAt through the fixed column map. SortBatchRows reorders the rows in place.
 * Each row keeps its file's place in the results vector it was built from, so a report can still
 * be found after sorting. ShowBatchFileReport writes the file's report to the report work file and
 * swaps the viewer's path and help topic only for the viewer call.
 */
#include "app/batch_results_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_util.h"
#include "design/energy_report.h"
#include "reports/report_file.h"

namespace wayglow {
namespace {

// The columns of the table of results the window shows, and whether they
// hold numbers: the file, its spacing and energy figures first, then its
// luminaire, then what was doubtful.
struct ShownColumn {
  // Index into kMultiResultsColumns and into the fields MultiResultsFieldsAt returns.
  size_t Index;
  bool Numeric;
};
// Gives the order of the columns that follow "Rank": 21 entries, and indices 10 to 14 are never
// shown.
constexpr ShownColumn kShownColumns[] = {
    {0, false},  {15, true},  {19, true},  {20, true},  {21, true},  {22, true},  {23, true},
    {24, true},  {25, false}, {17, false}, {1, false},  {2, false},  {3, false},  {4, true},
    {5, false},  {6, false},  {7, true},   {8, true},   {9, true},   {16, true},  {18, false}};

// Only the first of near-equal values is kept, in order of first appearance. For example, 6.0 then
// 6.0005 leaves just 6.0.
void AddOnce(std::vector<float>& values, float value) {
  if (std::none_of(values.begin(), values.end(), [value](float v) { return std::fabs(v - value) < 0.001f; })) {
    values.push_back(value);
  }
}

// The place of `value` among `values` (within 0.001), or npos.
size_t IndexOf(const std::vector<float>& values, float value) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::fabs(values[i] - value) < 0.001f) return i;
  }
  return std::string::npos;
}

// The cell's number, when it is one written whole.
bool NumberOf(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must parse: "", "12 m" and "inf" all give false.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// Letters compared without their case, then as written.
bool TextBefore(const std::string& a, const std::string& b) {
  // Only ASCII letters are lowered; other bytes compare as they are.
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  const bool before = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  const bool after = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  // Equal ignoring case falls back to byte order, so "ABC" ('A' is 65) comes before "abc" ('a' is
  // 97). This keeps the ordering strict for the stable sort.
  return before || (!after && a < b);
}

}  // namespace

std::vector<float> BatchTableHeights(const std::vector<BatchFileResult>& files) {
  std::vector<float> heights;
  for (const BatchFileResult& f : files) {
    // A height whose spacing row is empty (no widths) is skipped, and both vectors bound the loop.
    for (size_t h = 0; h < f.Found.Heights.size() && h < f.Found.Spacing.size(); ++h) {
      if (!f.Found.Spacing[h].empty()) AddOnce(heights, f.Found.Heights[h]);
    }
  }
  return heights;
}

std::vector<float> BatchTableWidths(const std::vector<BatchFileResult>& files) {
  std::vector<float> widths;
  for (const BatchFileResult& f : files) {
    for (const float w : f.Found.Widths) AddOnce(widths, w);
  }
  return widths;
}

std::pair<size_t, size_t> BatchTableStart(const std::vector<BatchFileResult>& files, const std::vector<float>& heights,
                                          const std::vector<float>& widths) {
  std::pair<size_t, size_t> start{0, 0};
  size_t most = 0;
  for (size_t h = 0; h < heights.size(); ++h) {
    for (size_t w = 0; w < widths.size(); ++w) {
      size_t compliant = 0;
      for (const BatchFileResult& f : files) {
        // An npos index fails the size checks below, so a file lacking the height or width never
        // counts. A file with a Problem never counts either.
        const size_t fh = IndexOf(f.Found.Heights, heights[h]), fw = IndexOf(f.Found.Widths, widths[w]);
        if (f.Problem.empty() && fh < f.Found.Spacing.size() && fw < f.Found.Spacing[fh].size() &&
            f.Found.Spacing[fh][fw] > 0.0f) {
          ++compliant;
        }
      }
      // Strictly greater keeps the first cell, in height-then-width order, among ties. With no
      // compliant file the result stays at 0, 0.
      if (compliant > most) {
        most = compliant;
        start = {h, w};
      }
    }
  }
  return start;
}

std::string BatchTableBasis(const AppState& state) {
  const float n = state.LastBatchLuminairesPerSpan;
  return "Category " + state.LastBatchSetup.Category + ", " + state.LastBatchSetup.Arrangement + " (" +
         TrimLeft(NumberText(n)) + (n == 1.0f ? " luminaire" : " luminaires") + " per span). Operating profile: " +
         ProfileText(state.Profile) + ".";
}

BatchResultsTable BatchResultsAt(const std::vector<BatchFileResult>& files, RankKey key, float height, float width,
                                 const BatchSetupText& setup, const BatchEnergyBasis& energy) {
  BatchResultsTable table;
  table.Columns.push_back({"Rank", true});
  for (const ShownColumn& c : kShownColumns) table.Columns.push_back({kMultiResultsColumns[c.Index], c.Numeric});
  for (const RankedFile& r : RankBatch(files, key, height, width, energy.LuminairesPerSpan, energy.Profile)) {
    const std::vector<std::string> fields = MultiResultsFieldsAt(*r.File, height, width, setup, energy);
    // The pointer difference is the file's place in `files`. Place 0 (unrankable) gives an empty
    // Rank cell.
    BatchTableRow row{static_cast<size_t>(r.File - files.data()), {r.Place > 0 ? std::to_string(r.Place) : ""}};
    for (const ShownColumn& c : kShownColumns) row.Cells.push_back(fields[c.Index]);
    table.Rows.push_back(std::move(row));
  }
  return table;
}

void SortBatchRows(std::vector<BatchTableRow>& rows, const std::vector<BatchTableColumn>& columns, size_t column,
                   bool ascending) {
  if (column >= columns.size()) return;
  const bool numeric = columns[column].Numeric;
  std::stable_sort(rows.begin(), rows.end(), [&](const BatchTableRow& a, const BatchTableRow& b) {
    const std::string& ta = a.Cells[column];
    const std::string& tb = b.Cells[column];
    double va = 0, vb = 0;
    const bool ha = numeric ? NumberOf(ta, va) : !ta.empty();
    const bool hb = numeric ? NumberOf(tb, vb) : !tb.empty();
    // This branch ignores `ascending`, so empty cells, and non-numbers in a numeric column, end up
    // last both ways.
    if (ha != hb) return ha;  // a cell with a value before one without, either way
    // Two cells without values compare equal, so the stable sort keeps their order.
    if (!ha) return false;
    if (numeric) return ascending ? va < vb : vb < va;
    return ascending ? TextBefore(ta, tb) : TextBefore(tb, ta);
  });
}

void ShowBatchFileReport(AppState& state, Host& host, size_t index) {
  if (index >= state.LastBatchResults.size()) return;
  const BatchFileResult& file = state.LastBatchResults[index];
  if (file.Report.empty()) {
    host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                     file.File + " gave no report: " + (file.Problem.empty() ? "it was not run." : file.Problem));
    return;
  }
  const std::string& path = state.Files.ReportWorkFile;
  // On a failed write, only the failure is shown and the viewer's state is untouched.
  if (!WriteOutputFile(path, file.Report, OutputNamedBy::Program)) {
    ShowReportWriteFailure(state, host, path);
    return;
  }
  // Saved here and restored after the call, so the viewer's report and help topic revert once it
  // returns.
  const std::string shown = state.ViewerReportPath;
  const int16_t topic = state.ReportHelpTopic;
  state.ViewerReportPath = path;
  state.ReportHelpTopic = kMultiResultsHelpTopic;
  host.ShowReportViewer(state);
  state.ViewerReportPath = shown;
  state.ReportHelpTopic = topic;
}

}  // namespace wayglow
