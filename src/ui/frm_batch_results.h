#pragma once
// The results of a multi file batch as a table: at a chosen mounting height
// and width, a row a file ranked by energy, poles or power density (compliant
// files first, as quillon-cli's batch --rank ranks them), with the columns of
// the table of results. A click on a column's heading sorts by it; a double
// click on a row (or Enter) shows that file's report.
#include <QAbstractTableModel>
#include <QDialog>

#include "app/batch_results_table.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace wayglow {

struct AppState;
class Host;

class BatchResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetTable(BatchResultsTable table);
  const BatchResultsTable& Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  BatchResultsTable table_;
};

class FrmBatchResults : public QDialog {
  Q_OBJECT

 public:
  FrmBatchResults(AppState& state, Host& host, QWidget* parent);

  QComboBox* Height;
  QComboBox* Width;
  QComboBox* RankBy;
  QLabel* Basis;  // the set-up and operating profile the figures rest on
  QTableView* Table;
  BatchResultsModel* Model;
  QPushButton* ReportButton;      // the current row's report
  QPushButton* AllReportsButton;  // the gathered reports of the run
  QPushButton* ProfileButton;
  QPushButton* CloseButton;

  // The report of the file in `row` of the table as it is sorted now.
  void ShowReportOfRow(int row);
  void done(int result) override;  // the window's size is remembered

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // Enter on a row
  void keyPressEvent(QKeyEvent* event) override;               // F1

 private:
  void Refill();

  AppState& state_;
  Host& host_;
  std::vector<float> heights_, widths_;
};

// The window, modal; returns when it is closed.
void RunBatchResults(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
