/*
 * Exercises the conversion dialog and the two ways into it: the file chooser's Browse and Next
 * buttons and the menu command. Every test begins from a small IES file written by the fixture.
 * WhenShown queues an action for the next dialog of a given type, so each test sets up the clicks,
 * nested in the order the dialogs appear, before the call that opens them. RecordingHost records
 * messages and help topics, and it answers message boxes from its queue of Answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_state.h"
#include "base/file_util.h"
#include "exchange/source_files.h"
#include "modal_driver.h"
#include "reports/help_documents.h"
#include "support/app_folder.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_convert.h"
#include "ui/frm_get_file.h"
#include "ui/frm_lum_desc.h"
#include "ui/picture_view.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::ModalWatchdog;
using testing::RecordingHost;
using testing::TempFolder;
using testing::WhenShown;

// Throws its light to C 0: street side proposed at C 0.
const std::string kRoad =
    "IESNA:LM-63-2002\n[TEST] 1\n[LUMINAIRE] ROAD LIGHT\nTILT=NONE\n1 1000 1 3 4 1 2 0 0 0\n1 1 50\n"
    "0 45 90\n0 90 180 270\n300 900 500\n300 200 100\n300 100 50\n300 150 60\n";

class ConvertDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A QApplication must exist before any widget is built.
    testing::EnsureQApplication();
    // Points the state at the app folder before the IES file is written to the separate files
    // folder.
    testing::UseAppFolder(state, app);
    ies = files.Write("road.ies", kRoad);
  }

  // The application's files and the photometric files are kept in two separate folders.
  TempFolder app, files;
  AppState state;
  RecordingHost host;
  std::string ies;
  ModalWatchdog watchdog;
};

TEST_F(ConvertDialog, ShowsTheFactsTurnsAndWrites) {
  FrmConvert d(state, host, ies, nullptr);
  ASSERT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Facts->toPlainText().contains("Format: IES LM-63-2002\nLuminaire: ROAD LIGHT\n"));
  EXPECT_TRUE(d.Facts->toPlainText().contains("Street side used: file azimuth 0 is the I-table's front"));
  EXPECT_EQ(d.Turns[0]->text(), "As proposed: front at file azimuth 0");
  EXPECT_EQ(d.Turns[1]->text(), "Turned 90\u00B0: front at file azimuth 90");
  EXPECT_TRUE(d.Turns[0]->isChecked());
  // The proposed target is the source path with the .cie extension.
  EXPECT_EQ(d.Target->text().toStdString(), files / "road.cie");
  EXPECT_TRUE(d.Preview->HasPicture());
  EXPECT_EQ(d.Preview->Error(), "");

  // A quarter turn keeps the designer's place in the facts.
  d.Facts->setFixedHeight(d.Facts->fontMetrics().lineSpacing() * 3);
  // Shown and processed so that the facts box lays out and its scroll bar has a range.
  d.show();
  QApplication::processEvents();
  // Needs at least four lines of scroll so that the kept position can be seen.
  ASSERT_GE(d.Facts->verticalScrollBar()->maximum(), 4);
  d.Facts->verticalScrollBar()->setValue(4);
  // The third turn makes file azimuth 180 the front, and the facts text is rebuilt without moving
  // the scroll position.
  d.Turns[2]->click();
  EXPECT_EQ(d.Facts->verticalScrollBar()->value(), 4);
  EXPECT_TRUE(d.Facts->toPlainText().contains("Street side used: file azimuth 180 is the I-table's front"));
  d.ConvertButton->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The written I-table begins with its header line, which ends in the luminaire name and CRLF.
  EXPECT_EQ(testing::ReadBytes(files / "road.cie").substr(0, 27), "   0   0   0   ROAD LIGHT\r\n");
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(ConvertDialog, ARefusedFileIsNotShown) {
  const std::string bad = files.Write("bad.ldt", "ACME\r\n1\r\n9\r\n");
  // A symmetry indicator outside 0 to 4 stops the conversion before the dialog opens, with one
  // message naming the file, line and field.
  EXPECT_FALSE(RunConversion(state, host, bad, nullptr));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].Text.find("bad.ldt, line 3, symmetry indicator: 9 is not a whole number from 0 to 4"),
            std::string::npos);
}

// Browse: a photometric file chosen is converted, the I-table written becomes the choice.
TEST_F(ConvertDialog, BrowseConvertsAPhotometricFile) {
  FrmGetFile d(state, host, nullptr);
  // The conversion's WhenShown is queued inside the chooser's callback, so it waits for the dialog
  // that accepting the chooser opens.
  WhenShown<QFileDialog>([&](QFileDialog& chooser) {
    WhenShown<FrmConvert>([](FrmConvert& convert) { convert.ConvertButton->click(); });
    chooser.selectFile(QString::fromStdString(ies));
    static_cast<QDialog&>(chooser).accept();
  });
  d.Command1->click();
  EXPECT_EQ(d.Combo1->currentText().toStdString(), " " + files / "road.cie");
  EXPECT_TRUE(FileExists(files / "road.cie"));
}

// Next on a typed photometric file: the conversion, then the luminaire
// description of the I-table written; a cancelled conversion stays here.
TEST_F(ConvertDialog, NextConvertsBeforeTheLuminaireDescription) {
  FrmGetFile d(state, host, nullptr);
  d.Combo1->setEditText(QString::fromStdString(ies));
  // Cancelling the conversion leaves the chooser enabled and writes nothing.
  WhenShown<FrmConvert>([](FrmConvert& convert) { convert.CancelButton->click(); });
  d.Command2->click();
  EXPECT_TRUE(d.Combo1->isEnabled());
  EXPECT_FALSE(FileExists(files / "road.cie"));

  WhenShown<FrmConvert>([&](FrmConvert& convert) {
    // Back on the luminaire description returns to the chooser, so Command2's click returns to the
    // test.
    WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) { lum.Command1->click(); });  // Back
    convert.ConvertButton->click();
  });
  d.Command2->click();
  // The I-table written becomes the state's path.
  EXPECT_EQ(state.ItablePath, files / "road.cie");
  EXPECT_EQ(d.Combo1->currentText().toStdString(), files / "road.cie");
}

// The menu command: the message repeats the flux and offers to open the
// I-table written; No opens nothing, Yes hands the I-table back to open.
TEST_F(ConvertDialog, MenuCommandConvertsAndOffersToOpen) {
  state.ItablePath = files / "other.cie";
  const auto convertChosen = [&] {
    WhenShown<QFileDialog>([&](QFileDialog& chooser) {
      // The chooser offers IES and LDT files, with all files as the fallback.
      EXPECT_EQ(chooser.nameFilters(), QStringList({"Photometric files (*.ies *.ldt)", "All Files (*.*)"}));
      WhenShown<FrmConvert>([](FrmConvert& convert) { convert.ConvertButton->click(); });
      chooser.selectFile(QString::fromStdString(ies));
      static_cast<QDialog&>(chooser).accept();
    });
    return ConvertPhotometricFile(state, host, nullptr);
  };
  // No to the offer to open: nothing is returned and the state's path stays as it was.
  host.Answers = {MsgResult::No};
  EXPECT_EQ(convertChosen(), std::nullopt);
  // The message uses CR pairs as paragraph breaks and repeats the 1000 lm of the IES file.
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"The I-table was written:\r\r" + files / "road.cie" +
                                                   "\r\rEnter 1000 lm as the initial lamp flux of this luminaire."
                                                   "\r\rOpen the I-table now?"});
  EXPECT_EQ(host.Messages[0].Buttons, MsgButtons::YesNo);
  EXPECT_EQ(state.ItablePath, files / "other.cie");
  // Yes returns the path of the written I-table.
  host.Answers = {MsgResult::Yes};
  EXPECT_EQ(convertChosen(), files / "road.cie");
}

// Next on an absolute LED file: the luminaire description opens with the
// flux, the lamp text and the light source the file gives.
TEST_F(ConvertDialog, LuminaireDescriptionStartsFromTheConvertedFile) {
  const std::string ldt = files.Write(
      "post.ldt", testing::LdtFile(1, 90, {0, 45, 90, 135, 180},
                                   [](double, double g) { return g > 90 ? 0.0 : 900 - 5 * g; }, -1, 4200));
  FrmGetFile d(state, host, nullptr);
  d.Combo1->setEditText(QString::fromStdString(ldt));
  std::string flux, lamp;
  bool led = false;
  WhenShown<FrmConvert>([&](FrmConvert& convert) {
    WhenShown<FrmLumDesc>([&](FrmLumDesc& lum) {
      flux = lum.Text2->text().toStdString();
      lamp = lum.Text12->text().toStdString();
      // Option1[7] is the light-source choice the test expects the file to select.
      led = lum.Option1[7]->isChecked();
      lum.Command1->click();  // Back
    });
    convert.ConvertButton->click();
  });
  d.Command2->click();
  EXPECT_EQ(flux, " 4200");
  EXPECT_EQ(lamp, " LED 4000K");
  EXPECT_TRUE(led);
}


// F1 opens the conversion's help topic; the window keeps its size for the
// next conversion.
TEST_F(ConvertDialog, HelpKeyAndRememberedSize) {
  state.HelpFilePath = app / "Quillon.hlp";
  {
    FrmConvert d(state, host, ies, nullptr);
    ASSERT_TRUE(d.IsOpen());
    d.show();
    // Gives the dialog a size above its minimum, so that the next dialog shows whether the size
    // was kept.
    d.resize(d.minimumSizeHint().width() + 90, d.minimumSizeHint().height() + 70);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 sent to the dialog must ask the host for the conversion's help topic.
    QApplication::sendEvent(&d, &press);
    // The dialog is closed and then destroyed at the end of the block, before the second one
    // opens.
    d.reject();
  }
  EXPECT_EQ(host.HelpTopics, (std::vector<int>{kHelpConvertTopic}));
  FrmConvert again(state, host, ies, nullptr);
  again.show();
  // The new dialog opens at the size the last one was given.
  EXPECT_EQ(again.size(), QSize(again.minimumSizeHint().width() + 90, again.minimumSizeHint().height() + 70));
}

}  // namespace
}  // namespace wayglow
