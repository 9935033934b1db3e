/*
 * Drives the I-table selection dialogs and the main window's open commands through their widgets.
 * Each test checks texts, focus, which controls are enabled, and what reaches the settings and
 * remembered-luminaires files. Every test gets a fresh app folder, a tables folder holding a copy
 * of the post-top fixture, a state pointed at the app folder, and a RecordingHost that collects
 * messages instead of showing them. A modal dialog is answered by a WhenShown handler registered
 * before the click that opens it. Handlers are nested in the order the dialogs appear, because
 * each dialog opens from inside the one before it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "modal_driver.h"
#include "photometry/luminaires_used.h"
#include "support/app_folder.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_get_file.h"
#include "ui/frm_lum_desc.h"
#include "ui/frm_maint_factor.h"
#include "ui/itable_commands.h"
#include "ui/main_window.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::ModalWatchdog;
using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;
using testing::WhenShown;

// Only read in SetUp, where it is copied into the test's tables folder, so no test touches the
// fixture in place.
const std::string kPostTop = std::string(WAYGLOW_FIXTURES) + "/forms/post-top.cie";
// Expected refusal for a factor above the IP5x limit, which the Option11 rating sets.
const std::string kIp5xText = "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7, try again";

// The box loses the focus to another control of its window.
void LeaveBox(QWidget* box) {
  // Sent straight to the box, so its leave handler (trimming, re-padding) runs without real focus
  // moving anywhere.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// Types into a box as the keyboard does (the length limit applies).
void Type(QLineEdit* box, const QString& text) {
  // Clearing first matters because insert only adds text at the cursor.
  box->clear();
  box->insert(text);
}

// Fills every field of the luminaire description with values that pass.
void FillLuminaire(FrmLumDesc& d) {
  // Leading blanks copy how the dialog shows its values; the settings record checked after Next
  // shows the text fields stored trimmed and the numbers kept as typed.
  Type(d.Text11, " Post top");
  Type(d.Text12, " 70W MH");
  // An empty stores code passes; only a blank description is refused, as the failure cases show.
  Type(d.Text13, "");
  Type(d.Text2, " 5000");
  Type(d.Text3, " .65");
  Type(d.Text4, " 5");
  // Option11 gives the 0.7 limit, so the .65 factor above passes.
  d.Option11->click();
  d.Option1[kMH]->click();
}

class ItableDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    testing::UseAppFolder(state, app);
    itable = tables.Write("Post-Top.cie", ReadBytes(kPostTop));
  }

  // Every message the recording host was given, in order.
  std::vector<std::string> Texts() const { return host.Texts(); }

  TempFolder app, tables;
  AppState state;
  RecordingHost host;
  std::string itable;
  ModalWatchdog watchdog;
};

// ------------------------------------------------------------ FrmGetFile

TEST_F(ItableDialogs, GetFileOpensWithThePathAndTheRememberedItables) {
  // The I-table in the app folder is listed by its bare name (" A.CIE"), while the other keeps its
  // full path; both entries get one leading blank.
  ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, tables / "b.cie", {}));
  ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, app / "A.CIE", {}));
  state.ItablePath = itable;
  FrmGetFile d(state, host, nullptr);
  EXPECT_EQ(d.Label1->text(), "I-Table File Name:");
  EXPECT_EQ(d.Command1->text(), "B&rowse...");
  EXPECT_EQ(d.Command2->text(), "&Next -->");
  EXPECT_EQ(d.Command3->text(), "&Cancel");
  EXPECT_TRUE(d.Command2->isDefault());
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(d.Combo1->currentText().toStdString(), " " + itable);
  ASSERT_EQ(d.Combo1->count(), 2);
  EXPECT_EQ(d.Combo1->itemText(0).toStdString(), " " + tables / "b.cie");
  EXPECT_EQ(d.Combo1->itemText(1), " A.CIE");

  // Leaving the box trims both ends and puts back one leading blank: "   b.cie  " becomes "
  // b.cie".
  d.Combo1->setEditText("   b.cie  ");
  LeaveBox(d.Combo1->lineEdit());
  EXPECT_EQ(d.Combo1->currentText(), " b.cie");
}

TEST_F(ItableDialogs, GetFileNextRefusesWithTheFocusOnTheName) {
  FrmGetFile d(state, host, nullptr);
  // A bare name is looked for in the app folder; the refusal names the full path, and the box is
  // left holding that path without the blank.
  d.Combo1->setEditText(" LUM.CIE");
  // Focus starts on Browse, so the focus check proves the refusal moved it back to the name (the
  // combo or its line edit).
  d.Command1->setFocus();
  d.Command2->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{"File '" + app / "LUM.CIE" +
                                              "' not found - Check name & re-input if necessary."});
  EXPECT_EQ(d.Combo1->currentText().toStdString(), app / "LUM.CIE");
  EXPECT_TRUE(d.focusWidget() == d.Combo1 || d.focusWidget() == d.Combo1->lineEdit());
  EXPECT_TRUE(d.Command2->isEnabled());
}

TEST_F(ItableDialogs, GetFileNextOkAcceptsLoadsAndRemembers) {
  FrmGetFile d(state, host, nullptr);
  // Surrounding blanks are trimmed, so the accepted path equals the file exactly.
  d.Combo1->setEditText(QString::fromStdString(" " + itable + " "));
  bool shownDisabled = false;
  // Runs while the luminaire dialog is up: every control of the file dialog must be disabled for
  // that time.
  WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
    shownDisabled = !d.Combo1->isEnabled() && !d.Label1->isEnabled() && !d.Command1->isEnabled() &&
                    !d.Command2->isEnabled() && !d.Command3->isEnabled();
    EXPECT_EQ(lum.Label9->text().toStdString(), itable);
    // The header line read from the I-table itself.
    EXPECT_EQ(lum.Label52->text(), "DEMO POST TOP 70W MH");
    FillLuminaire(lum);
    lum.Command2->click();
  });
  d.Command2->click();

  EXPECT_TRUE(shownDisabled);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(state.ItablePath, itable);
  EXPECT_FALSE(state.ItableSelectionCancelled);
  EXPECT_TRUE(FileExists(state.Files.WorkingItableFile));
  // Record 1 holds path, flux " 5000", factor " .65", upcast " 5", then the trimmed texts "Post
  // top" and "70W MH", the empty stores code and the choices.
  EXPECT_EQ(ReadSettingsRecord(state.Files.UserSettingsFile, 1),
            itable + ", 5000, .65, 5,Post top,70W MH,, 1, 0, 5");
  EXPECT_TRUE(FindRememberedLuminaire(state.Files.LuminairesUsedFile, itable).has_value());
}

TEST_F(ItableDialogs, GetFileBackReturnsEnabledThenCancelChangesNoSettings) {
  FrmGetFile d(state, host, nullptr);
  d.Combo1->setEditText(QString::fromStdString(itable));
  // Back closes the luminaire dialog and returns to the file dialog with its controls enabled
  // again.
  WhenShown<FrmLumDesc>([](FrmLumDesc& lum) { lum.Command1->click(); });
  d.Command2->click();

  EXPECT_TRUE(state.LuminaireBackPressed);
  for (QWidget* w : std::initializer_list<QWidget*>{d.Label1, d.Combo1, d.Command1, d.Command2, d.Command3})
    EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(d.Combo1->currentText().toStdString(), itable);
  EXPECT_EQ(state.ItablePath, itable);

  // Cancel after Back: rejected and flagged, and no settings file exists because no luminaire was
  // ever accepted.
  d.Command3->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(state.ItableSelectionCancelled);
  EXPECT_FALSE(FileExists(state.Files.UserSettingsFile));
}

TEST_F(ItableDialogs, BrowseOffersTheFiltersAndTakesTheChosenFile) {
  FrmGetFile d(state, host, nullptr);
  d.Combo1->setEditText(QString::fromStdString(tables / "old.cie"));
  bool buttonsDisabled = false;
  WhenShown<QFileDialog>([&](QFileDialog& files) {
    // The file dialog is modal over this one, whose buttons stay disabled until it closes.
    buttonsDisabled = !d.Command1->isEnabled() && !d.Command2->isEnabled() && !d.Command3->isEnabled();
    EXPECT_EQ(files.windowTitle(), "Select I-Table File");
    EXPECT_EQ(files.nameFilters(),
              QStringList({"CIE Files (*.cie)", "Data Files (*.dat)", "Photometric files (*.ies *.ldt)",
                           "All Files (*.*)"}));
    EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
    // The chooser opens in the folder of the typed path; path() ends in a slash, so one is
    // appended before comparing.
    EXPECT_EQ(files.directory().absolutePath().toStdString() + "/", tables.path());
    files.selectFile(QString::fromStdString(itable));
    static_cast<QDialog&>(files).accept();  // the file dialog's own accept checks the choice
  });
  d.Command1->click();
  EXPECT_TRUE(buttonsDisabled);
  EXPECT_EQ(d.Combo1->currentText().toStdString(), " " + itable);
  EXPECT_TRUE(d.Command1->isEnabled() && d.Command2->isEnabled() && d.Command3->isEnabled());
  EXPECT_TRUE(d.Command2->isDefault());

  // A rejected browse leaves the chosen name alone and shows no message.
  WhenShown<QFileDialog>([](QFileDialog& files) { files.reject(); });
  d.Command1->click();
  EXPECT_EQ(d.Combo1->currentText().toStdString(), " " + itable);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ItableDialogs, SelectItableReportsACancel) {
  WhenShown<FrmGetFile>([](FrmGetFile& d) { d.Command3->click(); });
  // A cancel makes SelectItable return false.
  EXPECT_FALSE(SelectItable(state, host, nullptr));
  EXPECT_TRUE(state.ItableSelectionCancelled);
}

TEST_F(ItableDialogs, OpenItableCommandEnablesTheWorkOnAnAcceptedSelectionOnly) {
  // Keeps dialogs and windows closing in these tests from quitting the shared application.
  testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
  QtHost windowHost;
  MainWindow window(state, windowHost);
  const auto on = [&](Command c) { return window.ActionOf(c)->isEnabled(); };
  WhenShown<FrmGetFile>([&](FrmGetFile& d) {
    // While the selection chain runs, the top menus are disabled.
    EXPECT_FALSE(window.TopMenusEnabled());
    d.Combo1->setEditText(QString::fromStdString(itable));
    WhenShown<FrmLumDesc>([](FrmLumDesc& lum) {
      FillLuminaire(lum);
      lum.Command2->click();
    });
    d.Command2->click();
  });
  window.OnOpenItable();
  EXPECT_TRUE(window.TopMenusEnabled());
  EXPECT_TRUE(on(Command::MnuLocal));
  EXPECT_TRUE(on(Command::MnuIAngle));
  EXPECT_TRUE(on(Command::MnuLast));

  // A cancelled second selection turns the work commands off again, even after an earlier accepted
  // one; Open stays available.
  WhenShown<FrmGetFile>([](FrmGetFile& d) { d.Command3->click(); });
  window.OnOpenItable();
  EXPECT_FALSE(on(Command::MnuLocal));
  EXPECT_FALSE(on(Command::MnuUpward));
  EXPECT_TRUE(on(Command::MnuOpen));
}

TEST_F(ItableDialogs, GivenItableOpensWithTheLuminaireDescriptionNext) {
  testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
  QtHost windowHost;
  MainWindow window(state, windowHost);
  const auto on = [&](Command c) { return window.ActionOf(c)->isEnabled(); };

  // Open I-Table shows the file and has pressed Next: the luminaire
  // description of that I-table is up, the menus wait.
  WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
    EXPECT_FALSE(window.TopMenusEnabled());
    EXPECT_EQ(lum.Label9->text().toStdString(), itable);
    FillLuminaire(lum);
    lum.Command2->click();
  });
  // Skips the file dialog and goes straight to the luminaire description of the given path.
  window.OpenGivenItable(itable);
  EXPECT_EQ(state.ItablePath, itable);
  EXPECT_TRUE(on(Command::MnuLocal));
  EXPECT_TRUE(window.TopMenusEnabled());

  // A file that cannot be opened: its message, no dialog, nothing changed.
  for (const std::string& bad : {tables / "missing.cie", tables.Write("notes.cie", "Just notes\n")}) {
    std::string message;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      message = box.text().toStdString();
      box.button(QMessageBox::Ok)->click();
    });
    window.OpenGivenItable(bad);
    EXPECT_NE(message.find(bad), std::string::npos) << message;
    EXPECT_EQ(state.ItablePath, itable);
    EXPECT_TRUE(on(Command::MnuLocal));
  }
}

TEST_F(ItableDialogs, HandedOverItableIsTakenOnlyWhenTheProgramIsFree) {
  testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
  QtHost windowHost;
  MainWindow window(state, windowHost);

  // Multi-file mode is refused with its own reply, not Busy.
  state.MultiFileMode = true;
  EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::MultiFileMode);
  state.MultiFileMode = false;
  {
    // While this scoped object lives, the menus count as disabled and a hand-over is refused as
    // Busy; leaving the block restores them.
    const MainWindow::TopMenusDisabled running(window);
    EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::Busy);
  }

  // Taken: opened once the answer has gone; a second file meanwhile is refused.
  EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::Accepted);
  EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::Busy);
  bool shown = false;
  // Registered after the hand-over returned; the dialog only opens when events are processed
  // below.
  WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
    shown = true;
    // Any dialog up: busy.
    EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::Busy);
    WhenShown<FrmGetFile>([&](FrmGetFile& d) {
      EXPECT_EQ(d.Combo1->currentText().toStdString(), itable);
      d.Command3->click();
    });
    // Back leads to the file dialog already holding the handed-over path, which is then cancelled.
    lum.Command1->click();  // <-- Back
  });
  QApplication::processEvents();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(state.ItableSelectionCancelled);
  // Once the cancelled chain has ended, the window takes hand-overs again.
  EXPECT_EQ(window.TakeGivenItable(itable), HandOverReply::Accepted) << "free again";
  WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
    WhenShown<FrmGetFile>([&](FrmGetFile& d) { d.Command3->click(); });
    lum.Command1->click();
  });
  // Runs the queued opening of the second hand-over, whose handlers back out and cancel so nothing
  // is left open.
  QApplication::processEvents();
}

// ------------------------------------------------------------ FrmLumDesc

TEST_F(ItableDialogs, LuminaireBoxesShowRememberedValuesWhole) {
  // A flux of 100000 is shown as " 100000", one character more than the box
  // takes from the keyboard; it must reach the box and come back whole.
  state.ItablePath = itable;
  // Starts from the state's luminaire so the fields not set here keep their values.
  LuminaireData remembered = state.Luminaire;
  remembered.Description = "Remembered";
  remembered.LampText = "Lamp";
  remembered.LampFlux = 100000.0f;
  remembered.LightSource = kLED;
  remembered.IpRating = 6;
  ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, itable, remembered));
  FrmLumDesc d(state, host, nullptr);
  EXPECT_EQ(d.Text2->text(), " 100000");
  d.Text2->setFocus();
  d.Text3->setFocus();  // leaving the box shows it again
  EXPECT_EQ(d.Text2->text(), " 100000");
  d.Command2->click();
  // The seven-character value is taken whole on OK.
  EXPECT_EQ(state.Luminaire.LampFlux, 100000.0f);
}


TEST_F(ItableDialogs, LuminaireBoxesLimitTrimAndSelect) {
  state.ItablePath = itable;
  FrmLumDesc d(state, host, nullptr);
  EXPECT_EQ(d.Label8->text(), "I-Table File Name:");
  EXPECT_EQ(d.Label51->text(), "Header line read from I-Table file:");
  EXPECT_EQ(d.Label55->text(), "Change data in the fields below to suit your particular job:");
  EXPECT_EQ(d.Label3->text(), " Maintenance Factor:");
  EXPECT_EQ(d.Label4->text(), "Upcast Angle (°):");
  EXPECT_EQ(d.Label555->text(), "Ingress Protection Rating: ");
  EXPECT_EQ(d.Option1[kLED]->text(), "LED");
  EXPECT_EQ(d.Command1->text(), "<-- &Back");
  EXPECT_TRUE(d.Command2->isDefault());
  EXPECT_EQ(d.Text11->text(), " DEMO POST TOP 70W MH");
  EXPECT_EQ(d.Text2->text(), " 3800");

  // Pairs a box with the maximum length it should take from the keyboard.
  struct Limit {
    QLineEdit* box;
    int length;
  };
  for (const Limit& l : {Limit{d.Text11, 41}, Limit{d.Text12, 41}, Limit{d.Text13, 11}, Limit{d.Text2, 6},
                         Limit{d.Text3, 6}, Limit{d.Text4, 6}})
    EXPECT_EQ(l.box->maxLength(), l.length) << l.box->objectName().toStdString();

  // 45 characters typed: the box takes 41, the leading blank included.
  Type(d.Text11, " " + QString(44, 'x'));
  EXPECT_EQ(d.Text11->text().size(), 41);
  // Leaving trims the ends but keeps the inner spaces, and puts back one leading blank.
  Type(d.Text12, "   70W   MH   ");
  LeaveBox(d.Text12);
  EXPECT_EQ(d.Text12->text(), " 70W   MH");
  // A value typed without the blank gets it back on leaving: "7" becomes " 7".
  Type(d.Text4, "7");
  LeaveBox(d.Text4);
  EXPECT_EQ(d.Text4->text(), " 7");

  d.Text3->setFocus();
  // The focus-in is sent explicitly; the select-all happens later, so pending events are processed
  // before the selection is checked.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(d.Text3, &in);
  QApplication::processEvents();
  EXPECT_EQ(d.Text3->selectedText(), d.Text3->text());
}

TEST_F(ItableDialogs, LuminaireNoticesFollowTheChoices) {
  state.ItablePath = itable;
  FrmLumDesc d(state, host, nullptr);
  EXPECT_EQ(d.Label5->text(), "");
  EXPECT_EQ(d.Label7->text(), "");
  d.Option1[kHPS]->click();
  // HPS is de-rated by 0.75 for these categories, LPS by 0.50, and LED shows no notice.
  EXPECT_EQ(d.Label5->text(),
            "[ If either Category P3(NZ), P3R, P4, P4R or P5 is used the Initial Lamp Flux will be automatically "
            "de-rated by a factor of 0.75 ]");
  d.Option1[kLPS]->click();
  EXPECT_TRUE(d.Label5->text().endsWith("by a factor of 0.50 ]"));
  d.Option1[kLED]->click();
  EXPECT_EQ(d.Label5->text(), "");
  // Option12 raises the shown limit to 0.8 and Option11 sets it to 0.7; the rating reaches the
  // state as soon as it is clicked, before any OK.
  d.Option12->click();
  EXPECT_EQ(d.Label7->text(), "[ Maximum Maintenance Factor = 0.8 ]");
  d.Option11->click();
  EXPECT_EQ(d.Label7->text(), "[ Maximum Maintenance Factor = 0.7 ]");
  EXPECT_EQ(state.Luminaire.IpRating, 5);
}

TEST_F(ItableDialogs, LuminaireOkFailuresPutTheFocusOnTheirField) {
  // Each case spoils one field of a filled form; focus is a pointer to the member box that must
  // get focus after the refusal.
  struct Case {
    const char* name;
    std::function<void(FrmLumDesc&)> spoil;
    std::string message;
    QLineEdit* FrmLumDesc::*focus;
  };
  const std::string blank = "Field cannot be blank, input a value.";
  const std::string comma =
      "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the "
      "program.";
  const std::vector<Case> cases = {
      {"flux", [](FrmLumDesc& d) { Type(d.Text2, "99.9"); }, "Flux range is between 100 to 100000 lumens.",
       &FrmLumDesc::Text2},
      {"mf above IP5x", [](FrmLumDesc& d) { Type(d.Text3, ".75"); }, kIp5xText, &FrmLumDesc::Text3},
      {"upcast", [](FrmLumDesc& d) { Type(d.Text4, "46"); }, "Upcast angle must be between 0 and 45 degrees.",
       &FrmLumDesc::Text4},
      {"description", [](FrmLumDesc& d) { Type(d.Text11, "  "); }, blank, &FrmLumDesc::Text11},
      {"lamp", [](FrmLumDesc& d) { Type(d.Text12, "70W, MH"); }, comma, &FrmLumDesc::Text12},
      {"stores code", [](FrmLumDesc& d) { Type(d.Text13, "A,1"); }, comma, &FrmLumDesc::Text13},
  };
  state.ItablePath = itable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host for each case, so only that case's message is recorded.
    host = RecordingHost{};
    FrmLumDesc d(state, host, nullptr);
    FillLuminaire(d);
    // Focus starts on the MF button, so the check proves the refusal moved it to the spoiled
    // field.
    d.Command4->setFocus();
    c.spoil(d);
    d.Command2->click();
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(d.focusWidget(), d.*c.focus);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A refused OK remembers no luminaire.
    EXPECT_FALSE(FileExists(state.Files.LuminairesUsedFile));
  }
}

TEST_F(ItableDialogs, LuminaireOkOnAnUnreadableItableStaysOpen) {
  // The file exists but is not an I-table, so OK fails only when the file is processed.
  state.ItablePath = tables.Write("junk.cie", "not an I-table\r\n");
  FrmLumDesc d(state, host, nullptr);
  FillLuminaire(d);
  d.Command2->click();
  ASSERT_EQ(host.Messages.size(), 1u);
  // rfind at position 0 tests that the message starts with this text.
  EXPECT_EQ(host.Messages[0].Text.rfind("Fatal Error occurred in processing selected I-Table file.", 0), 0u);
  EXPECT_EQ(d.focusWidget(), d.Text11);
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_FALSE(FileExists(state.Files.LuminairesUsedFile));
}

TEST_F(ItableDialogs, MfButtonDisablesOkUntilTheFactorComesBack) {
  state.ItablePath = itable;
  FrmLumDesc d(state, host, nullptr);
  FillLuminaire(d);  // IP5x
  bool okDisabled = false;
  WhenShown<FrmMaintFactor>([&](FrmMaintFactor& mf) {
    // While the maintenance-factor dialog is up, OK in the luminaire dialog is disabled; the IP5x
    // rating comes in preset and cannot be changed there.
    okDisabled = !d.Command2->isEnabled();
    EXPECT_TRUE(mf.Option11->isChecked());
    EXPECT_FALSE(mf.Frame22->isEnabled());
    mf.Combo1->setCurrentIndex(0);
    emit mf.Combo1->activated(0);  // 12 months
    mf.Combo2->setCurrentIndex(2);
    emit mf.Combo2->activated(2);  // Low: LMF 0.92
    mf.Text1->setText(" .75");
    emit mf.Text1->textEdited(mf.Text1->text());
    // LLMF 0.75 × LMF 0.92 = 0.69.
    EXPECT_EQ(mf.Label7->text(), "0.69");
    mf.Command1->click();
  });
  d.Command4->click();
  EXPECT_TRUE(okDisabled);
  EXPECT_TRUE(d.Command2->isEnabled());
  // The factor comes back padded like the other numbers, as " .69".
  EXPECT_EQ(d.Text3->text(), " .69");
  EXPECT_TRUE(d.Option11->isChecked());

  // A rating picked in the MF dialog shows here even when it is cancelled.
  state.Luminaire.IpRating = 0;
  FrmLumDesc fresh(state, host, nullptr);
  WhenShown<FrmMaintFactor>([](FrmMaintFactor& mf) {
    EXPECT_TRUE(mf.Frame22->isEnabled());
    mf.Option12->click();
    mf.Command2->click();
  });
  fresh.Command4->click();
  EXPECT_TRUE(fresh.Option12->isChecked());
  EXPECT_EQ(fresh.Label7->text(), "[ Maximum Maintenance Factor = 0.8 ]");
}

// ------------------------------------------------------------ FrmMaintFactor

TEST_F(ItableDialogs, MaintFactorShowsTheLookupAndRefusesAboveTheLimit) {
  state.Luminaire.IpRating = 0;
  state.Luminaire.MaintenanceFactor = 0.6f;
  FrmMaintFactor d(state, host, nullptr);
  EXPECT_EQ(d.windowTitle(), "Determine a Maintenance Factor");
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  // Before any lookup the LMF shows 0.0 and the MF only "=".
  EXPECT_EQ(d.Label4->text(), "0.0");
  EXPECT_EQ(d.Label7->text(), "=");
  EXPECT_EQ(d.Combo1->currentIndex(), -1);
  EXPECT_EQ(d.Combo2->count(), 3);
  EXPECT_EQ(d.Text1->maxLength(), 6);

  // The empty LLMF box visited and left, then the interval alone: the MF keeps its "=".
  LeaveBox(d.Text1);
  d.Combo1->setCurrentIndex(3);
  emit d.Combo1->activated(3);  // 36 months
  EXPECT_EQ(d.Label10->text(), "12600");
  // With no rating the LMF lookup stays at 0.0, even once the interval and the Low choice are set;
  // picking Option11 gives 0.88 and sets IpRating 5 at once.
  EXPECT_EQ(d.Label4->text(), "0.0");
  EXPECT_EQ(d.Label7->text(), "=");
  d.Combo2->setCurrentIndex(2);
  emit d.Combo2->activated(2);  // Low, still no rating
  EXPECT_EQ(d.Label4->text(), "0.0");
  d.Option11->click();
  EXPECT_EQ(d.Label4->text(), "0.88");
  EXPECT_EQ(state.Luminaire.IpRating, 5);

  d.Text1->setText("0.9");
  emit d.Text1->textEdited("0.9");
  // 0.9 × 0.88 = 0.792, shown as 0.79, which is above the IP5x limit, so OK is refused, focus goes
  // to the LLMF box and the state keeps 0.6.
  EXPECT_EQ(d.Label7->text(), "0.79");
  d.Command2->setFocus();
  d.Command1->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Overall Maintenance Factor (MF) for an IP5x luminaire must be less than or equal to 0.7.  "
                         "Re-enter a correct value in the Lamp Depreciation field."});
  EXPECT_EQ(d.focusWidget(), d.Text1);
  EXPECT_FLOAT_EQ(state.Luminaire.MaintenanceFactor, 0.6f);

  d.Text1->setText("  .75 ");
  LeaveBox(d.Text1);
  // "  .75 " is trimmed to " .75"; 0.75 × 0.88 = 0.66, within the limit, so OK accepts it and
  // stores 0.66.
  EXPECT_EQ(d.Text1->text(), " .75");
  EXPECT_EQ(d.Label7->text(), "0.66");
  d.Command1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(state.Luminaire.MaintenanceFactor, 0.66f);
}

}  // namespace
}  // namespace wayglow
