/*
 * Tests the upward waste light ratio range dialog, FrmUwlrRange, and the tool commands that end in
 * the report viewer. The fixture loads the sample I-table into a temporary application folder
 * before each test. Modal windows are answered by callbacks registered with WhenShown before the
 * command runs, since the command blocks while they are open. RecordingHost and its subclass
 * NoticeWatch record the messages, reports, help topics and progress the commands send out. The
 * last test drives the main window's menu actions and checks the report text, the help topic and
 * the menu state around each viewer.
 */
#include "ui/tool_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "app/app_state.h"
#include "app/startup.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_please_wait.h"
#include "ui/frm_uwlr_range.h"
#include "ui/frm_viewer.h"
#include "ui/main_window.h"
#include "ui/modal_driver.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;
using testing::WhenShown;

// A state in a temporary application folder with the sample I-table
// accepted and loaded, as after "&Open I-Table...".
class ToolCommands : public ::testing::Test {
 protected:
  // The I-table is loaded through a separate quiet host so that the fixture's host starts with no
  // messages or events, which later tests rely on.
  void SetUp() override {
    // EnsureQApplication sets this only when it creates the application, so it is set again here
    // for every test.
    testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
    InitialiseState(state, dir.path(), dir.path());
    state.CompanyName = "Test Lighting";
    state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
    state.Luminaire.Description = "Sample post top";
    state.Luminaire.LampText = "150W HPS";
    state.Luminaire.LightSource = kHPS;
    state.Luminaire.IpRating = 6;
    RecordingHost quiet;
    ASSERT_EQ(PrepareWorkingCopy(quiet, state.ItablePath, state.Files.WorkingItableFile), kPrepareOk);
    ASSERT_EQ(LoadItable(state, quiet), LoadResult::Ok);
  }

  // The three boxes hold the first angle, the last angle and the increment, in that order.
  static void Fill(FrmUwlrRange& d, const QString& first, const QString& last, const QString& increment) {
    d.Text1->setText(first);
    d.Text2->setText(last);
    d.Text3->setText(increment);
  }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// The dialog shows the state's range with a leading blank on each value, so the zero defaults read
// " 0 0 0", and it has no close button.
TEST_F(ToolCommands, RangeDialogShowsTheRangeOfTheRun) {
  FrmUwlrRange first(state, host, nullptr);
  EXPECT_EQ(first.windowTitle(), "Upward Waste Light Ratio - Range of Angles Selection");
  EXPECT_EQ(first.Label1->text(), "First Angle in Range:");
  EXPECT_EQ(first.Label2->text(), "Last Angle in Range:");
  EXPECT_EQ(first.Label3->text(), "Increment Angle:");
  EXPECT_EQ(first.Command1->text(), "&Ok");
  EXPECT_EQ(first.Command2->text(), "&Cancel");
  EXPECT_TRUE(first.Command1->isDefault());
  EXPECT_FALSE(first.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(first.Text1->text() + first.Text2->text() + first.Text3->text(), " 0 0 0");
  // The window is wide enough for its whole caption (in bold, beside the frame's buttons).
  first.show();
  QFont caption = first.font();
  caption.setBold(true);
  // The window must fit the caption in bold plus 100 pixels for the frame's buttons.
  EXPECT_GE(first.width(), QFontMetrics(caption).horizontalAdvance(first.windowTitle()) + 100);
  first.hide();

  // Whole values show without decimals and 2.5 keeps its fraction.
  state.UwlrRangeStart = 5;
  state.UwlrRangeFinish = 45;
  state.UwlrRangeIncrement = 2.5f;
  FrmUwlrRange again(state, host, nullptr);
  EXPECT_EQ(again.Text1->text() + again.Text2->text() + again.Text3->text(), " 5 45 2.5");
}

TEST_F(ToolCommands, RangeDialogRefusesARangeAtTheFieldNamed) {
  struct Case {
    QString First, Last, Increment;
    std::string Message;
    QLineEdit* FrmUwlrRange::*Focus;
  };
  // Checks run in this order. All zeros fail on the increment first. In the last case 90 / 0.89 ≈
  // 101.1 steps exceeds 100, and the focus goes to Text1.
  const Case cases[] = {
      {" 0", " 0", " 0", "Increment Angle must be greater than 0° and less than 45°, try again", &FrmUwlrRange::Text3},
      {"-1", "10", "1", "Starting Angle must be greater than 0° and less than 90°, try again", &FrmUwlrRange::Text1},
      {"0", "90.5", "1", "Finishing Angle must be greater than 0° and less than 90°, try again",
       &FrmUwlrRange::Text2},
      {"50", "40", "1", "Starting Angle must be less than Finishing Angle, try again", &FrmUwlrRange::Text1},
      {"0", "90", "0.89", "Total number of increment angles cannot exceed 100, try again", &FrmUwlrRange::Text1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    // A fresh host per case makes the single message belong to this case.
    RecordingHost checks;
    FrmUwlrRange d(state, checks, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    Fill(d, c.First, c.Last, c.Increment);
    d.Command1->click();
    ASSERT_EQ(checks.Messages.size(), 1u);
    EXPECT_EQ(checks.Messages[0].Text, c.Message);
    EXPECT_EQ(checks.Messages[0].Title, "Validation of Range of Angles");
    EXPECT_EQ(checks.Messages[0].Icon, MsgIcon::None);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.*c.Focus);
  }
}

TEST_F(ToolCommands, RangeDialogAcceptsOrCancels) {
  {
    FrmUwlrRange d(state, host, nullptr);
    d.show();
    // 90 / 0.9 gives exactly 100 increments, the largest count accepted.
    Fill(d, "0", "90", "0.9");  // 100 increments exactly
    d.Command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FLOAT_EQ(state.UwlrRangeIncrement, 0.9f);
    EXPECT_FALSE(state.UwlrRangeCancelled);
  }
  {
    FrmUwlrRange d(state, host, nullptr);
    d.show();
    // Rejecting sets UwlrRangeCancelled, and the command reads that flag to stop.
    d.reject();  // Escape
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(state.UwlrRangeCancelled);
  }
  EXPECT_TRUE(host.Messages.empty());
}

// Notes whether the busy notice inside `Page` is up while the ratios are
// worked out, and gone when the viewer opens.
class NoticeWatch : public RecordingHost {
 public:
  // Must be set before the first DoEvents or ShowReportViewer call, because Notice dereferences
  // it.
  QWidget* Page = nullptr;
  // Gets one entry per DoEvents call, an empty string when no notice is visible.
  std::vector<QString> NoticeTexts;  // at each let-events-run
  // Starts true so that the test fails if the viewer never opens.
  bool NoticeUpAtViewer = true;
  FrmPleaseWait* Notice() const { return Page->findChild<FrmPleaseWait*>(); }
  void DoEvents() override {
    RecordingHost::DoEvents();
    FrmPleaseWait* notice = Notice();
    NoticeTexts.push_back(notice && notice->isVisible() ? notice->Label1->text() : QString());
  }
  void ShowReportViewer(AppState& state) override {
    RecordingHost::ShowReportViewer(state);
    NoticeUpAtViewer = Notice() && Notice()->isVisible();
  }
};

TEST_F(ToolCommands, UpwardWasteLightShowsTheBusyNoticeThenTheReport) {
  QWidget page;
  page.resize(600, 400);
  page.show();
  NoticeWatch watch;
  watch.Page = &page;
  const testing::ModalWatchdog watchdog;
  // Answers the range dialog with 0 to 20 in steps of 10.
  WhenShown<FrmUwlrRange>([](FrmUwlrRange& d) {
    Fill(d, "0", "20", "10");
    d.Command1->click();
  });
  EXPECT_EQ(UpwardWasteLightCommand(state, watch, &page), ToolStatus::Shown);
  EXPECT_EQ(watch.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  EXPECT_EQ(state.ReportHelpTopic, 61);
  // Asserted non-empty so that the loop below cannot pass without checking anything.
  ASSERT_FALSE(watch.NoticeTexts.empty());
  for (const QString& text : watch.NoticeTexts) EXPECT_EQ(text, "Calculating, please wait.......");
  EXPECT_FALSE(watch.NoticeUpAtViewer);
  EXPECT_TRUE(watch.Messages.empty());
}

TEST_F(ToolCommands, UpwardWasteLightCancelledWritesNothing) {
  // Starting with the flag already set shows that the command clears it: the second run below,
  // answered with OK, still reaches the viewer.
  state.UwlrRangeCancelled = true;  // left over from an earlier cancel: cleared first
  const testing::ModalWatchdog watchdog;
  WhenShown<FrmUwlrRange>([](FrmUwlrRange& d) { d.Command2->click(); });
  EXPECT_EQ(UpwardWasteLightCommand(state, host, nullptr), std::nullopt);
  EXPECT_TRUE(host.ShownReports.empty());
  // A cancelled range leaves no report and no recorded events.
  EXPECT_TRUE(host.Events.empty());

  WhenShown<FrmUwlrRange>([](FrmUwlrRange& d) {
    Fill(d, "0", "0", "1");
    d.Command1->click();
  });
  EXPECT_EQ(UpwardWasteLightCommand(state, host, nullptr), ToolStatus::Shown);
}

TEST_F(ToolCommands, EnvironmentalVerticalReportsItsProgressInTheFrameGiven) {
  // Stands in as the progress view the command is given, recording the caption, each pair of
  // labels joined with "|" and whether ProgressEnd has closed it.
  struct Frame : ProgressView {
    std::string Caption;
    std::vector<std::string> Labels;
    bool Shown = false;
    void ProgressBegin(const std::string& caption) override {
      Caption = caption;
      Shown = true;
    }
    void ProgressLabels(const std::string& l1, const std::string& l2) override { Labels.push_back(l1 + "|" + l2); }
    void ProgressValue(int) override {}
    void ProgressEnd() override { Shown = false; }
  } frame;
  EXPECT_EQ(EnvironmentalVerticalCommand(state, host, frame), ToolStatus::Shown);
  EXPECT_EQ(frame.Caption, "Processing...");
  EXPECT_FALSE(frame.Shown);
  ASSERT_FALSE(frame.Labels.empty());
  EXPECT_EQ(frame.Labels.front().rfind("Calculating Ev - in Front....", 0), 0u);
  EXPECT_EQ(frame.Labels.back(), "Calculating Ev - Behind....|Mounting height = 7.5m....");
  // Nothing of the progress went past the frame.
  EXPECT_EQ(host.ProgressCaption, "");
  EXPECT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
  EXPECT_EQ(state.ReportHelpTopic, 21);
}

// The report the viewer lists, one line after another.
QString ViewerText(const FrmViewer& viewer) {
  QString text;
  for (int i = 0; i < viewer.List1->count(); ++i) text += viewer.List1->item(i)->text() + "\n";
  return text;
}

TEST_F(ToolCommands, EveryListingAndToolOfTheMenusEndsInTheViewer) {
  QtHost qtHost;
  MainWindow window(state, qtHost);
  window.show();
  // Marks the I-table as chosen so the listing and tool actions are enabled.
  window.ItableSelectionFinished(true);
  const testing::ModalWatchdog watchdog(60000);

  struct Case {
    Command Which;
    std::function<void()> BeforeViewer;  // answers the windows the command opens first
    QString Shows;                       // a line of the report
    int Topic;
  };
  std::string confirmation;
  // Some commands open windows before the viewer. BeforeViewer registers the answers to those
  // windows, and Shows is one line the report must list.
  const Case cases[] = {
      {Command::MnuIAngle, nullptr, " C-> |", 29},
      {Command::MnuIfile, nullptr, "SAMPLE POST TOP 150W HPS TYPE III", 30},
      {Command::MnuLtps,
       [&] {
         WhenShown<QMessageBox>([&](QMessageBox& box) {
           confirmation = box.text().toStdString();
           box.button(QMessageBox::Ok)->click();
         });
       },
       "Limiting Light Technical Parameters", 32},
      {Command::MnuUpward,
       [] {
         WhenShown<FrmUwlrRange>([](FrmUwlrRange& d) {
           Fill(d, "0", "10", "5");
           d.Command1->click();
         });
       },
       "Upcast Angle              Upward Waste Light Ratio(UWLR)", 61},
      {Command::MnuClassi, nullptr, "LUMINAIRE INTENSITY REPORT", 62},
      {Command::MnuVertIll, nullptr, "ENVIRONMENTAL VERTICAL ILLUMINANCE REPORT", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shows.toStdString());
    ASSERT_TRUE(window.ActionOf(c.Which)->isEnabled());
    if (c.BeforeViewer) c.BeforeViewer();
    QString listed;
    bool menusEnabled = true;
    WhenShown<FrmViewer>([&](FrmViewer& viewer) {
      listed = ViewerText(viewer);
      // Menu state is sampled while the viewer is open, before Command2 closes it.
      menusEnabled = window.TopMenusEnabled();
      viewer.Command2->click();
    });
    // Cleared so each case proves it set its own help topic.
    state.ReportHelpTopic = 0;
    window.ActionOf(c.Which)->trigger();
    EXPECT_TRUE(listed.contains(c.Shows));
    EXPECT_EQ(state.ReportHelpTopic, c.Topic);
    // Only these two commands are checked for turning the top menus off while they run. Every
    // command must turn them back on and hide Frame2 afterwards.
    if (c.Which == Command::MnuUpward || c.Which == Command::MnuVertIll) { EXPECT_FALSE(menusEnabled); }
    EXPECT_TRUE(window.TopMenusEnabled());
    EXPECT_FALSE(window.Page()->Frame2()->isVisible());
  }
  // The confirmation asked by the limiting-parameters command must match this text exactly.
  EXPECT_EQ(confirmation, "Too confirm this selection is correct  $$$$$$$$$$$$$$$$$$$$$$$");
}

}  // namespace
}  // namespace wayglow
