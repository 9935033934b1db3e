#include "ui/frm_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>

#include <filesystem>
#include <functional>

#include "app/app_state.h"
#include "modal_driver.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_pictures.h"
#include "ui/picture_view.h"
#include "ui/qt_app.h"
#include "ui/save_dialog_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;
using testing::WhenShown;

class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureQApplication(); }

  // A report of `count` body lines after a bold title and an italic note.
  std::string Report(int count, const std::string& extra = "") {
    std::string text = "@B  Title\r\n@i@Bnote\r\n";
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text + extra;
  }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

TEST_F(ViewerWindow, ListsTheReportAndEstimatesItsPages) {
  state.ViewerReportPath = dir.Write("r.tmp", Report(142, "\f\r\nlast\r\n"));
  FrmViewer viewer(state, host, nullptr);
  EXPECT_EQ(viewer.windowTitle(), "ORVANE - Wayglow - AS/NZS 1158.3.1:2005");
  ASSERT_EQ(viewer.List1->count(), 146);
  EXPECT_EQ(viewer.List1->item(0)->text(), "  Title");
  EXPECT_EQ(viewer.List1->item(1)->text(), "@Bnote");
  EXPECT_EQ(viewer.List1->item(144)->text(), "\f");
  // 73 lines fill the first estimated page, the form feed starts the third.
  EXPECT_EQ(viewer.Label1->text().toStdString(), "[ 3 page/s approximately, if printed ]");
  EXPECT_TRUE(viewer.Label1->font().bold());
  EXPECT_TRUE(viewer.List1->font().fixedPitch());
  EXPECT_EQ(viewer.List1->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_TRUE(viewer.Command1->isEnabled());
  EXPECT_TRUE(viewer.Command3->isEnabled());
  EXPECT_TRUE(viewer.Command2->isDefault());
}

TEST_F(ViewerWindow, MissingReportShowsThePlaceholderAndOnlyClose) {
  state.ViewerReportPath = dir / "gone.tmp";
  FrmViewer viewer(state, host, nullptr);
  ASSERT_EQ(viewer.List1->count(), 11);
  EXPECT_EQ(viewer.List1->item(0)->text(), " ");
  EXPECT_EQ(viewer.List1->item(10)->text(), "                      NO DETAILS AVAILABLE FOR DISPLAY !!!");
  EXPECT_EQ(viewer.Label1->text().toStdString(), "");
  EXPECT_FALSE(viewer.Command1->isEnabled());
  EXPECT_FALSE(viewer.Command3->isEnabled());
  EXPECT_TRUE(viewer.Command2->isEnabled());
}

TEST_F(ViewerWindow, PrintsPagesIntoAPdfFile) {
  state.ViewerReportPath = dir.Write("r.tmp", Report(10, "\f\r\nlast\r\n"));
  state.Output.FontName = "Courier New";
  state.Output.Margin = 4;
  FrmViewer viewer(state, host, nullptr);
  QPrinter printer(QPrinter::HighResolution);
  viewer.PrintToFile(printer, QString::fromStdString(dir / "report.PDF "));
  // No default-printer warning for a file; the file written is named.
  EXPECT_EQ(host.Texts(),
            std::vector<std::string>{"The printed output has been written to the file " + dir / "report.PDF" + "."});
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(dir / "report.PDF")), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), 2);
  const QString firstPage = pdf.getAllText(0).text();
  EXPECT_TRUE(firstPage.contains("Page 1")) << firstPage.toStdString();
  EXPECT_TRUE(firstPage.contains("Title")) << firstPage.toStdString();
  // The bold marker is gone; after an italic marker it stays as text.
  EXPECT_FALSE(firstPage.contains(QRegularExpression("@B\\s*Title"))) << firstPage.toStdString();
  EXPECT_TRUE(firstPage.contains("@Bnote")) << firstPage.toStdString();
  EXPECT_TRUE(pdf.getAllText(1).text().contains("Page 2"));
}

TEST_F(ViewerWindow, LongPagesCarryOnToAnotherSheet) {
  state.ViewerReportPath = dir.Write("r.tmp", Report(200));
  state.Output.FontSize = 20;
  FrmViewer viewer(state, host, nullptr);
  QPrinter printer(QPrinter::HighResolution);
  viewer.PrintToFile(printer, QString::fromStdString(dir / "long.pdf"));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(dir / "long.pdf")), QPdfDocument::Error::None);
  EXPECT_GT(pdf.pageCount(), 3);
  EXPECT_FALSE(pdf.getAllText(1).text().contains("Page"));  // a carried-on sheet has no heading
}

TEST_F(ViewerWindow, PrintsTheOutputTextIntoAnOtherFile) {
  state.ViewerReportPath = dir.Write("r.tmp", "@Ba\r\n\f\r\nb\r\n");
  state.Output.Margin = 2;
  FrmViewer viewer(state, host, nullptr);
  QPrinter printer;
  printer.setCopyCount(2);
  // The suggested name's trailing blank does not reach the file name.
  viewer.PrintToFile(printer, QString::fromStdString(dir / "printed "));
  const std::string h = std::string(72, ' ');
  const std::string copy = h + "Page 1 \r\n  @Ba\r\n\f\r\n" + h + "Page 2 \r\n  \r\n  b\r\n\f\r\n";
  EXPECT_EQ(ReadBytes(dir / "printed.txt"), copy + copy);
  EXPECT_EQ(host.Texts(),
            std::vector<std::string>{"The printed output has been written to the file " + dir / "printed.txt" + "."});
}

// Save As with the PDF filter writes the printed pages as a PDF (".pdf"
// added to a bare name); an existing PDF is replaced only after a Yes; a
// file that cannot be written is told with its reason and leaves nothing.
TEST_F(ViewerWindow, SaveAsPdfWritesThePrintedPages) {
  state.ViewerReportPath = dir.Write("r.tmp", "@BTitle 12.5\r\nbody\r\n\f\r\nlast\r\n");
  FrmViewer viewer(state, host, nullptr);
  viewer.SaveAs(QString::fromStdString(dir / "saved"), true);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(dir / "saved.pdf")), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), 2);
  const QString first = pdf.getAllText(0).text();
  EXPECT_TRUE(first.contains("Title 12.5")) << first.toStdString();
  EXPECT_FALSE(first.contains("@B"));
  pdf.close();

  const std::string before = ReadBytes(dir / "saved.pdf");
  host.Answers.push_back(MsgResult::No);
  viewer.SaveAs(QString::fromStdString(dir / "saved.pdf"));
  EXPECT_EQ(ReadBytes(dir / "saved.pdf"), before);
  EXPECT_EQ(host.Messages.back().Buttons, MsgButtons::YesNo);

  viewer.PrintPdf(QPrinter(), QString::fromStdString(dir / "gone/p.pdf"));
  EXPECT_EQ(host.Texts().back(), "Unable to write the file " + dir / "gone/p.pdf" + ": No such file or directory.");
  EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST_F(ViewerWindow, SaveAsAnswerNoAppends) {
  state.ViewerReportPath = dir.Write("r.tmp", "@Ba\r\n");
  const std::string target = dir.Write("saved.txt", "old\r\n");
  FrmViewer viewer(state, host, nullptr);
  host.Answers.push_back(MsgResult::No);
  viewer.SaveAs(QString::fromStdString(target));
  EXPECT_EQ(ReadBytes(target), "old\r\n@Ba\r\n");
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Buttons, MsgButtons::YesNoCancel);
}

// The save dialogs of reports and pictures start in the folder the user last
// saved in, at first in the documents folder (else home), never in the
// program's or the working folder.
TEST_F(ViewerWindow, SaveDialogsStartInTheLastUsedFolder) {
  TempFolder app, work, reports;
  state.AppFolder = app.path();
  state.WorkFolder = work.path();
  state.Files.SaveFolderFile = app / "Quillon-SaveFolder.txt";
  state.ViewerReportPath = dir.Write("r.tmp", "a\r\n");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
  const auto folderOf = [](const QFileDialog& chooser) { return chooser.directory().absolutePath(); };

  FrmViewer viewer(state, host, nullptr);
  WhenShown<QFileDialog>([&](QFileDialog& chooser) {
    EXPECT_EQ(folderOf(chooser), QDir(first).absolutePath());
    EXPECT_EQ(chooser.selectedFiles().value(0), QDir(first).filePath("Quillon.txt"));
    chooser.selectFile(QString::fromStdString(reports / "saved.txt"));
    static_cast<QDialog&>(chooser).accept();
  });
  viewer.Command3->click();
  EXPECT_EQ(ReadBytes(reports / "saved.txt"), "a\r\n");

  // Every later save dialog, of a report or a picture, starts there.
  const QString saved = QDir(QString::fromStdString(reports.path())).absolutePath();
  PictureView picture;
  for (const auto& open : std::vector<std::function<void()>>{
           [&] { viewer.Command3->click(); },
           [&] { SavePictureView(nullptr, state, host, picture, "plan"); },
       }) {
    WhenShown<QFileDialog>([&](QFileDialog& chooser) {
      EXPECT_EQ(folderOf(chooser), saved);
      chooser.reject();
    });
    open();
  }
  // The cancelled dialogs changed nothing; a folder gone is not offered.
  EXPECT_EQ(SaveDialogFolder(state), saved + "/");
  std::filesystem::remove_all(reports.path());
  EXPECT_EQ(SaveDialogFolder(state), QDir(first).absolutePath() + "/");
}

// While the print or save dialog is open all three buttons are disabled;
// cancelling it enables them again with Close the default button.
TEST_F(ViewerWindow, ButtonsAreDisabledWhileADialogRuns) {
  state.ViewerReportPath = dir.Write("r.tmp", "a\r\n");
  FrmViewer viewer(state, host, nullptr);
  viewer.show();
  for (QPushButton* command : {viewer.Command1, viewer.Command3}) {
    std::vector<bool> enabledDuring;
    bool sawDialog = false;
    QTimer::singleShot(50, [&] {
      for (QPushButton* b : {viewer.Command1, viewer.Command2, viewer.Command3}) enabledDuring.push_back(b->isEnabled());
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && dialog != &viewer) {
        sawDialog = true;
        dialog->reject();
      }
    });
    command->click();
    EXPECT_TRUE(sawDialog) << command->text().toStdString();
    EXPECT_EQ(enabledDuring, (std::vector<bool>{false, false, false})) << command->text().toStdString();
    EXPECT_TRUE(viewer.Command1->isEnabled());
    EXPECT_TRUE(viewer.Command3->isEnabled());
    EXPECT_TRUE(viewer.Command2->isDefault());
  }
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
}  // namespace wayglow
