// The desktop program's own windows from "&Open I-Table..." to a spacing
// table in the viewer, with the real host: every box and dialog is answered
// as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_state.h"
#include "app/startup.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "base/validation.h"
#include "support/temp_folder.h"
#include "ui/frm_get_file.h"
#include "ui/frm_local_road.h"
#include "ui/frm_lum_desc.h"
#include "ui/frm_viewer.h"
#include "ui/main_window.h"
#include "ui/modal_driver.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WhenShown;

// Clearing first matters because insert only adds text at the cursor, so the box ends up holding
// exactly the given text.
void Type(QLineEdit* box, const QString& text) {
  box->clear();
  box->insert(text);
}

// Runs the real QtHost, so real message boxes appear and must be answered by handlers.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A main window that closes, as it does when the program ends in the second test, must not
    // quit the application shared by later tests.
    testing::EnsureQApplication().setQuitOnLastWindowClosed(false);
    InitialiseState(state, app.path(), app.path());
    // A fixed company name and run date, so what a run writes does not depend on the clock.
    state.CompanyName = "Test Lighting";
    state.FixedRunDate = RunDateTime{2027, 1, 1, 9, 5, 3};
  }

  // "&Open I-Table..." with `itable` typed into the selection and the
  // luminaire described as a 150 W HPS post top.
  void OpenItable(MainWindow& window, const std::string& itable) {
    // The luminaire handler is registered inside the file dialog's handler because that dialog
    // opens only when Next is clicked there.
    WhenShown<FrmGetFile>([itable](FrmGetFile& d) {
      d.Combo1->setEditText(QString::fromStdString(itable));
      WhenShown<FrmLumDesc>([](FrmLumDesc& lum) {
        Type(lum.Text11, "Square post top");
        Type(lum.Text12, "150W HPS");
        Type(lum.Text13, "PT-150");
        Type(lum.Text2, "14500");
        Type(lum.Text3, ".7");
        Type(lum.Text4, "0");
        // Option12 carries the 0.8 limit (see the dialog tests), so the .7 factor passes.
        lum.Option12->click();
        lum.Option1[kHPS]->click();
        lum.Command2->click();
      });
      d.Command2->click();
    });
    // Returns only after the whole modal chain has been answered and closed.
    window.ActionOf(Command::MnuOpen)->trigger();
  }

  // app holds the program's files; tables holds the I-tables a user would choose.
  TempFolder app, tables;
  AppState state;
  QtHost host;
  testing::ModalWatchdog watchdog{60000};
};

TEST_F(EndToEnd, OpenItableThenLocalRoadsShowsTheSpacingTable) {
  // The fixture is copied under a new name, so the form's summary shows this path.
  const std::string itable = tables.Write(
      "Square-Post-Top.cie", ReadBytes(std::string(WAYGLOW_FIXTURES) + "/photometry/07-posttop-hps150-type5-square.cie"));
  MainWindow window(state, host);
  window.show();
  // No Local Roads command is offered before an I-table has been accepted.
  ASSERT_FALSE(window.ActionOf(Command::MnuLocal)->isEnabled());

  OpenItable(window, itable);
  ASSERT_TRUE(window.ActionOf(Command::MnuLocal)->isEnabled());
  EXPECT_EQ(state.ItablePath, itable);
  EXPECT_EQ(state.Luminaire.Description, "Square post top");

  QString summary, listed;
  bool stayedOpen = false;
  WhenShown<FrmLocalRoad>([&](FrmLocalRoad& d) {
    // The tooltip carries the full I-table path; the labels carry the description, lamp type and
    // category.
    summary = d.Label36->toolTip() + "|" + d.Label32->text() + "|" + d.Label25->text() + "|" + d.Label5->text();
    Type(d.Text1, "Harbour Esplanade");
    const int p3 = d.Combo2->findText("P3");
    d.Combo2->setCurrentIndex(p3);
    // setCurrentIndex does not emit activated, which is a user-only signal, so it is emitted by
    // hand for the form to react.
    emit d.Combo2->activated(p3);
    Type(d.Text10, "10");
    Type(d.Text11, "14");
    // Registered before Calculate, since the viewer opens from inside it; Command2 closes the
    // viewer.
    WhenShown<FrmViewer>([&](FrmViewer& viewer) {
      for (int i = 0; i < viewer.List1->count(); ++i) listed += viewer.List1->item(i)->text() + "\n";
      viewer.Command2->click();
    });
    d.Command1->click();
    // Read after Calculate returns, when the viewer has already closed: the form stays open for
    // another run.
    stayedOpen = d.isVisible() && d.Command1->isEnabled();
    d.Command2->click();
  });
  window.ActionOf(Command::MnuLocal)->trigger();

  EXPECT_EQ(summary, QString::fromStdString(itable) + "|Square post top|HPS|LOCAL AREA ROADS");
  EXPECT_TRUE(stayedOpen);
  // The report's labels are right-aligned by leading spaces.
  EXPECT_TRUE(listed.contains("                Job Name: Harbour Esplanade\n"));
  EXPECT_TRUE(listed.contains("   Luminaire Description: Square post top\n"));
  EXPECT_TRUE(listed.contains("       Lighting Category: P3"));
  EXPECT_TRUE(listed.contains("Road Reserve Widths"));
  // 31 is the topic the viewer uses for a spacing table, as the other tests set it.
  EXPECT_EQ(state.ReportHelpTopic, 31);
  EXPECT_TRUE(window.TopMenusEnabled());
  EXPECT_TRUE(window.ActionOf(Command::MnuLast)->isEnabled());

  // What the run leaves for the next: the I-table, the set-up and the job.
  EXPECT_NE(ReadSettingsRecord(state.Files.UserSettingsFile, 1).find(itable), std::string::npos);
  EXPECT_FALSE(ReadSettingsRecord(state.Files.UserSettingsFile, 2).empty());
  // The job name file holds the name with a CRLF ending.
  EXPECT_EQ(ReadBytes(state.Files.JobNameFile), "Harbour Esplanade\r\n");
  EXPECT_NE(ReadBytes(state.Files.LastSpacingTableFile).find("Harbour Esplanade"), std::string::npos);
}

TEST_F(EndToEnd, AnIntensityTheLocalRoadsCannotTakeEndsTheProgram) {
  std::string text = ReadBytes(std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName);
  const std::string itable = tables.Write("edited.cie", text);
  MainWindow window(state, host);
  window.show();
  OpenItable(window, itable);
  ASSERT_TRUE(window.ActionOf(Command::MnuLocal)->isEnabled());
  // The I-table is edited after it was accepted: out of the fixed layout its
  // values are read as they stand, five digits too.
  text.replace(4, 4, " 1.0");
  // find('\n') + 1 is the start of the second line; its first eight characters are overwritten.
  text.replace(text.find('\n') + 1, 8, "10000  5");
  // The edit reaches the file only after it was accepted, so Local Roads is already enabled when
  // it meets the values.
  tables.Write("edited.cie", text);
  const std::string working = state.Files.WorkingItableFile;
  // Present before the run, so its absence afterwards shows the shut-down removed it.
  ASSERT_TRUE(FileExists(working));

  std::string message;
  WhenShown<FrmLocalRoad>([&](FrmLocalRoad& d) {
    // Registered before Calculate, since the box appears while it runs.
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      message = box.text().toStdString();
      box.button(QMessageBox::Ok)->click();
    });
    Type(d.Text1, "Depot");
    d.Command1->click();
  });
  window.ActionOf(Command::MnuLocal)->trigger();
  QApplication::processEvents();  // the close waits for the command to end

  // The message is validation text 32 for the current state.
  EXPECT_EQ(message, ValidationText(Validation(state), 32));
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(FileExists(working));  // the shut-down cleared the working files
}

}  // namespace
}  // namespace wayglow
