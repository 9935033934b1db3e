/*
 * Lets the user pick several I-table files from one folder for a multi file batch. The drive list
 * is built once, at construction, and SetFolder is the one place the open folder changes: it
 * rebuilds the folder tree and the file list, then points the drive combo at the longest root that
 * holds the folder. The drive combo, a double click and Enter in the tree all lead to SetFolder,
 * while the pattern box refills the file list through ListFiles. Next hands folder_ and the
 * selected names to AcceptMultiFileSelection, which decides whether the dialog closes. Cancel and
 * Escape both go through CancelMultiFileSelection before rejecting.
 */
#include "ui/frm_multi_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "base/host.h"
#include "ui/covering_dialog.h"

namespace wayglow {

namespace {

// Item data role under which each folder-tree item keeps its full path, ending in "/";
// OpenFolderItem reads it back from here.
constexpr int kPathRole = Qt::UserRole;

// A folder path as the dialog keeps it: absolute, clean, ending in "/".
QString FolderPath(const QString& folder) {
  // A relative name is first made absolute against the working directory, then cleanPath folds
  // ".", ".." and doubled slashes, so "/home/a/../b" becomes "/home/b".
  QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // The trailing slash makes the prefix tests in DriveOf match whole folder names only: "/mnt/a/"
  // is not a prefix of "/mnt/ab/". The root "/" already ends in one and is left as it is.
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

// The filesystem root and the home folder come first, in that order; media mounts follow them,
// sorted.
std::vector<QString> DriveRoots() {
  std::vector<QString> roots = {QStringLiteral("/"), FolderPath(QDir::homePath())};
  std::vector<QString> media;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Volumes that are not valid or not ready to read are left out.
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = FolderPath(volume.rootPath());
    // A mount counts only when it lies strictly below one of the three places. "/media/" itself is
    // skipped because its length equals the prefix's, while "/media/usb/" is kept.
    for (const char* place : {"/media/", "/run/media/", "/mnt/"})
      if (root.startsWith(QLatin1String(place)) && root.size() > static_cast<qsizetype>(strlen(place))) media.push_back(root);
  }
  // Sorting gives the media entries a fixed order whatever order the system reports them in.
  std::sort(media.begin(), media.end());
  // A mount equal to an entry already present, such as a home folder mounted under /mnt, is not
  // added a second time.
  for (const QString& root : media)
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  return roots;
}

// Picks the longest root that is a prefix of the cleaned path, so a folder under home maps to the
// home entry rather than to "/". For example, with roots "/", "/home/u/" and "/media/usb/", the
// folder "/home/u/docs" gives "/home/u/".
QString DriveOf(const QString& folder, const std::vector<QString>& roots) {
  const QString path = FolderPath(folder);
  QString best;
  for (const QString& root : roots)
    if (path.startsWith(root) && root.size() > best.size()) best = root;
  return best;
}

// roots_ is filled in the initializer so that the drive combo can list it before the first
// SetFolder call, which needs it to pick the drive.
FrmMultiFiles::FrmMultiFiles(AppState& state, Host& host, QWidget* parent)
    // No control box: the dialog closes through its buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      host_(host),
      roots_(DriveRoots()) {
  setObjectName("FrmMultiFiles");
  setWindowTitle(tr("Multi File Mode - Select I-table files"));
  ApplyFormColours(this, state);

  Label1 = new QLabel(
      tr("Select the Drive and Folder name where the I-tables you want to process are located.  Then click on the "
         "respective files, while holding down the 'Shift' or 'Ctrl' key, to select the desired files.  When "
         "complete click on the 'Next -->' button to proceed.  N.B. More than one file must be selected."),
      this);
  Label1->setWordWrap(true);
  // Plain text keeps the label from ever treating its wording as rich text.
  Label1->setTextFormat(Qt::PlainText);

  Drive1 = new QComboBox(this);
  const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
  for (const QString& root : roots_) Drive1->addItem(driveIcon, root);
  Dir1 = new QTreeWidget(this);
  Dir1->setHeaderHidden(true);
  Dir1->setRootIsDecorated(false);
  Dir1->setIndentation(12);
  File1 = new QListWidget(this);
  // Extended selection gives the Shift and Ctrl multi-selection the label describes; OnNext
  // collects every selected row.
  File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Label2 = new QLabel(tr("File Pattern:"), this);
  TxtPattern = new QLineEdit(this);
  Label2->setBuddy(TxtPattern);
  Command2 = new QPushButton(tr("&Next -->"), this);
  Command1 = new QPushButton(tr("&Cancel"), this);
  // With auto-default turned off on both buttons, Next stays the one default button even while
  // Cancel has focus.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  Command2->setDefault(true);

  // Both lists share one fixed size of 42 average characters by 14 lines, so the dialog scales
  // with the font and not with pixels.
  const int listWidth = fontMetrics().averageCharWidth() * 42;
  const int listHeight = fontMetrics().lineSpacing() * 14;
  for (QWidget* list : {static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)})
    list->setFixedSize(listWidth, listHeight);
  Drive1->setFixedWidth(listWidth);
  // The pattern box takes the list width less the label's width and 6 pixels, so the label and box
  // together stay about as wide as the file list below.
  TxtPattern->setFixedWidth(listWidth - Label2->sizeHint().width() - 6);
  // Spans both list columns plus the 12 pixel horizontal spacing set on the grid below.
  Label1->setFixedWidth(2 * listWidth + 12);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->addWidget(Drive1, 0, 0);
  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(Label2);
  patternRow->addWidget(TxtPattern);
  grid->addLayout(patternRow, 0, 1);
  grid->addWidget(Dir1, 1, 0);
  grid->addWidget(File1, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // activated fires only on a user's choice, not on the setCurrentIndex calls in SetFolder, so
  // opening a folder does not loop back here.
  connect(Drive1, &QComboBox::activated, this, &FrmMultiFiles::OnDriveChosen);
  // A double click or Enter opens a folder (Enter in the folder tree is not
  // the default button's).
  connect(Dir1, &QTreeWidget::itemDoubleClicked, this, &FrmMultiFiles::OpenFolderItem);
  Dir1->installEventFilter(this);
  // The first setText below fires this as well, but folder_ is still empty then, so ListFiles only
  // clears the list.
  connect(TxtPattern, &QLineEdit::textChanged, this, &FrmMultiFiles::ListFiles);
  connect(Command2, &QPushButton::clicked, this, &FrmMultiFiles::OnNext);
  connect(Command1, &QPushButton::clicked, this, &FrmMultiFiles::OnCancel);

  // Where the last batch was chosen: its drive first, then the folder; a
  // step that fails leaves the dialog where the one before put it.
  TxtPattern->setText(QString::fromLatin1(kMultiFilePattern));
  // Home is opened first, so the dialog still has a folder when the remembered one cannot be
  // opened.
  SetFolder(QDir::homePath());
  const QString remembered = QString::fromStdString(MultiFilesStartFolder(state_));
  if (!remembered.isEmpty()) {
    // Opening the drive first means that, when the remembered folder has gone, the dialog lands on
    // that folder's drive rather than on home.
    const QString drive = DriveOf(remembered, roots_);
    if (!drive.isEmpty()) SetFolder(drive);
    SetFolder(remembered);
  }
  // Focus starts on the file list, where the user makes the selection.
  File1->setFocus();
}

// Both checks come before folder_ changes, so a failed call leaves the tree, the list and the
// combo as they were.
bool FrmMultiFiles::SetFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QFileInfo info(folder);
  if (!info.isDir() || !QDir(folder).isReadable()) return false;
  folder_ = FolderPath(folder);
  ListFolders();
  ListFiles();
  const QString drive = DriveOf(folder_, roots_);
  // The combo row is the position of the drive in roots_, which the combo lists in the same order.
  Drive1->setCurrentIndex(static_cast<int>(std::find(roots_.begin(), roots_.end(), drive) - roots_.begin()));
  return true;
}

// Rebuilds the tree as one chain from "/" down to folder_, then hangs folder_'s subfolders under
// its last link. For example, folder_ "/home/u/" gives items "/", "home" (path "/home/") and "u"
// (path "/home/u/"), then one child for each subfolder of /home/u.
void FrmMultiFiles::ListFolders() {
  Dir1->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The folder's ancestors from the root down, the folder open, its
  // subfolders below it.
  auto* item = new QTreeWidgetItem(Dir1, {QStringLiteral("/")});
  item->setData(0, kPathRole, QStringLiteral("/"));
  item->setIcon(0, open);
  QString path = QStringLiteral("/");
  // SkipEmptyParts drops the empty pieces before the first slash and after the last one. For "/"
  // the loop does not run, and the root item is the open folder.
  for (const QString& part : folder_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path += part + QLatin1Char('/');
    item = new QTreeWidgetItem(item, {part});
    item->setData(0, kPathRole, path);
    item->setIcon(0, open);
  }
  QTreeWidgetItem* current = item;
  // Subfolders are sorted by name without regard to case. Hidden ones are not listed, because
  // QDir::Hidden is not in the filter.
  const QStringList subfolders =
      QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders) {
    auto* child = new QTreeWidgetItem(current, {name});
    child->setData(0, kPathRole, folder_ + name + QLatin1Char('/'));
    child->setIcon(0, closed);
  }
  // The whole chain is shown open, and the open folder is made current so that Enter acts on it.
  Dir1->expandAll();
  Dir1->setCurrentItem(current);
  Dir1->scrollToItem(current);
}

// The pattern box is split at ";", each piece is trimmed, and blank pieces are dropped. For
// example, " *.txt ; ;*.CSV" gives "*.txt" and "*.CSV". An empty or all-blank box lists every
// file.
void FrmMultiFiles::ListFiles() {
  File1->clear();
  // Before the first SetFolder, folder_ is empty, and QDir of an empty path would read the working
  // directory instead.
  if (folder_.isEmpty()) return;
  QStringList patterns;
  for (const QString& pattern : TxtPattern->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!pattern.trimmed().isEmpty()) patterns << pattern.trimmed();
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  // Names match without regard to letter case, as I-tables are often named
  // in capitals.
  File1->addItems(QDir(folder_).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// A null item, which is what the tree gives when it has no current item, does nothing and makes no
// beep.
void FrmMultiFiles::OpenFolderItem(const QTreeWidgetItem* item) {
  // A folder gone or closed to the user since it was listed stays where it was.
  if (item && !SetFolder(item->data(0, kPathRole).toString())) host_.Beep();
}

// Return and keypad Enter in the tree open its current folder, and the event is consumed so the
// Next button never receives it. Every other key, and every other watched object, goes on to
// QDialog.
bool FrmMultiFiles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Dir1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenFolderItem(Dir1->currentItem());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The row from activated is checked against roots_. When the chosen drive cannot be opened, the
// dialog beeps and calls SetFolder on folder_ again, which moves the combo back to the drive of
// the open folder.
void FrmMultiFiles::OnDriveChosen(int index) {
  if (index >= 0 && index < static_cast<int>(roots_.size()) && SetFolder(roots_[static_cast<size_t>(index)])) return;
  host_.Beep();
  SetFolder(folder_);  // shows the drive of the folder still open
}

// Names are gathered in list order, not in the order they were clicked, and the folder is passed
// with its trailing "/". The dialog closes only when AcceptMultiFileSelection returns true;
// otherwise it stays open with the selection unchanged.
void FrmMultiFiles::OnNext() {
  std::vector<std::string> names;
  for (int i = 0; i < File1->count(); ++i)
    if (File1->item(i)->isSelected()) names.push_back(File1->item(i)->text().toStdString());
  if (AcceptMultiFileSelection(state_, host_, folder_.toStdString(), names)) QDialog::accept();
}

// QDialog::reject is called directly, because this class's own reject leads back here.
void FrmMultiFiles::OnCancel() {
  CancelMultiFileSelection(state_);
  QDialog::reject();
}

// Escape calls reject, so it does what Cancel does, CancelMultiFileSelection included.
void FrmMultiFiles::reject() { OnCancel(); }

}  // namespace wayglow
