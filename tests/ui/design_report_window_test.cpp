#include "ui/frm_design_report.h"
#include "ui/save_dialog_folder.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <cstdlib>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPushButton>

#include "app/app_state.h"
#include "base/file_util.h"
#include "pictures/picture_fixtures.h"
#include "reports/help_documents.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_viewer.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

class DesignReportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    SpacingRunSummary s;
    s.Heading = {dir / "post-top.cie", {}, 3.2f, Criteria{1.75f, 0.3f, 10.0f, 0.0f}, false};
    s.Itable = testing::ForwardThrowTable();
    s.Heights = {5.0f, 6.0f};
    s.Widths = {8.0f, 10.0f, 12.0f};
    s.Spacing = {{30.0f, 0.0f, 13.0f}, {0.0f, 0.0f, 0.0f}};
    state.LastSpacingSummaries = {s};
    CompliantGrid grid{SpacingMode::LocalRoads, s.Heading.ItablePath, 5.0f, 8.0f, 30.0f, {}, std::nullopt, {}};
    grid.Horizontal.Resize(2, 2);
    grid.Horizontal.Values = {2.0f, 3.0f, 0.5f, 4.0f};
    state.LastSpacingGrids = {grid};
    state.WorkFolder = dir.path();
    state.ReportHelpTopic = 31;
    state.ViewerReportPath = dir.Write("r.tmp", "table\r\n");
  }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// At the default size and at 600 x 400 every control is inside the window
// (WAYGLOW_SCREENSHOTS=DIR saves what it looks like).
TEST_F(DesignReportWindow, FitsAtTheDefaultSizeAndSmall) {
  FrmDesignReport window(state, host, nullptr);
  for (const QSize size : {window.size(), QSize(600, 400)}) {
    window.resize(size);
    window.show();
    QApplication::processEvents();
    for (QWidget* w : std::vector<QWidget*>{window.Designs, window.Grids, window.FileName, window.BrowseButton, window.WriteButton,
                                            window.CancelButton, window.DefaultsButton, window.ClearButton}) {
      EXPECT_TRUE(window.rect().contains(w->geometry())) << w->metaObject()->className();
      EXPECT_GE(w->height(), 10);
    }
    if (const char* shots = std::getenv("WAYGLOW_SCREENSHOTS")) {
      window.grab().save(QStringLiteral("%1/design-report-%2x%3.png").arg(shots).arg(size.width()).arg(size.height()));
    }
  }
}

// The viewer of a spacing table offers the window; it ticks the default heat
// maps, writes the document where it is told and opens its help topic on F1.
TEST_F(DesignReportWindow, PicksHeatMapsAndWritesTheDocument) {
  EXPECT_FALSE(FrmViewer(state, host, nullptr).DesignReportButton->isHidden());
  state.ReportHelpTopic = 61;
  EXPECT_TRUE(FrmViewer(state, host, nullptr).DesignReportButton->isHidden());

  FrmDesignReport window(state, host, nullptr);
  ASSERT_EQ(window.Grids->count(), 6);
  EXPECT_EQ(window.Grids->item(0)->text().toStdString(), "Mounting height 5.0 m, road reserve 8.0 m: spacing 30.0 m");
  EXPECT_EQ(window.Picks(), (std::vector<GridPick>{{5, 8}, {5, 12}, {6, 8}, {6, 12}}));
  window.ClearButton->click();
  EXPECT_TRUE(window.Picks().empty());
  window.DefaultsButton->click();
  EXPECT_EQ(window.Picks().size(), 4u);
  // The last folder saved in (or the documents folder), never the program's.
  EXPECT_EQ(window.FileName->text(), SaveDialogSuggestion(state, "Design-Report.pdf"));

  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&window, &f1);
  EXPECT_EQ(host.HelpTopics, std::vector<int>{kHelpDesignReportTopic});

  // Chosen designs are checked before anything is written, and kept with the table's set-up.
  state.LocalTable = TableSetup{};
  window.FileName->setText(QString::fromStdString(dir / "job"));
  window.Designs->setText(QStringLiteral("5:8"));
  EXPECT_FALSE(window.WriteDocument());
  EXPECT_NE(host.Texts().back().find("Chosen designs: \"5:8\" is no design"), std::string::npos) << host.Texts().back();
  EXPECT_FALSE(FileExists(dir / "job.pdf"));
  window.Designs->setText(QStringLiteral("5:8:28"));
  ASSERT_TRUE(window.WriteDocument());
  EXPECT_EQ(state.LocalTable->Designs, (std::vector<ChosenDesign>{{5.0f, 8.0f, 28.0f}}));
  EXPECT_EQ(FrmDesignReport(state, host, nullptr).Designs->text(), QStringLiteral("5:8:28"));
  EXPECT_EQ(host.Texts().back(), "The design report has been written to the file " + dir / "job.pdf" + ".");
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(dir / "job.pdf")), QPdfDocument::Error::None);
  EXPECT_GE(pdf.pageCount(), 2);
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Design Report"));
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Mounting height 5.0 m, road reserve 8.0 m"));

  // An existing file is kept unless the answer is Yes; a missing folder is told.
  host.Answers.push_back(MsgResult::No);
  EXPECT_FALSE(window.WriteDocument());
  window.FileName->setText(QString::fromStdString(dir / "gone/job.pdf"));
  EXPECT_FALSE(window.WriteDocument());
  EXPECT_EQ(host.Messages.back().Icon, MsgIcon::Error);
  EXPECT_EQ(host.Texts().back(),
            "Cannot write the design report to '" + dir / "gone/job.pdf" + "': No such file or directory.");
}

// The viewer of a batch's results offers the document too (not the
// explorer, which works over one I-table): a section for each file of the
// run in its order, a file that could not be converted with its reason.
TEST_F(DesignReportWindow, FromTheResultsOfABatch) {
  BatchFileResult broken;
  broken.File = "broken.ies";
  broken.Format = "IES LM-63-2002";
  broken.Problem = "broken.ies, line 3: number of lamps: 'x' is not a number";
  BatchFileResult converted;
  converted.File = "post-top.cie";
  state.LastBatchResults = {broken, converted};
  state.ReportHelpTopic = kMultiResultsHelpTopic;
  FrmViewer viewer(state, host, nullptr);
  EXPECT_FALSE(viewer.DesignReportButton->isHidden());
  EXPECT_TRUE(viewer.ExplorerButton->isHidden());

  FrmDesignReport window(state, host, nullptr);
  window.FileName->setText(QString::fromStdString(dir / "batch.pdf"));
  ASSERT_TRUE(window.WriteDocument()) << host.Texts().back();
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(dir / "batch.pdf")), QPdfDocument::Error::None);
  QString text;
  for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + QStringLiteral("\f");
  const qsizetype notCalculated = text.indexOf(QStringLiteral("Not calculated: broken.ies"));
  ASSERT_GE(notCalculated, 0) << text.toStdString();
  EXPECT_LT(notCalculated, text.indexOf(QStringLiteral("Local road spacing table: post-top.cie")));
  EXPECT_TRUE(text.contains(QStringLiteral("'x' is not a number")));

  // Without a batch's results in the viewer, its files are not the document's.
  state.ReportHelpTopic = 31;
  EXPECT_TRUE(ViewedBatchFiles(state).empty());
}

}  // namespace
}  // namespace wayglow
