/*
 * Tests the multi file selection dialog and the command that turns multi file mode on and off. The
 * MultiFiles fixture fills one temporary folder with I-tables in mixed letter case, other files
 * and a subfolder, and points the multi file settings files into a second one. These tests check
 * pattern filtering, folder and drive navigation, Enter handling and the limits on how many files
 * may be selected. The command tests queue WhenShown actions: the file dialog's action registers
 * the luminaire dialog's action before pressing Next, so each action runs inside the exec loop of
 * its own dialog. A ModalWatchdog ends any dialog left open, so a failing test cannot hang.
 */
#include "ui/frm_multi_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "app/startup.h"
#include "base/file_util.h"
#include "modal_driver.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_lum_desc.h"
#include "ui/itable_commands.h"
#include "ui/main_window.h"
#include "ui/qt_app.h"
#include "ui/qt_host.h"

namespace wayglow {
namespace {

using testing::ModalWatchdog;
using testing::RecordingHost;
using testing::TempFolder;
using testing::WhenShown;

// Row texts in display order.
QStringList Entries(const QListWidget* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  return entries;
}

// Selects rows 0 to count-1; count must not exceed the number of rows.
void SelectFirst(QListWidget* list, int count) {
  for (int i = 0; i < count; ++i) list->item(i)->setSelected(true);
}

// The item of the folder tree that opens `path`.
QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QString& path) {
  // Tree items keep the folder they open, with its trailing separator, in Qt::UserRole; returns
  // null when no item matches.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == path) return *it;
  return nullptr;
}

class MultiFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
    state.AppFolder = app.path();
    state.ProductTitle = "Wayglow";
    // Both settings files are redirected into the app folder so that tests can create, damage and
    // check them.
    state.Files.MultiFileModeFile = app / "Quillon-MultiFileMode.dat";
    state.Files.LuminairesUsedFile = app / "Quillon-LuminairesUsed.dat";
    // Three I-tables differ only in the letter case of the extension, next to two non-I-table
    // files.
    for (const char* name : {"b.cie", "A.CIE", "c.Cie", "notes.txt", "d.dat"}) tables.Write(name, "x");
    std::filesystem::create_directory(tables / "sub");
    tables.Write("sub/e.cie", "x");
  }

  void RememberFolder(const std::string& folder) {
    // Remembers the folder together with a default luminaire.
    ASSERT_TRUE(WriteMultiFileModeFile(state.Files.MultiFileModeFile, {folder, LuminaireData{}}));
  }

  TempFolder app, tables;
  AppState state;
  RecordingHost host;
  ModalWatchdog watchdog;
};

TEST_F(MultiFiles, OpensInTheRememberedFolderWithTheCiePattern) {
  RememberFolder(tables.path());
  FrmMultiFiles d(state, host, nullptr);
  EXPECT_EQ(d.windowTitle(), "Multi File Mode - Select I-table files");
  // The dialog has no close button, so it can only be left with Next or Cancel.
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(d.Label1->text().startsWith("Select the Drive and Folder name where the I-tables"));
  EXPECT_TRUE(d.Label1->text().endsWith("N.B. More than one file must be selected."));
  EXPECT_EQ(d.Label2->text(), "File Pattern:");
  EXPECT_EQ(d.Command2->text(), "&Next -->");
  EXPECT_EQ(d.Command1->text(), "&Cancel");
  EXPECT_TRUE(d.Command2->isDefault());
  EXPECT_EQ(d.File1->selectionMode(), QAbstractItemView::ExtendedSelection);

  EXPECT_EQ(d.TxtPattern->text(), "*.cie");
  EXPECT_EQ(d.Folder().toStdString(), tables.path());
  // Any letter case, in name order.
  EXPECT_EQ(Entries(d.File1), QStringList({"A.CIE", "b.cie", "c.Cie"}));
  EXPECT_EQ(d.Dir1->currentItem()->data(0, Qt::UserRole).toString().toStdString(), tables.path());
  EXPECT_EQ(d.Drive1->currentText(), DriveOf(d.Folder(), DriveRoots()));

  // Blanks around the pattern are ignored.
  d.TxtPattern->setText("  *.dat ");
  EXPECT_EQ(Entries(d.File1), QStringList({"d.dat"}));
  // Several patterns are separated by ';', and their matches are merged in name order.
  d.TxtPattern->setText("*.txt;*.dat");
  EXPECT_EQ(Entries(d.File1), QStringList({"d.dat", "notes.txt"}));
}

TEST_F(MultiFiles, AGoneFolderOpensAtItsDriveAndADamagedFileIsDeleted) {
  // A remembered folder that no longer exists opens at its drive, without any message.
  RememberFolder(tables / "gone/deeper/");
  {
    FrmMultiFiles d(state, host, nullptr);
    EXPECT_EQ(d.Folder(), DriveOf(QString::fromStdString(tables.path()), DriveRoots()));
    EXPECT_TRUE(host.Messages.empty());
  }
  // A settings file with no first line is deleted, and the dialog opens in the home folder.
  app.Write("Quillon-MultiFileMode.dat", "");  // no first line to read
  FrmMultiFiles d(state, host, nullptr);
  EXPECT_FALSE(FileExists(state.Files.MultiFileModeFile));
  EXPECT_EQ(d.Folder(), QDir::homePath() + "/");
}

TEST_F(MultiFiles, FoldersAndDrivesNavigate) {
  RememberFolder(tables.path());
  FrmMultiFiles d(state, host, nullptr);
  QTreeWidgetItem* sub = TreeItem(d.Dir1, QString::fromStdString(tables / "sub/"));
  ASSERT_NE(sub, nullptr);
  // Double-clicking an item opens that folder and refills the file list.
  emit d.Dir1->itemDoubleClicked(sub, 0);
  EXPECT_EQ(d.Folder().toStdString(), tables / "sub/");
  EXPECT_EQ(Entries(d.File1), QStringList({"e.cie"}));

  // The parent folder is also in the tree, so double-clicking it goes back up.
  QTreeWidgetItem* up = TreeItem(d.Dir1, QString::fromStdString(tables.path()));
  ASSERT_NE(up, nullptr);
  emit d.Dir1->itemDoubleClicked(up, 0);
  EXPECT_EQ(d.Folder().toStdString(), tables.path());

  // On this platform the first drive root is "/".
  ASSERT_EQ(DriveRoots().front(), "/");
  d.Drive1->setCurrentIndex(0);
  emit d.Drive1->activated(0);
  EXPECT_EQ(d.Folder(), "/");
  // SetFolder refuses a file path and keeps the current folder.
  EXPECT_FALSE(d.SetFolder(QString::fromStdString(tables / "b.cie")));
  EXPECT_EQ(d.Folder(), "/");
}

TEST_F(MultiFiles, EnterOnAFolderOpensItAndInTheFileListPressesNext) {
  RememberFolder(tables.path());
  FrmMultiFiles d(state, host, nullptr);
  d.show();
  // The instructions name the button as it is labelled.
  const QString next = d.Command2->text().remove('&');
  EXPECT_TRUE(d.Label1->text().contains("'" + next + "' button")) << d.Label1->text().toStdString();
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(d.SetFolder(QString::fromStdString(tables.path())));
    QTreeWidgetItem* sub = TreeItem(d.Dir1, QString::fromStdString(tables / "sub/"));
    ASSERT_NE(sub, nullptr);
    d.Dir1->setCurrentItem(sub);
    d.Dir1->setFocus();
    // Two files are selected first, to show that Enter on the tree does not press Next even with a
    // valid selection.
    SelectFirst(d.File1, 2);
    QKeyEvent enter(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(d.Dir1, &enter);
    EXPECT_EQ(d.Folder().toStdString(), tables / "sub/");
    EXPECT_EQ(Entries(d.File1), QStringList({"e.cie"}));
    EXPECT_TRUE(d.isVisible());
    // No batch was taken, because the dialog stayed open.
    EXPECT_EQ(state.MultiFileCount, 0);
  }

  // In the file list Enter is the default button's.
  ASSERT_TRUE(d.SetFolder(QString::fromStdString(tables.path())));
  SelectFirst(d.File1, 2);
  d.File1->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d.File1, &enter);
  // Return in the file list triggers the default Next button, which accepts the two selected
  // files.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(state.MultiFileFolder, tables.path());
  EXPECT_EQ(state.MultiFileCount, 2);
}

TEST_F(MultiFiles, NextNeedsTwoToTwoHundredFiles) {
  TempFolder many;
  // Names f1000 to f1200 have the same number of digits, so name order equals numeric order.
  for (int i = 0; i < 201; ++i) many.Write("f" + std::to_string(1000 + i) + ".cie", "x");
  RememberFolder(many.path());
  const std::string tooFew =
      "You must select more than one file to process in 'Multi File Mode'.\r\rUse the 'Shift' or 'Ctrl' key plus "
      "the Mouse to highlight all required files.";
  const std::string tooMany = "Too many files have been selected (maximum of 200 only), select again.";
  struct Case {
    int selected;
    std::string message;  // "" when accepted
  };
  // Boundaries: 0 and 1 are too few, 2 and 200 are accepted, 201 is too many.
  for (const Case& c : {Case{0, tooFew}, Case{1, tooFew}, Case{2, ""}, Case{200, ""}, Case{201, tooMany}}) {
    SCOPED_TRACE(c.selected);
    // Fresh recorder per case, so each case counts its own messages and beeps.
    host = RecordingHost{};
    state.MultiFileFolder.clear();
    FrmMultiFiles d(state, host, nullptr);
    ASSERT_EQ(d.File1->count(), 201);
    SelectFirst(d.File1, c.selected);
    d.Command2->click();
    if (c.message.empty()) {
      EXPECT_TRUE(host.Messages.empty());
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_EQ(state.MultiFileCount, c.selected);
      EXPECT_EQ(state.MultiFileNames.front(), "f1000.cie");
      // For 200 selected files the last one is f1199.cie.
      EXPECT_EQ(state.MultiFileNames.back(), "f" + std::to_string(1000 + c.selected - 1) + ".cie");
      EXPECT_EQ(state.MultiFileFolder, many.path());  // one trailing separator
    } else {
      EXPECT_EQ(host.Texts(), std::vector<std::string>{c.message});
      // A refusal beeps once and leaves the dialog open with no folder recorded.
      EXPECT_EQ(host.Beeps, 1);
      EXPECT_NE(d.result(), QDialog::Accepted);
      EXPECT_EQ(state.MultiFileFolder, "");
    }
  }
}

TEST_F(MultiFiles, CancelLeavesNoFiles) {
  state.MultiFileCount = 5;
  FrmMultiFiles d(state, host, nullptr);
  d.Command1->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // Cancel resets any earlier count to 0.
  EXPECT_EQ(state.MultiFileCount, 0);
}

// ------------------------------------------------------------ the command

class MultiFileModeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
    InitialiseState(state, app.path(), app.path());
    for (const char* name : {"a.cie", "b.cie", "c.cie"}) tables.Write(name, "x");
  }

  // True when the action of command c is enabled.
  bool On(const MainWindow& w, Command c) const { return w.ActionOf(c)->isEnabled(); }

  // Enters the mode choosing the first two files of `tables`, then fills the
  // luminaire description with `fill` and presses Ok.
  void EnterWithTwoFiles(MainWindow& window, const std::function<void(FrmLumDesc&)>& fill) {
    // While the file dialog is up, records the menu state, the check mark, the folder first shown,
    // and the luminaire file label.
    WhenShown<FrmMultiFiles>([&](FrmMultiFiles& d) {
      menusDuring = window.TopMenusEnabled();
      markDuring = window.ActionOf(Command::MnuMulti)->isChecked();
      folderShown = d.Folder().toStdString();
      d.SetFolder(QString::fromStdString(tables.path()));
      SelectFirst(d.File1, 2);
      // Registered before Next is clicked, because that click runs the luminaire dialog's exec and
      // blocks until it closes.
      WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
        fileLabel = lum.Label9->text().toStdString();
        fill(lum);
        lum.Command2->click();
      });
      d.Command2->click();
    });
    // Blocks while both dialogs run their queued actions.
    SwitchMultiFileMode(state, host, window);
  }

  TempFolder app, tables;
  AppState state;
  RecordingHost host;
  QtHost qtHost;
  ModalWatchdog watchdog;
  // These start opposite to the values the tests expect, so an action that never ran makes the
  // checks fail.
  bool menusDuring = true, markDuring = false;
  std::string folderShown, fileLabel;
};

TEST_F(MultiFileModeCommand, EnterRemembersTheBatchAndLeaveReturnsToSingleMode) {
  MainWindow window(state, qtHost);
  EnterWithTwoFiles(window, [this](FrmLumDesc& lum) {
    lum.Text11->setText(" Post top, grey");
    lum.Text12->setText(" 70W MH");
    lum.Text2->setText(" 5000");
    // Option12 picks the IP rating that is saved below as 6.
    lum.Option12->click();
    lum.Option1[kLED]->click();
    // The first Ok is refused because the description contains a comma; after fill returns,
    // EnterWithTwoFiles presses Ok again on the corrected text.
    lum.Command2->click();
    EXPECT_EQ(host.Messages.size(), 1u);  // the comma is refused
    lum.Text11->setText(" Post top");
  });

  // While the command runs, the top menus are disabled and the check mark already shows.
  EXPECT_FALSE(menusDuring);
  EXPECT_TRUE(markDuring);
  // In multi file mode the file label names the folder instead of a single file.
  EXPECT_EQ(fileLabel, "Various files from " + tables.path());
  EXPECT_TRUE(window.TopMenusEnabled());
  EXPECT_TRUE(state.MultiFileMode);
  EXPECT_TRUE(window.ActionOf(Command::MnuMulti)->isChecked());
  EXPECT_EQ(state.MultiFileNames, (std::vector<std::string>{"a.cie", "b.cie"}));
  // In the mode, the single I-table commands are off, and the spacing-table and options commands
  // are on.
  EXPECT_FALSE(On(window, Command::MnuOpen));
  EXPECT_FALSE(On(window, Command::MnuLtps));
  EXPECT_FALSE(On(window, Command::MnuIAngle));
  EXPECT_TRUE(On(window, Command::MnuLocal));
  EXPECT_TRUE(On(window, Command::MnuPathway));
  EXPECT_TRUE(On(window, Command::MnuOptions));
  const auto remembered = ReadMultiFileModeFile(state.Files.MultiFileModeFile);
  ASSERT_TRUE(remembered.has_value());
  EXPECT_EQ(remembered->Folder, tables.path());
  // The saved description has its leading blank removed, while the dialog keeps " Post top" as
  // typed.
  EXPECT_EQ(remembered->Luminaire.Description, "Post top");
  EXPECT_EQ(remembered->Luminaire.LightSource, kLED);
  EXPECT_EQ(remembered->Luminaire.IpRating, 6);

  // A second call leaves the mode, announces it with an information message and restores single
  // mode commands.
  SwitchMultiFileMode(state, host, window);
  EXPECT_EQ(host.Messages.back().Text, "Now exiting Multi File Mode and returning to Single File Mode");
  EXPECT_EQ(host.Messages.back().Icon, MsgIcon::Information);
  EXPECT_FALSE(state.MultiFileMode);
  EXPECT_EQ(state.MultiFileCount, 0);
  EXPECT_FALSE(window.ActionOf(Command::MnuMulti)->isChecked());
  EXPECT_FALSE(On(window, Command::MnuLocal));
  EXPECT_FALSE(On(window, Command::MnuPathway));
  EXPECT_TRUE(On(window, Command::MnuLtps));
  EXPECT_TRUE(On(window, Command::MnuOpen));

  // Entering again starts in the same folder with the same luminaire.
  std::string description;
  // Entering again fills the luminaire dialog from the saved settings file.
  EnterWithTwoFiles(window, [&](FrmLumDesc& lum) {
    description = lum.Text11->text().toStdString();
    EXPECT_EQ(lum.Text2->text(), " 5000");
    EXPECT_TRUE(lum.Option12->isChecked());
    EXPECT_TRUE(lum.Option1[kLED]->isChecked());
  });
  // The file dialog reopens in the folder that was saved.
  EXPECT_EQ(folderShown, tables.path());
  EXPECT_EQ(description, " Post top");
  EXPECT_TRUE(state.MultiFileMode);
}

TEST_F(MultiFileModeCommand, CancelOrBackLeavesTheModeOff) {
  MainWindow window(state, qtHost);
  // Cancel on the file dialog leaves the mode off and writes no settings file.
  WhenShown<FrmMultiFiles>([](FrmMultiFiles& d) { d.Command1->click(); });
  SwitchMultiFileMode(state, host, window);
  EXPECT_FALSE(state.MultiFileMode);
  EXPECT_FALSE(window.ActionOf(Command::MnuMulti)->isChecked());
  EXPECT_TRUE(window.TopMenusEnabled());
  EXPECT_TRUE(On(window, Command::MnuOpen));
  EXPECT_FALSE(On(window, Command::MnuLocal));
  EXPECT_FALSE(FileExists(state.Files.MultiFileModeFile));

  WhenShown<FrmMultiFiles>([&](FrmMultiFiles& d) {
    d.SetFolder(QString::fromStdString(tables.path()));
    SelectFirst(d.File1, 3);
    // Cancelling the luminaire dialog after choosing three files also leaves the mode off, with no
    // count, no saved file and no message.
    WhenShown<FrmLumDesc>([](FrmLumDesc& lum) { lum.Command1->click(); });
    d.Command2->click();
  });
  SwitchMultiFileMode(state, host, window);
  EXPECT_FALSE(state.MultiFileMode);
  EXPECT_EQ(state.MultiFileCount, 0);
  EXPECT_FALSE(window.ActionOf(Command::MnuMulti)->isChecked());
  EXPECT_FALSE(On(window, Command::MnuLocal));
  EXPECT_FALSE(FileExists(state.Files.MultiFileModeFile));
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
}  // namespace wayglow
