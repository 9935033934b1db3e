#include "ui/frm_batch_results.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "app/app_state.h"
#include "base/file_util.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_operating_profile.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

BatchFileResult File(const std::string& name, float power, float spacing) {
  BatchFileResult f;
  f.File = name;
  f.Format = "I-table";
  f.SystemPower = power;
  f.Found.Heights = {7.5f};
  f.Found.Widths = {16};
  f.Found.Spacing = {{spacing}};
  f.Found.Eav = {{spacing > 0 ? 4.0f : 0.0f}};
  f.Report = "Report of " + name + "\r\n";
  return f;
}

// Reads the report the viewer was asked to show.
struct ViewingHost : testing::RecordingHost {
  std::vector<std::string> Shown;
  void ShowReportViewer(AppState& s) override { Shown.push_back(*ReadWholeFile(s.ViewerReportPath)); }
};

void Click(QWidget* on, QPoint at, QEvent::Type type) {
  QMouseEvent event(type, at, on->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(on, &event);
}

std::string FileOfRow(const FrmBatchResults& window, int row) {
  return window.Model->index(row, 1).data().toString().toStdString();
}

// The rows come ranked; a click on a heading sorts by that column (numbers by
// value, empty cells last); a double click or Enter on a row shows that
// file's report, whichever order the rows are in.
TEST(BatchResultsWindow, SortsAndOpensTheReportOfTheRowChosen) {
  testing::EnsureQApplication();
  TempFolder dir;
  AppState state;
  state.Files.ReportWorkFile = dir / "report.tmp";
  // kWh/km a year at 4200 h: a 50 W at 25 m 8400, b 20 W at 40 m 2100; c no power; d none compliant.
  state.LastBatchResults = {File("a.cie", 50, 25), File("b.cie", 20, 40), File("c.cie", 0, 50), File("d.cie", 10, 0)};
  state.LastBatchSetup = {"P4", "Single sided", 0};
  ViewingHost host;
  FrmBatchResults window(state, host, nullptr);
  window.resize(900, 400);
  window.show();
  QApplication::processEvents();
  const auto files = [&] {
    std::vector<std::string> names;
    for (int r = 0; r < window.Model->rowCount(); ++r) names.push_back(FileOfRow(window, r));
    return names;
  };
  EXPECT_EQ(files(), (std::vector<std::string>{"b.cie", "a.cie", "c.cie", "d.cie"}));

  // The spacing's heading, clicked: the largest first is the second click; d's empty cell stays last.
  int spacing = 0;
  while (window.Model->headerData(spacing, Qt::Horizontal, Qt::DisplayRole).toString() != "Maximum spacing (m)") {
    ASSERT_LT(++spacing, window.Model->columnCount());
  }
  window.Table->scrollTo(window.Model->index(0, spacing));
  QHeaderView* header = window.Table->horizontalHeader();
  const QPoint heading(header->sectionViewportPosition(spacing) + 4, header->height() / 2);
  for (const auto& expected : {std::vector<std::string>{"a.cie", "b.cie", "c.cie", "d.cie"},
                               std::vector<std::string>{"c.cie", "b.cie", "a.cie", "d.cie"}}) {
    Click(header->viewport(), heading, QEvent::MouseButtonPress);
    Click(header->viewport(), heading, QEvent::MouseButtonRelease);
    EXPECT_EQ(files(), expected);
  }

  // A double click on the second row (b.cie now).
  const QPoint row = window.Table->visualRect(window.Model->index(1, spacing)).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
    Click(window.Table->viewport(), row, type);
  }
  EXPECT_EQ(host.Shown, (std::vector<std::string>{"Report of b.cie\r\n"}));
  // Enter on the row below.
  window.Table->setCurrentIndex(window.Model->index(2, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window.Table, &enter);
  EXPECT_EQ(host.Shown.back(), "Report of a.cie\r\n");
}

// The profile dialog refuses what quillon-cli's --hours and --dim refuse, in
// the same words, and keeps the session's profile; it takes one that can be used.
TEST(OperatingProfileDialog, RefusesABadValueAndStoresAGoodOne) {
  testing::EnsureQApplication();
  AppState state;
  RecordingHost host;
  FrmOperatingProfile dialog(state, host, nullptr);
  EXPECT_EQ(dialog.Hours->text().toStdString(), "4200");
  struct Case {
    const char *hours, *dimmed, *message;
  };
  for (const Case& c : std::vector<Case>{
           {"all night", "", "The hours a year at full power must be a number."},
           {"4000", "half:2000",
            "Dimmed periods are FRACTION:HOURS[,FRACTION:HOURS...] (for example 0.5:2000 or 50%:2000), not 'half:2000'."},
           {"5000", "0.5:4000", "The hours at full power and dimmed add up to 9000, more than the 8760 of a year."}}) {
    host.Messages.clear();
    dialog.Hours->setText(c.hours);
    dialog.Dimmed->setText(c.dimmed);
    dialog.accept();
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(state.Profile.IsDefault());
  }
  dialog.Hours->setText("2000");
  dialog.Dimmed->setText("50%:1500");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state.Profile.FullPowerHours, 2000.0f);
  ASSERT_EQ(state.Profile.Dimmed.size(), 1u);
  EXPECT_EQ(state.Profile.Dimmed[0].Fraction, 0.5f);
  EXPECT_EQ(state.Profile.Dimmed[0].Hours, 1500.0f);
}

}  // namespace
}  // namespace wayglow
