/*
 * Shows the last batch run's results as a sortable table, for one mounting height and width at a
 * time. BatchResultsModel holds a BatchResultsTable for the QTableView. FrmBatchResults rebuilds
 * that table through Refill whenever the height, width or ranking choice changes, or after the
 * operating profile changes, and keeps the same file's row current. A double click, Enter or File
 * Report opens the current row's file report. When a windows file is set, the window's geometry is
 * restored from it on opening and written back on closing.
 */
#include "ui/frm_batch_results.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

#include "app/app_state.h"
#include "base/host.h"
#include "ui/frm_operating_profile.h"
#include "ui/remembered_window.h"

namespace wayglow {
namespace {

// The one key under which this window's geometry is stored. The constructor restores it and done()
// saves it.
constexpr const char* kGeometryKey = "BatchResults.Geometry";

// One decimal and the unit, for the combo items: 12.0f gives "12.0 m". The 32-byte buffer holds
// any such text snprintf makes from a float of ordinary size.
QString Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
  return QString::fromLatin1(text);
}

}  // namespace

// The reset signals around the swap tell attached views to drop every index they hold. This is
// needed because the number of rows and columns may both change.
void BatchResultsModel::SetTable(BatchResultsTable table) {
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int BatchResultsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children, so any valid parent reports none.
  return parent.isValid() ? 0 : static_cast<int>(table_.Rows.size());
}

int BatchResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Columns.size());
}

QVariant BatchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<size_t>(index.row()), column = static_cast<size_t>(index.column());
  // Guards against indexes from an older table. Each row's Cells is indexed by column, so it must
  // hold an entry for every column.
  if (row >= table_.Rows.size() || column >= table_.Columns.size()) return {};
  // The tooltip repeats the cell's text, so a text cut short by a narrow column can still be read
  // whole.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return QString::fromStdString(table_.Rows[row].Cells[column]);
  }
  // Numeric columns align right so digits line up; text columns align left.
  if (role == Qt::TextAlignmentRole) {
    return table_.Columns[column].Numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant BatchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A column's first click sorts it rising, whatever the style.
  if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole) return int(Qt::AscendingOrder);
  // Vertical headers, other roles and out-of-range sections fall through to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      static_cast<size_t>(section) >= table_.Columns.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return QString::fromStdString(table_.Columns[static_cast<size_t>(section)].Title);
}

// A negative column leaves the rows untouched. Otherwise SortBatchRows reorders Rows in place, and
// the layout signals around it make views redraw the new order.
void BatchResultsModel::sort(int column, Qt::SortOrder order) {
  if (column < 0) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  SortBatchRows(table_.Rows, table_.Columns, static_cast<size_t>(column), order == Qt::AscendingOrder);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The height and width lists are worked out once from LastBatchResults. Combo item i stands for
// heights_[i] or widths_[i], and Refill relies on that pairing.
FrmBatchResults::FrmBatchResults(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      state_(state),
      host_(host),
      heights_(BatchTableHeights(state.LastBatchResults)),
      widths_(BatchTableWidths(state.LastBatchResults)) {
  setObjectName("FrmBatchResults");
  setWindowTitle(tr("Multi File Results"));
  setSizeGripEnabled(true);

  Height = new QComboBox(this);
  Height->setObjectName("Height");
  for (const float h : heights_) Height->addItem(Metres(h));
  Width = new QComboBox(this);
  Width->setObjectName("Width");
  for (const float w : widths_) Width->addItem(Metres(w));
  RankBy = new QComboBox(this);
  RankBy->setObjectName("RankBy");
  // The item order matters: Refill maps index 1 to poles, 2 to power density and anything else to
  // energy.
  RankBy->addItems({tr("energy (kWh/km a year)"), tr("poles (luminaires/km)"), tr("power density D_P")});
  // The starting positions are set before the combos are connected, so this selection triggers no
  // Refill of its own.
  const auto [h, w] = BatchTableStart(state.LastBatchResults, heights_, widths_);
  Height->setCurrentIndex(static_cast<int>(h));
  Width->setCurrentIndex(static_cast<int>(w));

  Basis = new QLabel(this);
  Basis->setObjectName("Basis");
  Basis->setWordWrap(true);
  Model = new BatchResultsModel(this);
  Table = new QTableView(this);
  Table->setObjectName("Table");
  Table->setModel(Model);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setWordWrap(false);
  Table->verticalHeader()->setVisible(false);
  Table->horizontalHeader()->setSectionsMovable(true);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  // Column 0 rising is the ranking's own order, which is why Refill re-sorts only when the
  // indicator stands on a later column.
  Table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);  // the ranking's order
  Table->setSortingEnabled(true);
  // The filter catches Return and Enter on the table, so they open the current row's report.
  Table->installEventFilter(this);

  ReportButton = new QPushButton(tr("File &Report"), this);
  AllReportsButton = new QPushButton(tr("&All Reports..."), this);
  ProfileButton = new QPushButton(tr("Operating &Profile..."), this);
  CloseButton = new QPushButton(tr("&Close"), this);
  // Enter belongs to the table's row, never to a button.
  for (QPushButton* button : {ReportButton, AllReportsButton, ProfileButton, CloseButton}) button->setAutoDefault(false);

  auto* choices = new QHBoxLayout;
  const auto labelled = [this, choices](const QString& text, QComboBox* box) {
    auto* label = new QLabel(text, this);
    label->setBuddy(box);
    choices->addWidget(label);
    choices->addWidget(box);
  };
  labelled(tr("Mounting &height:"), Height);
  labelled(tr("&Width:"), Width);
  labelled(tr("Ran&k by:"), RankBy);
  choices->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ReportButton);
  buttons->addWidget(AllReportsButton);
  buttons->addWidget(ProfileButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(Basis);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);

  for (QComboBox* box : {Height, Width, RankBy}) {
    connect(box, &QComboBox::currentIndexChanged, this, &FrmBatchResults::Refill);
  }
  connect(Table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { ShowReportOfRow(index.row()); });
  connect(ReportButton, &QPushButton::clicked, this, [this] { ShowReportOfRow(Table->currentIndex().row()); });
  connect(AllReportsButton, &QPushButton::clicked, this, [this] {
    state_.ViewerReportPath = state_.MultiResultsPath;
    state_.ReportHelpTopic = kMultiResultsHelpTopic;
    host_.ShowReportViewer(state_);
  });
  connect(ProfileButton, &QPushButton::clicked, this, [this] {
    if (RunOperatingProfile(state_, host_, this)) Refill();
  });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  resize(1000, 560);
  // Restored after the default resize, so a stored geometry wins over 1000 by 560.
  if (!state.Files.WindowsFile.empty()) {
    RestoreWindowGeometry(*this, ReadWindowMemory(state.Files.WindowsFile), kGeometryKey);
  }
  // The table is filled before the columns are sized to their contents, so the widths fit the real
  // texts; the 320-pixel cap comes after that.
  Refill();
  Table->resizeColumnsToContents();
  // A long description or warning takes no more than a part of the window.
  for (int c = 0; c < Model->columnCount(); ++c) {
    if (Table->columnWidth(c) > 320) Table->setColumnWidth(c, 320);
  }
  Table->setFocus();
}

// Updates the basis text first, even when no height or width can be chosen. If either combo has no
// current item (for example, no heights at all), the table is emptied.
void FrmBatchResults::Refill() {
  Basis->setText(QString::fromStdString(BatchTableBasis(state_)));
  const int h = Height->currentIndex(), w = Width->currentIndex();
  if (h < 0 || w < 0) {
    Model->SetTable({});
    return;
  }
  // The file chosen stays chosen.
  const int current = Table->currentIndex().row();
  // The current row's file number is kept, not its position, because a new ranking or size can
  // move that file to another row.
  const bool wasChosen = current >= 0 && static_cast<size_t>(current) < Model->Table().Rows.size();
  const size_t chosen = wasChosen ? Model->Table().Rows[static_cast<size_t>(current)].File : 0;
  const RankKey key = RankBy->currentIndex() == 1 ? RankKey::Poles
                      : RankBy->currentIndex() == 2 ? RankKey::Pdi
                                                    : RankKey::Energy;
  // Rebuilds the rows for the chosen height, width and key, passing the batch set-up, the
  // luminaires per span and the operating profile.
  Model->SetTable(BatchResultsAt(state_.LastBatchResults, key, heights_[static_cast<size_t>(h)],
                                 widths_[static_cast<size_t>(w)], state_.LastBatchSetup,
                                 {state_.LastBatchLuminairesPerSpan, state_.Profile}));
  // The order the designer chose stays; ties keep the ranking's order.
  const QHeaderView* header = Table->horizontalHeader();
  // Only a sort by a column past the first is applied again, over the freshly ranked rows.
  if (header->sortIndicatorSection() > 0) Model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
  const std::vector<BatchTableRow>& rows = Model->Table().Rows;
  // Makes the first row whose file matches current, or the first row when none was chosen.
  // Example: file 5 was chosen and now ranks third, so row 2 becomes current. If the file is no
  // longer listed, no row is made current.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!wasChosen || rows[r].File == chosen) {
      Table->setCurrentIndex(Model->index(static_cast<int>(r), 0));
      break;
    }
  }
}

// The model sorts itself with no proxy in between, so a view row is also a row of
// Model->Table().Rows. A row outside the table, such as -1 when nothing is current, does nothing.
void FrmBatchResults::ShowReportOfRow(int row) {
  if (row < 0 || row >= Model->rowCount()) return;
  ShowBatchFileReport(state_, host_, Model->Table().Rows[static_cast<size_t>(row)].File);
}

bool FrmBatchResults::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Table && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true stops Return and Enter from reaching the table or the dialog. The buttons are
    // not auto-default, so nothing else would act on them.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowReportOfRow(Table->currentIndex().row());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmBatchResults::keyPressEvent(QKeyEvent* event) {
  // F1 opens the multi-file results topic. Other keys go to QDialog, which handles Escape.
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp(state_.HelpFilePath, kMultiResultsHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Every way of closing passes through done(): the Close button, Escape and the title bar's close.
// So the geometry is written whichever one was used.
void FrmBatchResults::done(int result) {
  if (!state_.Files.WindowsFile.empty()) {
    RememberInWindowMemory(state_.Files.WindowsFile, {{kGeometryKey, GeometryText(*this)}});
  }
  QDialog::done(result);
}

// The window lives on the stack and exec() blocks until it closes.
void RunBatchResults(AppState& state, Host& host, QWidget* parent) {
  FrmBatchResults window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
