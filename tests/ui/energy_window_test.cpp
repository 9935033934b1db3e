#include "ui/frm_energy.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/app_state.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_operating_profile.h"
#include "ui/frm_viewer.h"
#include "ui/modal_driver.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// The viewer of a spacing table offers the window; it shows the energy report
// of the run and takes a new profile only when it can be used.
TEST(EnergyWindow, ShowsTheRunsFiguresAndTakesTheProfile) {
  testing::EnsureQApplication();
  TempFolder dir;
  AppState state;
  RecordingHost host;
  SpacingRunSummary s;
  s.Heading.ItablePath = dir / "post-top.cie";
  s.Luminaire.SystemPower = 70;
  s.Heights = {7.5f};
  s.Widths = {8.0f};
  s.Spacing = {{30.0f}};
  s.Eav = {{4.0f}};
  state.LastSpacingSummaries = {s};
  state.ReportHelpTopic = 31;
  state.ViewerReportPath = dir.Write("r.tmp", "table\r\n");
  EXPECT_FALSE(FrmViewer(state, host, nullptr).EnergyButton->isHidden());
  state.ReportHelpTopic = 61;
  EXPECT_TRUE(FrmViewer(state, host, nullptr).EnergyButton->isHidden());

  FrmEnergy window(state, host, nullptr);
  EXPECT_TRUE(window.Profile->text().contains("4200 h a year at full power"));
  // 70 W over 8 x 30 m at 4 lx for 4200 h: D_E = 1225 Wh/m².
  EXPECT_TRUE(window.Report->toPlainText().contains("    7.5    8.0    30.0   4.00   240.0   70.0   33.33"));
  EXPECT_TRUE(window.Report->toPlainText().contains("1225.0"));
  // The profile changed through its dialog: the figures follow; a cancelled dialog changes nothing.
  testing::WhenShown<FrmOperatingProfile>([](FrmOperatingProfile& dialog) {
    dialog.Hours->setText("2100");
    dialog.OkButton->click();
  });
  window.ChangeProfile();
  EXPECT_EQ(state.Profile.FullPowerHours, 2100.0f);
  EXPECT_TRUE(window.Report->toPlainText().contains("612.5"));
  EXPECT_TRUE(window.Profile->text().contains("2100 h a year"));
  testing::WhenShown<FrmOperatingProfile>([](FrmOperatingProfile& dialog) {
    dialog.Hours->setText("1000");
    dialog.CancelButton->click();
  });
  window.ChangeProfile();
  EXPECT_EQ(state.Profile.FullPowerHours, 2100.0f);
  EXPECT_TRUE(window.Report->toPlainText().contains("612.5"));
}

}  // namespace
}  // namespace wayglow
