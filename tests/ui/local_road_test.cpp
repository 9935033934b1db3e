/*
 * Tests the set-up dialog FrmLocalRoad in its local roads and pathways modes. The SetupDialog
 * fixture builds an AppState whose files live in a temporary folder, gives it the sample I-table
 * and a luminaire, and opens the dialog through Open, which shows and activates it so that focus
 * changes behave as they do for a user. Tests drive the widgets directly, then check what a
 * RecordingHost recorded (messages, beeps, help topics, shown reports), the files written and the
 * state left behind. SamplingHost also snapshots the dialog each time the calculation lets events
 * run. The last two tests go through the modal RunFrmLocalRoad, with a watchdog and a WhenShown
 * callback pressing the button.
 */
#include "ui/frm_local_road.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/app_state.h"
#include "app/startup.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "base/validation.h"
#include "design/categories.h"
#include "reports/help_documents.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/modal_driver.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// Short names for the two calculation modes that the cases below switch between.
constexpr int16_t kLocal = kCalcModeLocalRoads;
constexpr int16_t kPath = kCalcModePathways;

// Collects a combo's entries in order, so that a whole list can be compared in a single EXPECT_EQ.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Converts a list such as the one CategoryNames returns into the form Items returns, so that the
// two can be compared.
QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& t : texts) list << QString::fromStdString(t);
  return list;
}

// What the dialog shows each time the calculation lets window events run.
struct Sample {
  // One snapshot per DoEvents call: which controls are enabled, the frame's caption, the two
  // progress labels and the bar's value.
  bool FrameShown, CalculateEnabled, CancelEnabled, JobEnabled, CategoryEnabled, HeightEnabled, CheckEnabled;
  QString Caption, Label17, Label18;
  int Bar;
};

// Snapshots the dialog each time the calculation yields to the event loop, which is the only point
// at which a test can see the dialog mid-run.
class SamplingHost : public RecordingHost {
 public:
  // Stays null until the test sets it after Open, so events run while the dialog is built and
  // shown record nothing.
  FrmLocalRoad* Dialog = nullptr;
  std::vector<Sample> Samples;
  void DoEvents() override {
    RecordingHost::DoEvents();
    // The base bookkeeping runs first; sampling needs a dialog to read.
    if (!Dialog) return;
    const FrmLocalRoad& d = *Dialog;
    // FrameShown uses !isHidden, the frame's own flag, so the sample does not depend on whether
    // its parent is on screen.
    Samples.push_back({!d.Frame1->isHidden(), d.Command1->isEnabled(), d.Command2->isEnabled(), d.Text1->isEnabled(),
                       d.Combo2->isEnabled(), d.Text7->isEnabled(), d.Check2->isEnabled(), d.Frame1->title(),
                       d.Label17->text(), d.Label18->text(), d.ProgressBar1->value()});
  }
};

class SetupDialog : public ::testing::Test {
 protected:
  // Both folders passed to InitialiseState are the temporary one, so every file the dialog writes
  // lands there and is removed with it.
  void SetUp() override {
    testing::EnsureQApplication();
    InitialiseState(state, dir.path(), dir.path());
    // The sample I-table from the application folder is what Label36's tooltip and Label37's flux
    // text are read from.
    state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
    state.CompanyName = "Test Lighting";
    state.JobName = "Main Street";
    state.Luminaire.Description = "Sample post top";
    state.Luminaire.LampText = "150W HPS";
    state.Luminaire.StoresCode = "ST-1";
    state.Luminaire.LightSource = kHPS;
    // These luminaire fields are what the dialog's labels echo back in the first test.
    state.Luminaire.IpRating = 6;
  }

  // A dialog shown and active, so that focus moves as it does for a user.
  std::unique_ptr<FrmLocalRoad> Open(int16_t mode, Host& with) {
    // The dialog reads its captions, lists and fields from the state when it is built, so the mode
    // must be set before construction.
    state.CalcMode = mode;
    auto dialog = std::make_unique<FrmLocalRoad>(state, with, nullptr);
    dialog->show();
    // Without an active window, focus-out events would not fire and the list checks would never
    // run.
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    return dialog;
  }

  // Moves the focus from `from` to `to` as the Tab key would.
  static void Leave(QWidget* from, QWidget* to) {
    // Giving the focus first to `from` and then to `to` makes `from` lose focus, so its check
    // runs. processEvents then delivers any queued events.
    from->setFocus(Qt::TabFocusReason);
    to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  // Declared before state, which SetUp points at this folder. Members are destroyed in reverse
  // order, so the folder outlives the state that uses it.
  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// One table row per mode. Each row gives what differs between the modes, and the shared
// expectations follow it.
TEST_F(SetupDialog, ShowsEachModeWithItsCaptionsAndFields) {
  struct Case {
    int16_t Mode;
    QString Heading, Hint, WidthCaption, Offset;
    bool IgnoreSpanShown, EpvShownWithUserLtps;
  };
  // Local roads measure the width as road reserve with a " *" offset. Pathways measure path width,
  // show the adjacent-span box and show Text5 with the user LTPs.
  const Case cases[] = {
      {kLocal, "LOCAL AREA ROADS", "[* = 1/4 Road Reserve; & = 1/2 Road Reserve]", "Road Reserve Range:", " *", false,
       false},
      {kPath, "PATHWAYS (including Cycleways)", "[ +ve for over Path, -ve for away from Path edge ]",
       "Path Width Range:", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Heading.toStdString());
    auto d = Open(c.Mode, host);
    // The dialog has no title of its own; Label5 carries the heading.
    EXPECT_EQ(d->windowTitle(), "");
    EXPECT_EQ(d->Label5->text(), c.Heading);
    EXPECT_EQ(d->Label15->text(), c.Hint);
    EXPECT_EQ(d->WidthCaption->text(), c.WidthCaption);
    EXPECT_EQ(d->Label36->toolTip(), QString::fromStdString(state.ItablePath));
    EXPECT_EQ(d->Label37->text(), QString::fromUtf8(" 3800 lms      Maintenance Factor:  0.7      Upcast Angle:  5 °"));
    EXPECT_EQ(d->Label32->text(), "Sample post top");
    EXPECT_EQ(d->Label30->text(), "150W HPS");
    EXPECT_EQ(d->Label28->text(), "ST-1");
    EXPECT_EQ(d->Label25->text(), "HPS");
    EXPECT_EQ(d->Label2->text(),
              "[ HPS light source in use - Initial Lamp Flux will be de-rated by a factor of 0.75 and then other "
              "Maintenance factors applied. ]");

    // The job name from the state is shown with one leading space.
    EXPECT_EQ(d->Text1->text(), " Main Street");
    EXPECT_EQ(d->Text1->maxLength(), 50);
    // Every numeric box is limited to six characters; the job name allows fifty.
    for (QLineEdit* box : {d->Text2, d->Text3, d->Text4, d->Text6, d->Text7, d->Text8, d->Text9, d->Text10,
                           d->Text11, d->Text12})
      EXPECT_EQ(box->maxLength(), 6);
    // The category list depends on the mode, and P4 is preselected in both modes.
    EXPECT_EQ(Items(d->Combo2), ToQt(CategoryNames(c.Mode)));
    EXPECT_EQ(d->Combo2->currentText(), "P4");
    EXPECT_EQ(Items(d->Combo1), (QStringList{"Single Sided", "Staggered", "Opposite"}));
    EXPECT_EQ(d->Combo1->currentText(), "Single Sided");
    EXPECT_EQ(d->Text6->text(), c.Offset);
    // The three boxes are joined: " 6.5" + " 7.5" + " 1" gives " 6.5 7.5 1", so each box also
    // carries a leading space.
    EXPECT_EQ(d->Text7->text() + d->Text8->text() + d->Text9->text(), " 6.5 7.5 1");
    EXPECT_EQ(d->Text10->text() + d->Text11->text() + d->Text12->text(), " 8 28 2");

    EXPECT_EQ(d->Check1->text(), "User Defined LTPs:");
    EXPECT_EQ(d->Check2->text(), "List LTP's for each maximum spacing");
    EXPECT_EQ(d->Check3->text(), "Show Illuminance values over grid");
    EXPECT_EQ(d->Check4->text(),
              "IGNORE light contribution from luminaire/s in adjacent span (press F1 for more Help)");
    // The adjacent-span box appears only in pathways mode.
    EXPECT_EQ(d->Check4->isVisible(), c.IgnoreSpanShown);
    EXPECT_EQ(d->Command1->text(), "C&alculate");
    EXPECT_EQ(d->Command2->text(), "&Cancel");
    EXPECT_TRUE(d->Command1->isDefault());
    EXPECT_FALSE(d->Frame1->isVisible());

    // The user LTP boxes come and go with their box.
    EXPECT_FALSE(d->Text2->isVisible());
    // Text5 stays hidden until Check1 is ticked; in local mode it stays hidden even then.
    EXPECT_FALSE(d->Text5->isVisible());
    d->Check1->click();
    EXPECT_TRUE(d->Text2->isVisible());
    EXPECT_TRUE(d->Text3->isVisible());
    EXPECT_TRUE(d->Text4->isVisible());
    EXPECT_EQ(d->Text5->isVisible(), c.EpvShownWithUserLtps);
    d->Check1->click();
    EXPECT_FALSE(d->Text4->isVisible());
  }
}

// The dialog is laid over the page, in screen coordinates, and follows the page when the frame is
// resized.
TEST_F(SetupDialog, TakesThePlaceAndSizeOfThePage) {
  QMainWindow frame;
  auto* page = new QWidget;
  frame.setCentralWidget(page);
  frame.resize(900, 700);
  frame.show();
  state.CalcMode = kLocal;
  FrmLocalRoad d(state, host, page);
  d.show();
  EXPECT_EQ(d.geometry(), QRect(page->mapToGlobal(QPoint(0, 0)), page->size()));
  frame.resize(950, 720);
  EXPECT_EQ(d.size(), page->size());
  // A page too small for the fields leaves the dialog at the size it needs.
  frame.resize(200, 150);
  // Once the page is smaller than the layout needs, the dialog keeps its minimum size rather than
  // shrinking with the page.
  EXPECT_EQ(d.size(), d.minimumSizeHint());
}

TEST_F(SetupDialog, ListsTakeOnlyTheirOwnEntries) {
  struct Case {
    QComboBox* FrmLocalRoad::*List;
    QString Typed;
    // An empty Shown marks a text the list must refuse.
    QString Shown;  // empty: refused
  };
  const Case cases[] = {
      {&FrmLocalRoad::Combo1, "  staggered ", "Staggered"},
      {&FrmLocalRoad::Combo1, "Zigzag", ""},
      {&FrmLocalRoad::Combo2, "p3r", "P3R"},
      {&FrmLocalRoad::Combo2, "P99", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    RecordingHost checks;
    auto d = Open(kLocal, checks);
    QComboBox* list = d.get()->*c.List;
    list->setFocus(Qt::TabFocusReason);
    // Sets free text in the editable combo without choosing an item, as typing would.
    list->setEditText(c.Typed);
    // Leaving the list is what triggers its check.
    Leave(list, d->Text6);
    if (!c.Shown.isEmpty()) {
      EXPECT_TRUE(checks.Messages.empty());
      // An accepted text is replaced by the matching item itself, whatever its case and padding: "
      // staggered " becomes "Staggered" and "p3r" becomes "P3R".
      EXPECT_EQ(list->currentText(), c.Shown);
      EXPECT_EQ(list->itemText(list->currentIndex()), c.Shown);
      // The focus goes on to the next field only when the text is accepted.
      EXPECT_EQ(QApplication::focusWidget(), d->Text6);
      continue;
    }
    // A refused text gives exactly one error message and one beep, and the focus stays in the
    // list.
    ASSERT_EQ(checks.Messages.size(), 1u);
    EXPECT_EQ(checks.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(checks.Messages[0].Title, "Wayglow - Data Validation");
    EXPECT_EQ(checks.Messages[0].Text, list == d->Combo1
                                           ? "Invalid Arrangement - select from Drop Down list box only"
                                           : "Invalid Lighting Category - select from Drop Down list box only");
    EXPECT_EQ(checks.Beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
  }
}

// After a refusal the focus stays in the list; this test checks that the user can still pick an
// item or leave by cancelling.
TEST_F(SetupDialog, AnInvalidCategoryIsNoTrap) {
  const auto typeInvalid = [](FrmLocalRoad& d) {
    d.Combo2->setFocus(Qt::TabFocusReason);
    d.Combo2->setEditText("P9");
  };
  {
    // After the message, the list opens to pick a valid entry without another message.
    RecordingHost checks;
    auto d = Open(kLocal, checks);
    typeInvalid(*d);
    Leave(d->Combo2, d->Text6);
    ASSERT_EQ(checks.Messages.size(), 1u);
    ASSERT_EQ(QApplication::focusWidget(), d->Combo2);
    // Opens the drop-down and picks P3 with Return, as a user would with the keyboard.
    d->Combo2->showPopup();
    QApplication::processEvents();
    QAbstractItemView* entries = d->Combo2->view();
    entries->setCurrentIndex(entries->model()->index(d->Combo2->findText("P3"), 0));
    QKeyEvent pick(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(entries, &pick);
    QApplication::processEvents();
    EXPECT_EQ(d->Combo2->currentText(), "P3");
    Leave(d->Combo2, d->Text6);
    // Leaving again after a valid pick adds no second message.
    EXPECT_EQ(checks.Messages.size(), 1u);
  }
  // Cancel pressed with the mouse, and Escape, close the form whatever the list holds.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    RecordingHost checks;
    auto d = Open(kLocal, checks);
    typeInvalid(*d);
    if (escape) {
      // Escape goes to the combo while its invalid text is still in place.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(d->Combo2, &press);
    } else {
      // MouseFocusReason gives the focus to Cancel as a click would, so the combo loses focus
      // before Cancel is pressed.
      d->Command2->setFocus(Qt::MouseFocusReason);
      d->Command2->click();
    }
    // Neither way runs the list's check.
    EXPECT_TRUE(checks.Messages.empty());
    EXPECT_FALSE(d->isVisible());
  }
}

TEST_F(SetupDialog, CategoryChoiceChangesTheDeratingNotice) {
  auto d = Open(kLocal, host);
  const int p3r = d->Combo2->findText("P3R");
  ASSERT_GE(p3r, 0);
  d->Combo2->setCurrentIndex(p3r);
  // Qt emits activated only for user choices, not for setCurrentIndex, so the test emits it
  // itself.
  emit d->Combo2->activated(p3r);
  // The notice and the factor must equal what the library computes for P3R with an HPS source, in
  // both the label and the state.
  EXPECT_EQ(d->Label2->text().toStdString(), FluxDeratingNotice(FindCategory("P3R"), kHPS));
  EXPECT_FLOAT_EQ(state.FluxDeratingFactor, FluxDeratingFactor(FindCategory("P3R"), kHPS));
}

TEST_F(SetupDialog, FieldsStayInPlaceWhenTheNoticeOrTheUserLtpsComeAndGo) {
  for (const int16_t mode : {kLocal, kPath}) {
    SCOPED_TRACE(mode);
    // Removing the saved user LTPs makes Check1 start unticked, which the ASSERT then confirms.
    std::filesystem::remove(state.Files.UserLtpsFile);
    auto d = Open(mode, host);
    ASSERT_FALSE(d->Check1->isChecked());
    // The tops of four fields below the notice and the LTP boxes, measured in the dialog's
    // coordinates.
    auto places = [&d] {
      std::vector<int> tops;
      for (QWidget* w : {static_cast<QWidget*>(d->Combo1), static_cast<QWidget*>(d->Text7),
                         static_cast<QWidget*>(d->Text10), static_cast<QWidget*>(d->Check2)})
        tops.push_back(w->mapTo(d.get(), QPoint(0, 0)).y());
      return tops;
    };
    const std::vector<int> before = places();
    d->Check1->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(d->Text2->isVisible());
    EXPECT_EQ(places(), before);
    for (const char* category : {"P3R", "P1", "P4"}) {
      const int index = d->Combo2->findText(category);
      // Categories missing from the mode's list are skipped.
      if (index < 0) continue;
      d->Combo2->setCurrentIndex(index);
      emit d->Combo2->activated(index);
      QApplication::processEvents();
      // Each category changes the notice text; the fields must not move with it.
      EXPECT_EQ(places(), before) << category << ": " << d->Label2->text().toStdString();
    }
    d->Check1->setChecked(false);
    QApplication::processEvents();
    EXPECT_EQ(places(), before);
  }
}

// Each case types values, presses Calculate and expects the message for its code, the focus on the
// field at fault, the dialog still open and enabled, and no report or spacing table.
TEST_F(SetupDialog, CalculateRefusesAFieldAndPutsTheFocusOnIt) {
  struct Case {
    int16_t Mode;
    std::vector<std::pair<QLineEdit* FrmLocalRoad::*, QString>> Typed;
    ValidationCode Code;
    QLineEdit* FrmLocalRoad::*Focus;
  };
  const Case cases[] = {
      {kLocal, {{&FrmLocalRoad::Text1, "   "}}, 6, &FrmLocalRoad::Text1},
      {kLocal, {{&FrmLocalRoad::Text6, "30.5"}}, 7, &FrmLocalRoad::Text6},
      {kPath, {{&FrmLocalRoad::Text6, "*"}}, 10, &FrmLocalRoad::Text6},
      {kLocal, {{&FrmLocalRoad::Text8, "20.5"}}, 5, &FrmLocalRoad::Text8},
      {kLocal, {{&FrmLocalRoad::Text9, "5.5"}}, 22, &FrmLocalRoad::Text9},
      {kLocal,
       {{&FrmLocalRoad::Text7, "0.5"}, {&FrmLocalRoad::Text8, "5.5"}, {&FrmLocalRoad::Text9, "0.1"}},
       25,
       &FrmLocalRoad::Text7},
      {kLocal, {{&FrmLocalRoad::Text10, "30"}, {&FrmLocalRoad::Text11, "10"}}, 23, &FrmLocalRoad::Text10},
      {kPath, {{&FrmLocalRoad::Text6, "0"}, {&FrmLocalRoad::Text11, "41"}}, 21, &FrmLocalRoad::Text11},
      {kLocal, {{&FrmLocalRoad::Text12, "0"}}, 22, &FrmLocalRoad::Text12},
  };
  // A copy of the state as opened, restored before each case.
  const AppState opened = state;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    state = opened;  // a refused value stays in the set-up and would show next time
    RecordingHost checks;
    auto d = Open(c.Mode, checks);
    // Each pair is a field and the text typed into it; some cases need several fields for one
    // check.
    for (const auto& [box, text] : c.Typed) (d.get()->*box)->setText(text);
    d->Command1->click();
    ASSERT_FALSE(checks.Messages.empty());
    // The expected text is looked up with the same validation table the dialog uses, built from
    // the current state.
    EXPECT_EQ(checks.Messages.back().Text, ValidationText(Validation(state), c.Code));
    EXPECT_EQ(QApplication::focusWidget(), d.get()->*c.Focus);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Command1->isEnabled());
    EXPECT_TRUE(checks.ShownReports.empty());
    // A refused calculation writes no spacing table.
    EXPECT_FALSE(FileExists(state.Files.LastSpacingTableFile));
    // A job name of blanks only is not written (the first case runs first).
    if (c.Code == 6) { EXPECT_FALSE(FileExists(state.Files.JobNameFile)); }
  }
}

// Calculate must check the list's free text before it calculates; it must not calculate with the
// text unchecked.
TEST_F(SetupDialog, EnterInAListChecksItsTextBeforeCalculating) {
  auto d = Open(kLocal, host);
  d->Combo1->setFocus(Qt::TabFocusReason);
  d->Combo1->setEditText("Zigzag");
  d->Command1->click();  // as Enter would, with the focus still in the list
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "Invalid Arrangement - select from Drop Down list box only");
  EXPECT_EQ(QApplication::focusWidget(), d->Combo1);
  EXPECT_TRUE(host.ShownReports.empty());
}

TEST_F(SetupDialog, AnArrangementNeverChosenMeetsCalculatesOwnChecksInOrder) {
  // A saved arrangement the list does not hold leaves the list empty.
  WriteSettingsRecord(state.Files.UserSettingsFile, 2, "d,l,s, 4, 9,-900, 6.5, 7.5, 1, 8, 28, 2,,,,");
  // The list shows nothing when the saved arrangement matches none of its items.
  auto d = Open(kLocal, host);
  ASSERT_EQ(d->Combo1->currentText(), "");
  // The blank job name is reported first. Only after it is corrected does the empty arrangement
  // meet Calculate's own check.
  d->Text1->setText("   ");
  d->Command1->click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "Field cannot be blank, input a value.");

  d->Text1->setText(" Depot Road");
  d->Command1->click();
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[1].Text, "Arrangement type selected invalid, try again.");
  // Focus goes back to the arrangement list so the user can pick an item.
  EXPECT_EQ(QApplication::focusWidget(), d->Combo1);
  EXPECT_TRUE(host.ShownReports.empty());
}

// Calculate runs inside the open dialog, shows the report, writes the job name and settings, and
// leaves the dialog ready for another run.
TEST_F(SetupDialog, CalculateRunsTheTableInsideTheDialogAndStaysOpen) {
  SamplingHost sampling;
  auto d = Open(kLocal, sampling);
  sampling.Dialog = d.get();
  // Leading and trailing spaces are trimmed: the job name file gets "Depot Road\r\n".
  d->Text1->setText("  Depot Road ");
  // Ticking Check2 is saved in the set-up as ListLtps "Y".
  d->Check2->click();
  d->Command1->click();

  ASSERT_EQ(sampling.ShownReports, std::vector<std::string>{state.Files.LastSpacingTableFile});
  EXPECT_NE(ReadBytes(state.Files.LastSpacingTableFile).find("Depot Road"), std::string::npos);
  EXPECT_EQ(ReadBytes(state.Files.JobNameFile), "Depot Road\r\n");
  EXPECT_FALSE(ReadSettingsRecord(state.Files.UserSettingsFile, 2).empty());
  EXPECT_EQ(state.Setup.ListLtps, "Y");

  // While it ran: the frame shown with its progress, every control disabled.
  ASSERT_GE(sampling.Samples.size(), 3u);
  for (const Sample& s : sampling.Samples) {
    EXPECT_TRUE(s.FrameShown);
    EXPECT_FALSE(s.CalculateEnabled || s.CancelEnabled || s.JobEnabled || s.CategoryEnabled || s.HeightEnabled ||
                 s.CheckEnabled);
  }
  EXPECT_EQ(sampling.Samples.front().Caption, "Processing...");
  // The last caption counts files; this run processes one.
  EXPECT_EQ(sampling.Samples.back().Caption, "Processing file: 1 of 1...");
  EXPECT_EQ(sampling.Samples.front().Bar, 0);
  EXPECT_GT(sampling.Samples.back().Bar, sampling.Samples.front().Bar);
  EXPECT_FALSE(sampling.Samples.back().Label17.isEmpty());

  // Afterwards: open for another calculation, everything enabled again.
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->Frame1->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{d->Command1, d->Command2, d->Text1, d->Combo1, d->Combo2,
                                                    d->Text6, d->Text12, d->Check1, d->Check3})
    EXPECT_TRUE(w->isEnabled());

  // Another calculation with a changed value, then Cancel closes the dialog.
  d->Text11->setText("12");
  d->Command1->click();
  EXPECT_EQ(sampling.ShownReports.size(), 2u);
  EXPECT_FLOAT_EQ(state.Setup.WidthTo, 12.0f);
  d->Command2->click();
  EXPECT_FALSE(d->isVisible());
  // Cancel closes the dialog with Rejected, as for a dialog that was never calculated.
  EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(SetupDialog, NothingClosesTheDialogWhileItCalculates) {
  // Tries to close the dialog with both reject and close at each yield. StillOpen is ANDed, so one
  // moment of being hidden makes it false for good.
  struct CloseAttempt : RecordingHost {
    FrmLocalRoad* Dialog = nullptr;
    bool StillOpen = true;
    void DoEvents() override {
      RecordingHost::DoEvents();
      Dialog->reject();
      Dialog->close();
      StillOpen = StillOpen && Dialog->isVisible();
    }
  } closing;
  auto d = Open(kLocal, closing);
  closing.Dialog = d.get();
  d->Command1->click();
  EXPECT_TRUE(closing.StillOpen);
  // The run still finishes and shows its one report.
  EXPECT_EQ(closing.ShownReports.size(), 1u);
  EXPECT_TRUE(d->isVisible());
}

TEST_F(SetupDialog, F1OpensTheHelpTopicOfTheField) {
  // Widgets of different kinds: reach them through a lambda each.
  const std::vector<std::tuple<int16_t, std::function<QWidget*(FrmLocalRoad&)>, int>> cases = {
      {kLocal, [](FrmLocalRoad& d) { return d.Combo2; }, 40},
      {kLocal, [](FrmLocalRoad& d) { return d.Combo1; }, 41},
      {kLocal, [](FrmLocalRoad& d) { return d.Text6; }, 42},
      {kLocal, [](FrmLocalRoad& d) { return d.Text11; }, 46},
      {kLocal, [](FrmLocalRoad& d) { return d.Text1; }, kHelpContentsTopic},
      {kPath, [](FrmLocalRoad& d) { return d.Combo2; }, 51},
      {kPath, [](FrmLocalRoad& d) { return d.Combo1; }, 52},
      {kPath, [](FrmLocalRoad& d) { return d.Text6; }, 53},
      {kPath, [](FrmLocalRoad& d) { return d.Text12; }, 54},
      // The adjacent-span box opens the topic that explains the adjacent span.
      {kPath, [](FrmLocalRoad& d) { return d.Check4; }, 52},
  };
  for (const auto& [mode, field, topic] : cases) {
    SCOPED_TRACE(topic);
    RecordingHost help;
    auto d = Open(mode, help);
    QWidget* widget = field(*d);
    widget->setFocus(Qt::TabFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to the widget that actually holds the focus, as a real key press would.
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    // Exactly one topic is asked for per press.
    EXPECT_EQ(help.HelpTopics, std::vector<int>{topic});
  }
}

// An I-table whose first intensity is 10000: the local road calculation
// cannot take it and the program must end. (Out of the fixed layout, where
// no field holds five digits, the values are read as they stand.)
std::string TooBrightItable(const TempFolder& dir) {
  // Edits the sample I-table's text at fixed positions on its first two lines, then writes the
  // result into the temporary folder and returns its path.
  std::string text = ReadBytes(std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName);
  text.replace(4, 4, " 1.0");
  // The start of the second line is one past the first newline.
  const size_t line2 = text.find('\n') + 1;
  text.replace(line2, 8, "10000  5");
  return dir.Write("bright.cie", text);
}

TEST_F(SetupDialog, AnIntensityAbove9999EndsTheDialogForTheProgramToEnd) {
  state.ItablePath = TooBrightItable(dir);
  state.CalcMode = kLocal;
  // The watchdog guards the modal run; WhenShown presses Calculate once the dialog appears.
  const testing::ModalWatchdog watchdog;
  testing::WhenShown<FrmLocalRoad>([](FrmLocalRoad& d) { d.Command1->click(); });
  // The error ends the modal run with ProgramMustEnd, not Closed.
  EXPECT_EQ(RunFrmLocalRoad(state, host, nullptr), SetupOutcome::ProgramMustEnd);
  ASSERT_FALSE(host.Messages.empty());
  // The last message is the one for code 32, and no report is shown.
  EXPECT_EQ(host.Messages.back().Text, ValidationText(Validation(state), 32));
  EXPECT_TRUE(host.ShownReports.empty());
}

// Pressing Cancel in the modal run returns Closed and shows no message.
TEST_F(SetupDialog, CancelEndsTheRunOfTheDialog) {
  state.CalcMode = kPath;
  const testing::ModalWatchdog watchdog;
  testing::WhenShown<FrmLocalRoad>([](FrmLocalRoad& d) { d.Command2->click(); });
  EXPECT_EQ(RunFrmLocalRoad(state, host, nullptr), SetupOutcome::Closed);
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
}  // namespace wayglow
