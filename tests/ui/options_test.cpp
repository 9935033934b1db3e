/*
 * Tests the options dialog, FrmOptions, built over the fixture's AppState and a RecordingHost that
 * collects the messages, beeps and texts the dialog would show. The dialog opens with the state's
 * values, each shown after one leading blank. OnOk checks each box, reports the first fault
 * through the host and leaves focus on that box, or else writes both settings files and closes as
 * Accepted. Cancel, Escape and Quit give their own outcomes, and the font button fills the name
 * and size boxes from a modal QFontDialog.
 */
#include "ui/frm_options.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "app/app_state.h"
#include "base/record_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

class OptionsDialog : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget is made, and both settings files go into the
  // temporary folder so the tests can check whether they were written.
  void SetUp() override {
    testing::EnsureQApplication();
    state.Files.SettingsFile = dir / "Quillon.cfg";
    state.Files.OutputSettingsFile = dir / "Quillon-Output.cfg";
    state.CompanyName = "Acme Lighting";
  }
  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// True only when an entry matches name exactly, case included.
bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The expectations show that surrounding blanks are trimmed from the configured alias, an unknown
// family is not added, and a comma-joined string is not taken as one name.
TEST_F(OptionsDialog, PrinterFontsAreTheFamiliesAndConfiguredAliases) {
  EXPECT_TRUE(Has(PrinterFontNames(""), "Liberation Mono"));
  // Installed with the metric-compatible families, the usual names stand for them.
  EXPECT_TRUE(Has(PrinterFontNames(" Courier New "), "Courier New"));
  EXPECT_TRUE(Has(PrinterFontNames("Times New Roman"), "Times New Roman"));
  EXPECT_FALSE(Has(PrinterFontNames("Wayglow Imaginary Face"), "Wayglow Imaginary Face"));
  EXPECT_FALSE(Has(PrinterFontNames("Nothing,Courier New"), "Nothing,Courier New"));
}

// AppState leaves the font at Courier New size 10, so a margin of 3 shows as " 3" beside " Courier
// New" and " 10".
TEST_F(OptionsDialog, OpensWithTheCurrentValues) {
  state.Output.Margin = 3;
  FrmOptions dialog(state, host, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Options");
  EXPECT_EQ(dialog.TxtCompany->text(), " Acme Lighting");
  EXPECT_EQ(dialog.TxtLeftMargin->text(), " 3");
  EXPECT_EQ(dialog.TxtFontName->text(), " Courier New");
  EXPECT_EQ(dialog.TxtFontSize->text(), " 10");
  EXPECT_EQ(dialog.TxtCompany->maxLength(), 64);
  EXPECT_EQ(dialog.TxtLeftMargin->maxLength(), 6);
  EXPECT_TRUE(dialog.CmdOk->isDefault());
}

// The company name is stored with its blanks trimmed, and "courier new" is accepted in any case
// and saved as typed, less its leading blank; Margin=0 is the AppState default.
TEST_F(OptionsDialog, OkWithTheDefaultFontSavesAndCloses) {
  FrmOptions dialog(state, host, nullptr);
  dialog.show();
  dialog.TxtCompany->setText("  New Name Pty Ltd ");
  dialog.TxtFontName->setText(" courier new");
  dialog.OnOk();
  EXPECT_TRUE(host.Messages.empty()) << (host.Messages.empty() ? "" : host.Messages[0].Text);
  EXPECT_EQ(dialog.Outcome(), OptionsOutcome::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(state.CompanyName, "New Name Pty Ltd");
  // Record 1 of the settings file holds the company name.
  EXPECT_EQ(ReadSettingsRecord(state.Files.SettingsFile, 1), "New Name Pty Ltd");
  EXPECT_EQ(ReadBytes(state.Files.OutputSettingsFile),
            "Margin=0\r\nFontName=courier new\r\nFontSize=10\r\nFontBold=0\r\n");
}

// Each case names the bad box through a member pointer, and a fresh RecordingHost per case makes
// the count of one message belong to that case alone.
TEST_F(OptionsDialog, AFailedCheckKeepsTheDialogOpenAtItsBox) {
  struct Case {
    QLineEdit* FrmOptions::*box;
    QString text;
    std::string message;
  };
  const Case cases[] = {
      {&FrmOptions::TxtFontName, " Wayglow Imaginary Face", "Font name selected not found or misspelt, try again"},
      {&FrmOptions::TxtLeftMargin, " 31", "Data in field not within the allowable range."},
      {&FrmOptions::TxtFontSize, "", "Field cannot be blank, input a value."},
      {&FrmOptions::TxtCompany, " A, B", "A comma (',') is not allowed in the text field/s on the screen.  Please "
                                         "remove it and continue with the program."},
  };
  for (const Case& c : cases) {
    RecordingHost checks;
    FrmOptions dialog(state, checks, nullptr);
    dialog.show();
    // QApplication::focusWidget only reports a widget in the active window, so the dialog is made
    // active before the check.
    QApplication::setActiveWindow(&dialog);
    QLineEdit* box = dialog.*c.box;
    box->setText(c.text);
    dialog.OnOk();
    ASSERT_EQ(checks.Messages.size(), 1u) << c.message;
    EXPECT_EQ(checks.Messages[0].Text, c.message);
    EXPECT_TRUE(dialog.isVisible()) << c.message;
    EXPECT_EQ(QApplication::focusWidget(), box) << c.message;
    // A refused OK saves nothing.
    EXPECT_FALSE(std::filesystem::exists(state.Files.OutputSettingsFile));
  }
}

// With a blank company name Cancel beeps once and stays open, while reject closes as Cancelled and
// keeps the old name even though the box was edited.
TEST_F(OptionsDialog, CancelAndQuit) {
  {
    FrmOptions dialog(state, host, nullptr);
    dialog.show();
    dialog.TxtCompany->setText("  ");
    dialog.CmdCancel->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(host.Beeps, 1);
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Company name field cannot be blank"}));
    dialog.TxtCompany->setText(" Other");
    dialog.reject();  // Escape or the close box
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Outcome(), OptionsOutcome::Cancelled);
    EXPECT_EQ(state.CompanyName, "Acme Lighting");
  }
  {
    FrmOptions dialog(state, host, nullptr);
    dialog.show();
    dialog.TxtCompany->setText("");
    // Quit closes even with an empty company box.
    dialog.CmdQuit->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Outcome(), OptionsOutcome::Quit);
  }
  // Neither dialog wrote the settings file.
  EXPECT_FALSE(std::filesystem::exists(state.Files.SettingsFile));
}

// Leaving the box collapses the leading blanks to one and drops the trailing ones, but inner
// blanks stay: "   Liberation   Mono  " becomes " Liberation   Mono".
TEST_F(OptionsDialog, LeavingABoxTrimsItAfterOneBlank) {
  FrmOptions dialog(state, host, nullptr);
  dialog.TxtFontName->setText("   Liberation   Mono  ");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(dialog.TxtFontName, &out);
  EXPECT_EQ(dialog.TxtFontName->text(), " Liberation   Mono");
}

TEST_F(OptionsDialog, FontDialogFillsNameAndSize) {
  FrmOptions dialog(state, host, nullptr);
  dialog.show();
  bool sawDialog = false;
  // The font dialog is modal, so click() blocks; this timer runs inside its event loop, and
  // sawDialog proves the dialog was found there.
  QTimer::singleShot(50, [&] {
    if (auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
      sawDialog = true;
      fonts->setCurrentFont(QFont("Liberation Sans", 14));
      fonts->accept();
    }
  });
  dialog.CmdFonts->click();
  ASSERT_TRUE(sawDialog);
  EXPECT_EQ(dialog.TxtFontName->text(), " Liberation Sans");
  EXPECT_EQ(dialog.TxtFontSize->text(), " 14");

  // A rejected font dialog leaves both boxes as they were.
  QTimer::singleShot(50, [] {
    if (auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) fonts->reject();
  });
  dialog.CmdFonts->click();
  EXPECT_EQ(dialog.TxtFontName->text(), " Liberation Sans");
}

}  // namespace
}  // namespace wayglow
