#include "ui/frm_pictures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>

#include "app/app_state.h"
#include "app/startup.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "reports/help_documents.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/frm_viewer.h"
#include "ui/picture_view.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

class PicturesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    InitialiseState(state, dir.path(), dir.path());
    state.ItablePath = std::string(WAYGLOW_FIXTURES) + "/photometry/13-led-roadway-60w.cie";
    ASSERT_EQ(PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile), kPrepareOk);
    ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
    state.Setup.HeightFrom = 7.5f;
    state.Luminaire.UpcastAngle = 5.0f;
  }

  // Moves the mouse over the middle of a view.
  static void Hover(PictureView& view, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
  }

  static void PressF1(QWidget& window) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
  }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// The window opens with both pictures drawn; each choice redraws its picture
// at once; the value under the mouse is shown.
TEST_F(PicturesWindow, OpensDrawnAndFollowsTheChoices) {
  FrmPictures window(state, host, nullptr);
  window.resize(960, 560);
  window.show();
  EXPECT_TRUE(window.Polar->HasPicture());
  EXPECT_TRUE(window.Plan->HasPicture());
  EXPECT_EQ(window.Height->value(), 7.5);
  EXPECT_EQ(window.Upcast->value(), 5.0);
  EXPECT_EQ(window.Choices().Planes, kFrontBackPlanes);

  window.PlanePairs->setCurrentIndex(1);
  EXPECT_EQ(window.Choices().Planes, kAlongRoadPlanes);
  EXPECT_EQ(window.PlaneC1->value(), 90.0);
  window.PlaneC1->setValue(45.0);
  EXPECT_EQ(window.PlanePairs->currentIndex(), 2);
  window.Candela->setChecked(true);
  EXPECT_TRUE(window.Choices().Candela);

  window.Height->setValue(12.0);
  EXPECT_EQ(window.Choices().Height, 12.0f);
  window.Turn->setCurrentIndex(3);
  EXPECT_EQ(window.Plan->Rotation(), 270);

  // The middle of the plan view is the ground below the luminaire.
  Hover(*window.Plan, QPointF(window.Plan->width() / 2.0 - 60, window.Plan->height() / 2.0));
  EXPECT_TRUE(window.Value->text().endsWith(" lx")) << window.Value->text().toStdString();
  Hover(*window.Polar, QPointF(window.Polar->width() / 2.0 + 10, window.Polar->height() / 2.0 + 30));
  EXPECT_TRUE(window.Value->text().startsWith("C = 45")) << window.Value->text().toStdString();
  EXPECT_TRUE(window.Value->text().endsWith(" cd")) << window.Value->text().toStdString();
}

// Saving writes the file or says why not; printing into a PDF file gives a
// PDF with both pictures.
TEST_F(PicturesWindow, SaveAndPrint) {
  FrmPictures window(state, host, nullptr);
  const QString folder = QString::fromStdString(dir.path());
  EXPECT_TRUE(SaveChosenPicture(host, *window.Plan, folder + "plan.svg"));
  EXPECT_TRUE(QFile::exists(folder + "plan.svg"));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_FALSE(SaveChosenPicture(host, *window.Polar, folder + "missing/polar.png"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Title, "Wayglow - Pictures");
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_EQ(host.Messages[0].Text.rfind("Cannot write the picture to '" + dir.path() + "missing/polar.png': ", 0), 0u);
  EXPECT_FALSE(QFile::exists(folder + "missing/polar.png"));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder + "printed.pdf");
  ASSERT_TRUE(PrintPicturesOn(printer, {window.Polar, window.Plan}));
  QFile printed(folder + "printed.pdf");
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

// A height the calculations refuse shows its reason in place of the plan
// view, and the plan cannot be saved.
TEST_F(PicturesWindow, RefusedPlanShowsItsReason) {
  state.ItablePath = std::string(WAYGLOW_FIXTURES) + "/photometry/13-led-roadway-60w.cie";
  FrmPictures window(state, host, nullptr);
  window.Height->setMinimum(0.1);  // the box keeps to the calculations' limits; go past them here
  window.Height->setValue(0.2);
  EXPECT_FALSE(window.Plan->HasPicture());
  EXPECT_EQ(window.Plan->Error().toStdString(), "The mounting height must be from 0.5 to 20 m for a plan view (0.2 m was asked).");
  EXPECT_FALSE(window.SavePlanButton->isEnabled());
  EXPECT_TRUE(window.SavePolarButton->isEnabled());
  EXPECT_EQ(window.Plan->Save(QString::fromStdString(dir.path()) + "p.png").Status, RenderStatus::NothingToDraw);
}

// The report viewer offers the heat maps of a spacing table whose grids the
// desktop holds; the heat map window lists them and draws the one chosen.
TEST_F(PicturesWindow, ViewerPicturesButtonAndGridWindow) {
  state.ViewerReportPath = dir.Write("r.tmp", "report\r\n");
  state.ReportHelpTopic = 31;
  {
    FrmViewer viewer(state, host, nullptr);
    EXPECT_FALSE(viewer.PicturesButton->isVisibleTo(&viewer));
  }
  CompliantGrid grid{SpacingMode::Pathways, state.ItablePath, 4.0f, 3.0f, 9.0f, {}, std::nullopt, {}};
  grid.Horizontal.Resize(2, 5);
  grid.Horizontal.Values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  grid.Vertical = grid.Horizontal;
  grid.Vertical->Values[0] = 20.0f;
  state.LastSpacingGrids = {grid, grid};
  state.LastSpacingGrids[1].Height = 5.0f;
  {
    FrmViewer viewer(state, host, nullptr);
    EXPECT_TRUE(viewer.PicturesButton->isVisibleTo(&viewer));
    state.ReportHelpTopic = 30;  // another report
    FrmViewer listing(state, host, nullptr);
    EXPECT_FALSE(listing.PicturesButton->isVisibleTo(&listing));
  }
  FrmGridPictures window(state, host, nullptr);
  ASSERT_EQ(window.Heights->count(), 2);
  EXPECT_EQ(window.Heights->item(1)->text(), "H 5.0 m, path 3.0 m: spacing 9.0 m");
  EXPECT_TRUE(window.Map->HasPicture());
  EXPECT_TRUE(window.Values->isEnabled());
  window.Values->setCurrentIndex(1);
  window.Heights->setCurrentRow(1);
  EXPECT_TRUE(window.Map->HasPicture());
  EXPECT_TRUE(window.SaveButton->isEnabled());
  const QString path = QString::fromStdString(dir.path()) + "grid.pdf";
  EXPECT_TRUE(SaveChosenPicture(host, *window.Map, path));
  EXPECT_TRUE(QFile::exists(path));
}


// Each window remembers its size, splitter and choices for the next time,
// and F1 opens its own help topic.
TEST_F(PicturesWindow, RemembersItsSizeAndChoicesAndOpensItsHelp) {
  {
    FrmPictures window(state, host, nullptr);
    window.show();
    window.resize(760, 480);
    window.Pictures->setSizes({250, 450});
    window.PlanePairs->setCurrentIndex(1);
    window.Candela->setChecked(true);
    window.Turn->setCurrentIndex(2);
    PressF1(window);
    window.accept();
  }
  ASSERT_EQ(host.HelpTopics, (std::vector<int>{kHelpLuminairePicturesTopic}));
  FrmPictures again(state, host, nullptr);
  again.show();
  EXPECT_EQ(again.size(), QSize(760, 480));
  EXPECT_LT(again.Pictures->sizes()[0], again.Pictures->sizes()[1]);
  EXPECT_EQ(again.Choices().Planes, kAlongRoadPlanes);
  EXPECT_TRUE(again.Candela->isChecked());
  EXPECT_EQ(again.Plan->Rotation(), 180);

  CompliantGrid grid{SpacingMode::Pathways, state.ItablePath, 4.0f, 3.0f, 9.0f, {}, std::nullopt, {}};
  grid.Horizontal.Resize(2, 5);
  grid.Horizontal.Values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  state.LastSpacingGrids = {grid};
  {
    FrmGridPictures window(state, host, nullptr);
    window.show();
    window.resize(640, 420);
    PressF1(window);
    window.reject();
  }
  EXPECT_EQ(host.HelpTopics.back(), kHelpGridPicturesTopic);
  FrmGridPictures gridAgain(state, host, nullptr);
  gridAgain.show();
  EXPECT_EQ(gridAgain.size(), QSize(640, 420));
}

// At 600 x 400 the value under the mouse keeps its unit: its line is as wide
// as the window.
TEST_F(PicturesWindow, ValueUnderTheMouseKeepsItsUnitWhenSmall) {
  FrmPictures window(state, host, nullptr);
  window.show();
  window.resize(600, 400);
  QApplication::processEvents();
  Hover(*window.Polar, QPointF(window.Polar->width() / 2.0 + 10, window.Polar->height() / 2.0 + 20));
  const QString text = window.Value->text();
  ASSERT_TRUE(text.endsWith(" cd/klm")) << text.toStdString();
  EXPECT_GE(window.Value->width(), window.Value->fontMetrics().horizontalAdvance(text));
  EXPECT_LE(window.width(), 600);
}

}  // namespace
}  // namespace wayglow
