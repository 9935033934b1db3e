/*
 * Tests the desktop main window and the dialogs, start-up and shutdown steps, document viewer,
 * message boxes and single-instance helpers around it. Each Desktop test builds an AppState whose
 * folder arguments are both one temporary folder, so every file the window reads, writes or
 * deletes lives there and disappears with the test. Modal dialogs are examined by queueing a
 * zero-delay timer before the call that opens them. That timer then fires inside the dialog's own
 * event loop, so the test can look at the dialog and press its buttons while the opening call is
 * still blocked. RecordingHost stands in where a test only needs to know which messages, help
 * topics or event pumps were asked for.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>
#include <vector>

#include "app/app_state.h"
#include "app/design_job.h"
#include "base/sha256.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "app/startup.h"
#include "app/welcome.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/desktop_startup.h"
#include "ui/frm_about.h"
#include "ui/frm_startup.h"
#include "ui/qt_app.h"
#include "ui/qt_host.h"
#include "ui/twips.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// Runs `inspect` on the modal window that `open` shows, once it is open.
void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
  bool seen = false;
  // Queued before open() so it fires from the nested event loop that the modal dialog's exec
  // starts; queued after open(), it would only run once the dialog had already closed.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // ASSERT inside a lambda returns only from the lambda, so a missing dialog leaves seen false
    // instead of aborting the test.
    ASSERT_NE(modal, nullptr);
    seen = true;
    // inspect must close the dialog, otherwise open() never returns.
    inspect(modal);
  });
  // Blocks until the dialog is closed.
  open();
  EXPECT_TRUE(seen);
}

// Each test gets a fresh temporary folder, state and QtHost; dir is declared first, so it outlives
// the state that points into it.
class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing a test window must not quit the application object that all tests share.
    testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
    InitialiseState(state, dir.path(), dir.path());
  }
  // The menu entries as "caption" or "-", menu by menu.
  static std::vector<std::vector<std::string>> MenuTree(const MainWindow& window) {
    std::vector<std::vector<std::string>> tree;
    for (QMenu* menu : window.TopMenus()) {
      std::vector<std::string> entries{menu->title().toStdString()};
      for (QAction* a : menu->actions()) entries.push_back(a->isSeparator() ? "-" : a->text().toStdString());
      tree.push_back(entries);
    }
    return tree;
  }
  TempFolder dir;
  AppState state;
  QtHost host;
};

TEST_F(Desktop, MenuTreeAndCaption) {
  MainWindow window(state, host);
  // The exact caption shown when no design job is open.
  EXPECT_EQ(window.windowTitle().toStdString(), "ORVANE - Wayglow - AS/NZS 1158.3.1:2005");
  const std::vector<std::vector<std::string>> expected = {
      {"&File", "&New Job", "Open &Job...", "&Save Job", "Save Job &As...", "Job No&te...", "Job &Details...",
       "&Recent Jobs", "-",
       "&Open I-Table...", "&Multi File Mode...", "&Convert Photometric File...", "-", "E&xit"},
      {"&View", "I-Table with &Angles", "I-Table as in &File", "Last &Spacing Table",
       "&Light Technical Parameter Table", "Luminaire &Pictures...", "Multi File &Results..."},
      {"&Spacing Table", "&Local Roads...", "&Pathways (including cycleways)...", "Design E&xplorer...", "-",
       "Operating Pro&file..."},
      {"&Tools", "&Upward Waste Light Ratio", "&Luminaire Intensity Report", "&Environmental Vertical Illuminance",
       "&Options..."},
      {"&Help", "&Contents...", "User &Guide", "&Update History", "&Terminology", "-", "&About"},
  };
  // Compares order, captions and separators of all five menus at once.
  EXPECT_EQ(MenuTree(window), expected);
  // Each action's object name is its Command enumerator spelled out.
  EXPECT_EQ(window.ActionOf(Command::MnuAbout)->objectName(), "MnuAbout");
  // The multi file entry is checkable because its check mark shows whether the mode is on.
  EXPECT_TRUE(window.ActionOf(Command::MnuMulti)->isCheckable());
}

TEST_F(Desktop, CommandStatesFollowTheRun) {
  {
    MainWindow window(state, host);
    // A new window starts with exactly the states CommandStatesAfter gives for the Startup
    // situation with no extra input.
    EXPECT_EQ(window.States(), CommandStatesAfter(CommandSituation::Startup, {}, false));
    EXPECT_FALSE(window.ActionOf(Command::MnuLast)->isEnabled());
    EXPECT_FALSE(window.ActionOf(Command::MnuLocal)->isEnabled());
    EXPECT_FALSE(window.PicturesAction()->isEnabled());
    EXPECT_FALSE(window.ExplorerAction()->isEnabled());

    // A successful I-table selection enables the I-table commands, including the Pictures and
    // Explorer actions that are not reached through Command.
    window.ItableSelectionFinished(true);
    EXPECT_TRUE(window.PicturesAction()->isEnabled());
    EXPECT_TRUE(window.ExplorerAction()->isEnabled());
    for (Command c : {Command::MnuIAngle, Command::MnuIfile, Command::MnuLast, Command::MnuLocal,
                      Command::MnuPathway, Command::MnuUpward, Command::MnuClassi, Command::MnuVertIll})
      EXPECT_TRUE(window.ActionOf(c)->isEnabled()) << window.ActionOf(c)->objectName().toStdString();

    // A cancel leaves multi file mode and takes the I-table commands away.
    state.MultiFileMode = true;
    window.ActionOf(Command::MnuMulti)->setChecked(true);
    window.ItableSelectionFinished(false);
    EXPECT_FALSE(state.MultiFileMode);
    EXPECT_FALSE(window.ActionOf(Command::MnuMulti)->isChecked());
    EXPECT_FALSE(window.ActionOf(Command::MnuLocal)->isEnabled());
    EXPECT_FALSE(window.ActionOf(Command::MnuLast)->isEnabled());
    // Pictures and Explorer follow the I-Angle command rather than a fixed value.
    EXPECT_EQ(window.PicturesAction()->isEnabled(), window.ActionOf(Command::MnuIAngle)->isEnabled());
    EXPECT_EQ(window.ExplorerAction()->isEnabled(), window.ActionOf(Command::MnuIAngle)->isEnabled());
  }
  // With a last spacing table on disk, it can be shown from the start.
  dir.Write(NameOf(state.Files.LastSpacingTableFile), "report\r\n");
  MainWindow window(state, host);
  EXPECT_TRUE(window.ActionOf(Command::MnuLast)->isEnabled());
}

TEST_F(Desktop, TopMenusDisabledWhileAModalCommandRuns) {
  MainWindow window(state, host);
  {
    // TopMenusDisabled nests: the menus come back only when the outermost guard ends, not when an
    // inner one does.
    const MainWindow::TopMenusDisabled outer(window);
    {
      const MainWindow::TopMenusDisabled inner(window);
      EXPECT_FALSE(window.TopMenusEnabled());
    }
    EXPECT_FALSE(window.TopMenusEnabled());  // still inside the outer command
    // The guard disables each menu's title action, so no menu can open at all.
    for (QMenu* menu : window.TopMenus()) EXPECT_FALSE(menu->menuAction()->isEnabled());
  }
  EXPECT_TRUE(window.TopMenusEnabled());

  // The about box: the five menus stay disabled until it is closed.
  WhileModal([&] { window.OnAbout(); },
             [&](QWidget* modal) {
               auto* about = qobject_cast<FrmAbout*>(modal);
               ASSERT_NE(about, nullptr);
               EXPECT_EQ(about->windowTitle(), "About Wayglow");
               EXPECT_FALSE(window.TopMenusEnabled());
               // Closing the box lets OnAbout return, which releases the guard.
               about->OkButton()->click();
             });
  EXPECT_TRUE(window.TopMenusEnabled());
}

TEST_F(Desktop, AboutHelpOpensItsTopicAndKeepsTheBoxOpen) {
  // The application folder is quoted in the about text, on the line after the version.
  state.AppFolder = "/opt/wayglow/";
  RecordingHost recording;
  FrmAbout about(state, recording, nullptr);
  about.show();
  // Layout: version line, blank line, start path, blank line, then the licence text.
  EXPECT_EQ(about.Text(),
            "Orvane - Wayglow (Quillon.EXE) - Version 3.05 (Built: 21/5/11)\n\nApplication Start Path:  /opt/wayglow/\n\n" +
                QString(kLicenceText));
  about.HelpButton()->click();
  // The help button asks the host for a single topic and leaves the box open.
  EXPECT_EQ(recording.HelpTopics, std::vector<int>{66});
  EXPECT_TRUE(about.isVisible());
}

TEST_F(Desktop, WelcomeDialog) {
  RecordingHost recording;
  FrmStartup welcome(state, recording, nullptr);
  EXPECT_EQ(welcome.windowTitle(), "Welcome to the Orvane - Wayglow Software");
  // Brief Tour asks for one help topic and pumps events once.
  welcome.Command2()->click();  // Brief Tour...
  EXPECT_EQ(recording.HelpTopics, std::vector<int>{70});
  EXPECT_EQ(recording.DoEventsCalls, 1);

  welcome.Command1()->click();  // Continue, box not ticked
  // Continue with the box unticked writes no skip file.
  EXPECT_FALSE(FileExists(state.Files.SkipStartupFile));

  FrmStartup again(state, recording, nullptr);
  again.Check1()->setFocus();
  // Ticking the box moves focus to Continue, so a following Enter continues.
  again.Check1()->click();  // ticking hands the focus to Continue
  EXPECT_EQ(again.focusWidget(), again.Command1());
  again.Command1()->click();
  // Written with a CRLF line ending.
  EXPECT_EQ(ReadBytes(state.Files.SkipStartupFile), "Skip startup screen for the Quillon software\r\n");
}

// Start-up with dialogs that record their calls.
struct StartupRun {
  int Welcomes = 0;
  int Options = 0;
  std::function<OptionsOutcome(AppState&)> OptionsDialog;
  bool Run(AppState& state, Host& host, MainWindow& window) {
    StartupDialogs dialogs;
    dialogs.Welcome = [this] { ++Welcomes; };
    // Captures state by reference; the dialogs object lives only for the duration of Run.
    dialogs.Options = [this, &state] {
      ++Options;
      return OptionsDialog(state);
    };
    return ShowDesktop(state, host, window, dialogs);
  }
};

TEST_F(Desktop, StartupWithACompanyName) {
  state.CompanyName = "Acme Lighting";
  MainWindow window(state, host);
  RecordingHost recording;
  StartupRun run;
  // With a company name the desktop shows, the welcome runs once, and options and messages are
  // skipped.
  EXPECT_TRUE(run.Run(state, recording, window));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(run.Welcomes, 1);
  EXPECT_EQ(run.Options, 0);
  EXPECT_TRUE(recording.Messages.empty());

  // Once the welcome is turned off it is not shown again.
  ContinueWelcome(state, true);
  StartupRun second;
  EXPECT_TRUE(second.Run(state, recording, window));
  EXPECT_EQ(second.Welcomes, 0);
}

// Without a company name, each case shows the error once and then the options dialog once; only
// Accepted with a name lets start-up go on.
TEST_F(Desktop, StartupWithoutACompanyName) {
  MainWindow window(state, host);
  const struct {
    const char* Entered;
    OptionsOutcome Outcome;
    bool Runs;
  } cases[] = {
      {"Acme Lighting", OptionsOutcome::Accepted, true},
      {"", OptionsOutcome::Cancelled, false},
      {"", OptionsOutcome::Quit, false},
  };
  for (const auto& c : cases) {
    // Reset each time, because the previous case's dialog may have set a name.
    state.CompanyName = "";
    // A fresh recorder per case, so that exactly one message is expected.
    RecordingHost recording;
    StartupRun run;
    run.OptionsDialog = [&c](AppState& s) {
      s.CompanyName = c.Entered;
      return c.Outcome;
    };
    EXPECT_EQ(run.Run(state, recording, window), c.Runs) << c.Entered;
    EXPECT_EQ(run.Options, 1);
    ASSERT_EQ(recording.Messages.size(), 1u);
    EXPECT_EQ(recording.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(recording.Messages[0].Title, "Wayglow");
    EXPECT_EQ(recording.Messages[0].Text, NoCompanyNameMessage());
  }
}

TEST_F(Desktop, ShutdownDeletesWorkingFilesAndRemembersThePosition) {
  // Record 5 of the user settings file holds the window position.
  const std::string record5Before = ReadSettingsRecord(state.Files.UserSettingsFile, 5);
  QPoint position;
  {
    MainWindow window(state, host);
    window.PlaceAtStartup();
    window.show();
    // Moved by (10, 5) so that the saved position must differ from the one the window started at.
    window.move(window.pos() + QPoint(10, 5));
    // Frame geometry includes the window decorations, and this is the position that is restored.
    position = window.frameGeometry().topLeft();
    for (const std::string* file : {&state.Files.WorkingItableFile, &state.Files.LastSpacingTableFile,
                                    &state.Files.ReportWorkFile})
      dir.Write(NameOf(*file), "x");
    // Shutdown also removes a file with this temporary-file name, while keep.txt is left alone.
    dir.Write("tf-p123.tmp", "x");
    dir.Write("keep.txt", "x");
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(FileExists(state.Files.WorkingItableFile));
    EXPECT_FALSE(FileExists(state.Files.LastSpacingTableFile));
    EXPECT_FALSE(FileExists(state.Files.ReportWorkFile));
    EXPECT_FALSE(FileExists(dir / "tf-p123.tmp"));
    EXPECT_TRUE(FileExists(dir / "keep.txt"));
  }
  // The position is written when the window closes.
  EXPECT_NE(ReadSettingsRecord(state.Files.UserSettingsFile, 5), record5Before);
  // The next start puts the frame where it was.
  MainWindow next(state, host);
  next.PlaceAtStartup();
  next.show();
  // Allows up to 2 pixels of drift between the saved and the restored frame position.
  EXPECT_LE((next.frameGeometry().topLeft() - position).manhattanLength(), 2);
}

TEST_F(Desktop, ShutdownWhileMinimisedKeepsThePosition) {
  WriteSettingsRecord(state.Files.UserSettingsFile, 5, " 1500, 900");
  MainWindow window(state, host);
  window.show();
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  EXPECT_TRUE(window.close());
  // A minimised window does not overwrite the stored position.
  EXPECT_EQ(ReadSettingsRecord(state.Files.UserSettingsFile, 5), "1500, 900");
}

TEST_F(Desktop, CloseWaitsForARunningCommand) {
  dir.Write(NameOf(state.Files.ReportWorkFile), "being written");
  MainWindow window(state, host);
  window.show();
  {
    const MainWindow::TopMenusDisabled running(window);
    // While a guarded command runs, close is refused and the working files stay.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(FileExists(state.Files.ReportWorkFile));
  }
  EXPECT_TRUE(window.close());
  // Once the command is over, closing deletes the report work file.
  EXPECT_FALSE(FileExists(state.Files.ReportWorkFile));
}

TEST_F(Desktop, DesignJobTitleMarksChangesAndClosingAsks) {
  const std::string sample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";
  DesignJob job;
  job.JobName = "Smith Street";
  // The I-table entry holds the path, the raw bytes and the SHA-256 hex digest of those bytes.
  job.Itable = {sample, ReadBytes(sample), Sha256Hex(ReadBytes(sample))};
  job.Luminaire = {"Post top", "150W HPS", "", 14500, 0.7f, 5, kHPS, 0, 6};
  ASSERT_TRUE(WriteDesignJob(dir / "street.wayglow", job));
  MainWindow window(state, host);
  window.show();
  ASSERT_TRUE(window.Job().OpenJob(dir / "street.wayglow"));
  // AfterCommand refreshes the caption and the modified flag from the job.
  window.AfterCommand();
  // "[*]" is where Qt shows the modified marker once windowWindowModified is set.
  EXPECT_TRUE(window.windowTitle().startsWith("Smith Street[*] - ORVANE")) << window.windowTitle().toStdString();
  EXPECT_FALSE(window.isWindowModified());
  state.JobNote = "changed";
  // A changed note marks the job modified and writes a recovery file.
  window.AfterCommand();
  EXPECT_TRUE(window.isWindowModified());
  EXPECT_TRUE(FileExists(window.Job().RecoveryPath()));
  // Cancel keeps the window and the changes; No (discard) closes it.
  for (const auto button : {QMessageBox::Cancel, QMessageBox::No}) {
    bool closed = false;
    WhileModal([&] { closed = window.close(); },
               [&](QWidget* modal) {
                 auto* box = qobject_cast<QMessageBox*>(modal);
                 ASSERT_NE(box, nullptr);
                 EXPECT_TRUE(box->text().contains("not saved"));
                 box->button(button)->click();
               });
    // close() returns true only when the changes are discarded.
    EXPECT_EQ(closed, button == QMessageBox::No);
  }
  // Discarding the changes removes the recovery file.
  EXPECT_FALSE(FileExists(window.Job().RecoveryPath()));
}

TEST_F(Desktop, StartPageKeepsThePictureAtItsCorner) {
  // The start page loads this picture from the application folder.
  dir.Write("Quillon-gray.bmp", ReadBytes(std::string(WAYGLOW_SOURCE_DIR) + "/resources/Quillon-gray.bmp"));
  MainWindow window(state, host);
  window.show();
  for (const QSize size : {QSize(700, 600), QSize(1100, 800)}) {
    window.resize(size);
    // Lets the resize and layout work run before geometries are read.
    QApplication::processEvents();
    const StartPage* page = window.Page();
    const QRect picture = page->Picture1()->geometry();
    const QRect label = page->Label17()->geometry();
    EXPECT_FALSE(page->Picture1()->pixmap().isNull());
    // Margins and sizes are given in twips and converted to pixels, with 1 pixel of tolerance:
    // right margin 350, bottom margin 1500, picture width 2655, label top 1900.
    EXPECT_NEAR(page->width() - picture.right() - 1, TwipsToPixels(350), 1);
    EXPECT_NEAR(page->height() - picture.bottom() - 1, TwipsToPixels(1500), 1);
    EXPECT_NEAR(picture.width(), TwipsToPixels(2655), 1);
    EXPECT_NEAR(label.top(), TwipsToPixels(1900), 1);
    // The label is centred, so its left margin equals its right margin.
    EXPECT_NEAR(label.left(), page->width() - label.right() - 1, 1);  // centred
  }
  // Short pages: the picture never covers the text, and keeps its proportions.
  for (const QSize size : {QSize(500, 400), QSize(420, 330), QSize(700, 480)}) {
    SCOPED_TRACE(size.height());
    window.resize(size);
    QApplication::processEvents();
    const StartPage* page = window.Page();
    const QRect picture = page->Picture1()->geometry();
    // On short pages the picture sits below the label and stays inside the page, shrinking if
    // needed.
    EXPECT_GT(picture.top(), page->Label17()->geometry().bottom());
    EXPECT_LE(picture.bottom(), page->height());
    // Keeps width:height at 2655:3450 to within one pixel of width; for example, a height of 230
    // allows a width of 176 to 178.
    EXPECT_NEAR(picture.width() * 3450, picture.height() * 2655, 3450);
  }
  EXPECT_TRUE(window.Page()->Label17()->text().endsWith("Amdt 1-2008 respectively)"));
}

TEST_F(Desktop, ProcessingFrameShowsProgress) {
  MainWindow window(state, host);
  window.show();
  StartPage* page = window.Page();
  EXPECT_FALSE(page->Frame2()->isVisible());
  // The fixture's QtHost drives the processing frame of the start page.
  host.ProgressBegin("");
  host.ProgressLabels("Calculating Ev - in Front....", "Mounting height = 4.5m....");
  EXPECT_TRUE(page->Frame2()->isVisible());
  EXPECT_EQ(page->Frame2()->title(), "Processing...");
  EXPECT_EQ(page->Label7()->text(), "Calculating Ev - in Front....");
  EXPECT_EQ(page->Label13()->text(), "Mounting height = 4.5m....");
  // Ending progress hides the frame again.
  host.ProgressEnd();
  EXPECT_FALSE(page->Frame2()->isVisible());
}

// A one-page PDF file.
void WritePdf(const std::string& path, const QString& text) {
  // QPainter is declared after the writer so it is destroyed first, which ends painting and
  // completes the file before the writer closes.
  QPdfWriter writer(QString::fromStdString(path));
  QPainter painter(&writer);
  painter.drawText(QPointF(200, 400), text);
}

TEST_F(Desktop, DocumentWindow) {
  MainWindow window(state, host);
  window.show();
  // Missing: the message names the file; no window.
  bool warned = false;
  // Queued before OnUserGuide so that it can answer the warning from inside its modal loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // The missing path is built from the application folder plus the guide's file name.
    EXPECT_EQ(box->text().toStdString(),
              "File: " + state.AppFolder + "Quillon-UserGuide.pdf not found, cannot display the User Guide.");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    warned = true;
    box->accept();
  });
  window.OnUserGuide();
  EXPECT_TRUE(warned);
  // With no file, no document window is made and nothing is recorded as displayed.
  EXPECT_EQ(window.DocumentWindow(), nullptr);
  EXPECT_EQ(state.DisplayedDocument, "");

  // Written into the application folder, where the commands look for their PDFs.
  WritePdf(dir / "Quillon-UserGuide.pdf", "Guide");
  WritePdf(dir / "Road_Lighting_Terminology_AS-NZS1158.pdf", "Terms");
  window.OnUserGuide();
  FrmDocument* document = window.DocumentWindow();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->isVisible());
  EXPECT_EQ(document->windowTitle().toStdString(), "File Displayed:  " + (dir / "Quillon-UserGuide.pdf"));
  EXPECT_EQ(document->Document()->pageCount(), 1);

  // Another document replaces the shown one in the same window.
  window.OnTerminology();
  // A second document reuses the open window instead of opening another one.
  EXPECT_EQ(window.DocumentWindow(), document);
  EXPECT_EQ(state.DisplayedDocument, dir / "Road_Lighting_Terminology_AS-NZS1158.pdf");
  EXPECT_EQ(document->windowTitle().toStdString(),
            "File Displayed:  " + (dir / "Road_Lighting_Terminology_AS-NZS1158.pdf"));

  // The controls keep to their places, the hint clear of the button.
  const QRect browser = document->Browser()->geometry();
  const QRect button = document->ExitButton()->geometry();
  const QRect hint = document->Label1()->geometry();
  // The Exit button sits below the viewer, and the hint label touches neither of them.
  EXPECT_GT(button.top(), browser.bottom());
  EXPECT_FALSE(hint.intersects(button));
  EXPECT_FALSE(hint.intersects(browser));
  EXPECT_LE(button.bottom(), document->height());

  // A damaged file is reported; the window keeps the document it showed.
  dir.Write("Quillon-UpdateHistory.pdf", "not a PDF document");
  QString message;
  QTimer::singleShot(0, [&] {
    // An if instead of ASSERT: with no box, message stays empty and the check below fails.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      message = box->text();
      box->accept();
    }
  });
  window.OnUpdateHistory();
  EXPECT_EQ(message.toStdString(), "File: " + (dir / "Quillon-UpdateHistory.pdf") +
                                       " cannot be displayed, it is not a readable PDF document.");
  // A file that cannot be read leaves the window, the displayed path and the loaded document
  // unchanged.
  ASSERT_EQ(window.DocumentWindow(), document);
  EXPECT_EQ(state.DisplayedDocument, dir / "Road_Lighting_Terminology_AS-NZS1158.pdf");
  EXPECT_EQ(document->Document()->pageCount(), 1);

  document->ExitButton()->click();
  QApplication::processEvents();
  // Exit clears DisplayedDocument, but only after the close event has been processed.
  EXPECT_EQ(state.DisplayedDocument, "");
}

TEST_F(Desktop, MessageBoxesAnswerWithTheButtonPressed) {
  const struct {
    MsgButtons Buttons;
    // NoButton stands for Escape, which rejects the box.
    QMessageBox::StandardButton Press;  // NoButton: Escape
    MsgResult Expected;
  } cases[] = {
      {MsgButtons::Ok, QMessageBox::Ok, MsgResult::Ok},
      {MsgButtons::YesNoCancel, QMessageBox::No, MsgResult::No},
      {MsgButtons::YesNoCancel, QMessageBox::NoButton, MsgResult::Cancel},
      {MsgButtons::YesNo, QMessageBox::Yes, MsgResult::Yes},
      {MsgButtons::OkCancel, QMessageBox::NoButton, MsgResult::Cancel},
  };
  for (const auto& c : cases) {
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->windowTitle() + "|" + box->text();
      if (c.Press == QMessageBox::NoButton)
        box->reject();
      else
        box->button(c.Press)->click();
    });
    // Escape maps to Cancel for YesNoCancel and for OkCancel; lone "\r" and "\r\n" are both shown
    // as "\n".
    EXPECT_EQ(host.ShowMessage(MsgIcon::Warning, "Wayglow", "one\rtwo\r\nthree", c.Buttons), c.Expected);
    EXPECT_EQ(shown, "Wayglow|one\ntwo\nthree");
  }
}

TEST(InstanceLock, SecondInstanceIsRefused) {
  TempFolder dir;
  QLockFile first(InstanceLockPath(dir.path()));
  EXPECT_EQ(AcquireInstanceLock(first), InstanceCheck::Alone);
  QLockFile second(InstanceLockPath(dir.path()));
  // A second lock on the same folder is refused while the first is held, and is granted once it is
  // released.
  EXPECT_EQ(AcquireInstanceLock(second), InstanceCheck::AnotherRunning);
  first.unlock();
  EXPECT_EQ(AcquireInstanceLock(second), InstanceCheck::Alone);

  // A folder that cannot take the lock is left to the write-access test.
  QLockFile nowhere(InstanceLockPath("/nonexistent-folder/"));
  // A folder where no lock file can be made gives NoLock, not AnotherRunning.
  EXPECT_EQ(AcquireInstanceLock(nowhere), InstanceCheck::NoLock);
}

TEST(StartArguments, FileHelpAndUsageErrors) {
  testing::EnsureQApplication();
  // No arguments means no I-table and no error.
  EXPECT_FALSE(ParseStartArguments({}).Itable);
  EXPECT_TRUE(ParseStartArguments({}).Error.isEmpty());
  // Paths are made absolute and normalised: "/t/x/../a.cie" becomes "/t/a.cie".
  EXPECT_EQ(ParseStartArguments({"/t/x/../a.cie"}).Itable, "/t/a.cie");
  EXPECT_EQ(ParseStartArguments({"a.cie"}).Itable, QDir::current().absoluteFilePath("a.cie").toStdString());
  EXPECT_TRUE(ParseStartArguments({"--help"}).Help);
  EXPECT_TRUE(ParseStartArguments({"-h"}).Help);
  EXPECT_EQ(ParseStartArguments({"--open"}).Error, "unknown option --open");
  // More than one file is a usage error that names the first file too many.
  EXPECT_EQ(ParseStartArguments({"/t/a.cie", "/t/b.cie"}).Error, "one I-table at a time: /t/b.cie is one too many");
}

TEST(InstanceServer, SecondStartHandsItsFileOver) {
  testing::EnsureQApplication();
  TempFolder dir;
  // Run in a thread of its own: the answer needs this thread's events.
  const auto handOver = [&](const std::string& folder, const std::string& path) {
    // HandOverItable blocks waiting for the reply, and the server can only answer through this
    // thread's event loop, so the call runs on its own thread while this one pumps events every 5
    // ms.
    auto reply = std::async(std::launch::async, [=] { return HandOverItable(folder, path); });
    while (reply.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QApplication::processEvents();
    return reply.get();
  };
  // With no server listening there is no answer.
  EXPECT_EQ(handOver(dir.path(), "/t/a.cie"), HandOverReply::NoAnswer);

  std::vector<std::string> taken;
  HandOverReply answer = HandOverReply::Busy;
  // The server passes each received path to the callback and sends back whatever answer currently
  // holds.
  const InstanceServer server(dir.path(), [&](const std::string& path) {
    taken.push_back(path);
    return answer;
  });
  ASSERT_TRUE(server.IsListening());
  EXPECT_EQ(handOver(dir.path(), "/t/a.cie"), HandOverReply::Busy);
  answer = HandOverReply::MultiFileMode;
  EXPECT_EQ(handOver(dir.path(), "/t/a.cie"), HandOverReply::MultiFileMode);
  answer = HandOverReply::Accepted;
  // A name with a line break or blanks arrives whole.
  EXPECT_EQ(handOver(dir.path(), "/t/two\nlines %41 .cie"), HandOverReply::Accepted);
  // The name with a line break, blanks and a percent sequence arrives exactly as sent.
  EXPECT_EQ(taken, (std::vector<std::string>{"/t/a.cie", "/t/a.cie", "/t/two\nlines %41 .cie"}));
  // Another application folder is another instance.
  EXPECT_EQ(handOver(dir / "other/", "/t/a.cie"), HandOverReply::NoAnswer);
}

}  // namespace
}  // namespace wayglow
