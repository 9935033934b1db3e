#pragma once
// The selection of the I-tables of a multi file batch: a drive list, a
// folder tree and a list of the folder's files that match a name pattern,
// from which several files are selected.
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace wayglow {

struct AppState;
class Host;

// The places the drive list offers: the filesystem's root, the home folder
// and the mounted removable or network media (under /media, /run/media and
// /mnt), each ending in "/".
std::vector<QString> DriveRoots();
// The drive of `folder`: the longest of `roots` it lies in ("" when none).
QString DriveOf(const QString& folder, const std::vector<QString>& roots);

class FrmMultiFiles : public QDialog {
  Q_OBJECT
 public:
  FrmMultiFiles(AppState& state, Host& host, QWidget* parent);

  // Accepted: the selection is in the state; rejected: Cancel.
  void OnNext();
  void OnCancel();

  // Opens `folder` in the folder tree and lists its files; false, and
  // nothing changes, when it is no folder that can be read.
  bool SetFolder(const QString& folder);
  // The folder open now, ending in "/".
  QString Folder() const { return folder_; }

  QLabel* Label1;
  QComboBox* Drive1;
  QTreeWidget* Dir1;
  QListWidget* File1;
  QLabel* Label2;
  QLineEdit* TxtPattern;
  QPushButton* Command2;  // &Next -->
  QPushButton* Command1;  // &Cancel

 protected:
  void reject() override;  // Escape acts as Cancel
  bool eventFilter(QObject* watched, QEvent* event) override;  // Enter in the folder tree

 private:
  void ListFolders();
  void ListFiles();
  void OnDriveChosen(int index);
  void OpenFolderItem(const QTreeWidgetItem* item);

  AppState& state_;
  Host& host_;
  std::vector<QString> roots_;
  QString folder_;
};

}  // namespace wayglow
