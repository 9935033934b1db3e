#include "app/batch_results_table.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "base/file_util.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// A file whose table has heights 6.5 and 7.5 and widths 12 and 16, with
// `spacing` and `eav` at 7.5 x 16 (30 m at 5 lx elsewhere).
BatchFileResult File(const std::string& name, float power, float spacing, float eav) {
  BatchFileResult f;
  f.File = name;
  f.Format = "I-table";
  f.SystemPower = power;
  f.Found.Heights = {6.5f, 7.5f};
  f.Found.Widths = {12, 16};
  f.Found.Spacing = {{30, 30}, {30, spacing}};
  f.Found.Eav = {{5, 5}, {5, spacing > 0 ? eav : 0.0f}};
  f.Report = "Report of " + name + "\r\n";
  return f;
}

std::vector<BatchFileResult> Catalogue() {
  BatchFileResult refused;
  refused.File = "g.ldt";
  refused.Problem = "its flux is outside 100 to 100000 lm";
  return {refused,          File("a.ies", 50, 25, 4), File("b.ldt", 40, 20, 6), File("f.ies", 20, 0, 0),
          File("d.cie", 30, 40, 3), File("e.cie", 0, 45, 3)};
}

size_t Column(const BatchResultsTable& table, const std::string& title) {
  for (size_t c = 0; c < table.Columns.size(); ++c) {
    if (table.Columns[c].Title == title) return c;
  }
  ADD_FAILURE() << "no column " << title;
  return 0;
}

std::vector<std::string> Cells(const BatchResultsTable& table, size_t column) {
  std::vector<std::string> cells;
  for (const BatchTableRow& row : table.Rows) cells.push_back(row.Cells[column]);
  return cells;
}

// The rows come in the order quillon-cli's batch --rank prints, each row the
// table of results' cells at that height and width.
TEST(BatchResultsTable, RowsInTheRankingsOrderWithTheTablesCells) {
  const std::vector<BatchFileResult> files = Catalogue();
  const BatchEnergyBasis basis{1.0f, {}};
  for (const RankKey key : {RankKey::Energy, RankKey::Poles, RankKey::Pdi}) {
    const BatchResultsTable table = BatchResultsAt(files, key, 7.5f, 16, {"P4", "Single sided", 0}, basis);
    const std::vector<RankedFile> ranked = RankBatch(files, key, 7.5f, 16, 1.0f, {});
    ASSERT_EQ(table.Rows.size(), ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
      EXPECT_EQ(&files[table.Rows[i].File], ranked[i].File) << i;
      EXPECT_EQ(table.Rows[i].Cells[0], ranked[i].Place > 0 ? std::to_string(ranked[i].Place) : "");
    }
  }
  const BatchResultsTable table = BatchResultsAt(files, RankKey::Energy, 7.5f, 16, {"P4", "Single sided", 0}, basis);
  EXPECT_EQ(Cells(table, Column(table, "File")),
            (std::vector<std::string>{"d.cie", "a.ies", "b.ldt", "e.cie", "g.ldt", "f.ies"}));
  // d.cie: 30 W at 40 m, 3 lx: 25 a km, D_P 30 / (3 x 640), D_E 30 x 4200 / 640, 3150 kWh/km a year.
  const BatchTableRow& d = table.Rows[0];
  EXPECT_EQ(d.Cells[Column(table, "Maximum spacing (m)")], "40.0");
  EXPECT_EQ(d.Cells[Column(table, "Luminaires/km")], "25.00");
  EXPECT_EQ(d.Cells[Column(table, "D_P (W/(lx·m²))")], "0.0156");
  EXPECT_EQ(d.Cells[Column(table, "D_E (Wh/m² a year)")], "196.9");
  EXPECT_EQ(d.Cells[Column(table, "kWh/km a year")], "3150.0");
  // Unknown power, no compliant spacing, refused: empty where there is no figure, with the reason.
  EXPECT_EQ(table.Rows[3].Cells[Column(table, "kWh/km a year")], "");
  EXPECT_EQ(table.Rows[3].Cells[Column(table, "Energy note")], "system power unknown");
  EXPECT_EQ(table.Rows[4].Cells[Column(table, "Problem")], "its flux is outside 100 to 100000 lm");
  EXPECT_EQ(table.Rows[5].Cells[Column(table, "Maximum spacing (m)")], "");

  // The window opens where most files comply: every file but the refused one at 6.5 x 12.
  const std::vector<float> heights = BatchTableHeights(files), widths = BatchTableWidths(files);
  EXPECT_EQ(heights, (std::vector<float>{6.5f, 7.5f}));
  EXPECT_EQ(widths, (std::vector<float>{12, 16}));
  EXPECT_EQ(BatchTableStart(files, heights, widths), (std::pair<size_t, size_t>{0, 0}));
  std::vector<BatchFileResult> narrow = files;
  for (BatchFileResult& f : narrow) {
    if (!f.Found.Spacing.empty()) f.Found.Spacing[0] = {0, 0};
  }
  EXPECT_EQ(BatchTableStart(narrow, heights, widths), (std::pair<size_t, size_t>{1, 0}));
}

// Numbers sort by value, texts by their letters; empty cells go last either
// way and rows that tie keep their order.
TEST(BatchResultsTable, SortsNumbersByValueWithEmptyCellsLast) {
  const std::vector<BatchTableColumn> columns = {{"Name", false}, {"Number", true}};
  const auto rows = [] {
    std::vector<BatchTableRow> r;
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"b", "9.5"}, {"", "10"}, {"A", ""}, {"c", "-2"}, {"a", "10"}};
    for (size_t i = 0; i < cells.size(); ++i) r.push_back({i, {cells[i].first, cells[i].second}});
    return r;
  };
  struct Case {
    size_t column;
    bool ascending;
    std::vector<size_t> order;
  };
  for (const Case& c : std::vector<Case>{{1, true, {3, 0, 1, 4, 2}},
                                         {1, false, {1, 4, 0, 3, 2}},
                                         {0, true, {2, 4, 0, 3, 1}},
                                         {0, false, {3, 0, 4, 2, 1}}}) {
    std::vector<BatchTableRow> sorted = rows();
    SortBatchRows(sorted, columns, c.column, c.ascending);
    std::vector<size_t> order;
    for (const BatchTableRow& r : sorted) order.push_back(r.File);
    EXPECT_EQ(order, c.order) << c.column << " " << c.ascending;
  }
}

// A file's own report goes to the viewer; one without a report says why.
TEST(BatchResultsTable, ShowsTheReportOfTheFileAsked) {
  TempFolder dir;
  AppState state;
  state.Files.ReportWorkFile = dir / "report.tmp";
  state.ViewerReportPath = dir / "MultiResults.dat";
  state.ReportHelpTopic = 3100;
  state.LastBatchResults = Catalogue();
  state.LastBatchResults[0].Report.clear();
  struct ViewingHost : RecordingHost {
    std::string Shown;
    void ShowReportViewer(AppState& s) override { Shown = *ReadWholeFile(s.ViewerReportPath); }
  } host;
  ShowBatchFileReport(state, host, 4);
  EXPECT_EQ(host.Shown, "Report of d.cie\r\n");
  EXPECT_EQ(state.ViewerReportPath, dir / "MultiResults.dat");
  ShowBatchFileReport(state, host, 0);
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{"g.ldt gave no report: its flux is outside 100 to 100000 lm"}));
}

}  // namespace
}  // namespace wayglow
