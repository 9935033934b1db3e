#include "ui/frm_design_explorer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/app_state.h"
#include "app/startup.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "design/setup_form.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/picture_view.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

std::string Fixed1(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Lets the window take its answers until `done` holds (at most 10 s).
template <typename Done>
bool Until(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    QApplication::processEvents();
    QThread::msleep(2);
  }
  return true;
}

// Pressing the down arrow in the height box ten times (7 m to 6 m) brings,
// without a Calculate, the verdict and maximum spacing of 6 m: at a spacing
// between the maxima of 6 and 7 m it complies at 7 m and not at 6 m. No
// message box is shown for anything; a height the form refuses shows the
// form's message inline.
TEST(DesignExplorerWindow, MovingTheHeightUpdatesTheVerdict) {
  testing::EnsureQApplication();
  const TempFolder dir;
  AppState state;
  RecordingHost host;
  InitialiseState(state, dir.path(), dir.path());
  state.ItablePath = std::string(WAYGLOW_APP_DIR) + "/" + kSampleItableName;
  ASSERT_EQ(PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  state.Luminaire.LightSource = kHPS;
  state.Luminaire.IpRating = 6;
  state.Luminaire.LampFlux = 14500;
  state.Luminaire.MaintenanceFactor = 0.7f;
  state.Luminaire.UpcastAngle = 5;
  state.Setup.CategoryIndex = 3;
  state.Setup.HeightFrom = 7;
  state.Setup.WidthFrom = 16;

  const ExplorerEngine engine(state.CurrentItable, {state.Luminaire, state.EpvPlaneHeight, state.MinMountingHeight, state.Profile});
  ExplorerValues v = ExplorerValuesFromSetup(SpacingMode::LocalRoads, state.Setup, {}, state.Luminaire, 7, 16, 30);
  const float at7 = engine.Point(v).Maximum;
  const float at6 = engine.Point(WithValue(v, ExplorerControl::Height, 6)).Maximum;
  ASSERT_GT(at7, at6 + 0.5f);
  const float between = std::round((at6 + at7) / 2.0f * 10.0f) / 10.0f;

  FrmDesignExplorer window(state, host, kCalcModeLocalRoads, nullptr, 7, 16, between);
  window.show();
  ASSERT_TRUE(Until([&] { return window.Shown() == window.Asked(); }));
  EXPECT_TRUE(window.Verdict->text().startsWith("Complies")) << window.Verdict->text().toStdString();
  EXPECT_TRUE(window.HeatMap->HasPicture());
  // The energy figures of the chosen spacing; without a system power it says so.
  EXPECT_EQ(window.Energy->text().toStdString(),
            "At " + Fixed1(between) + " m: " +
                ExplorerEnergyText(engine.Point(WithValue(v, ExplorerControl::Spacing, between)).Energy));
  EXPECT_NE(window.Energy->text().indexOf("system power unknown"), -1);

  // At the window's smallest the figures, table, heat map and chart stand
  // clear of each other, and the heat map shows every line of its picture,
  // drawn smaller where the view is too small for it.
  window.resize(window.minimumSizeHint());
  QApplication::processEvents();
  const QWidget* column[] = {window.Maximum, window.Verdict, window.Energy, window.Criteria, window.HeatMap,
                             window.Chart};
  for (size_t i = 0; i + 1 < std::size(column); ++i) {
    EXPECT_LT(column[i]->geometry().bottom(), column[i + 1]->geometry().top()) << column[i + 1]->objectName().toStdString();
  }
  for (const QSize size : {window.HeatMap->size(), QSize(300, 220)}) {
    PictureView view;
    view.SetTitle(QStringLiteral("Horizontal illuminance at 58.7 m, lux"));
    view.ShowGrid(engine.Point(WithValue(v, ExplorerControl::Spacing, between)).HeatMap);
    view.resize(size);
    const QSizeF reach = view.Reach(view.Target()) * view.Scale();
    EXPECT_LE(reach.width(), size.width() - 6);
    EXPECT_LE(reach.height(), size.height() - 4);
  }

  window.Height->setFocus();
  for (int i = 0; i < 10; ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(window.Height, &down);
  }
  EXPECT_DOUBLE_EQ(window.Height->value(), 6.0);
  ASSERT_TRUE(Until([&] { return window.Shown() == window.Asked(); }));
  EXPECT_TRUE(window.Verdict->text().startsWith("Does not comply")) << window.Verdict->text().toStdString();
  char expected[64];
  std::snprintf(expected, sizeof expected, "Maximum compliant spacing: %.1f m", static_cast<double>(at6));
  EXPECT_EQ(window.Maximum->text().toStdString(), expected);

  window.Height->setValue(21);
  EXPECT_NE(window.Problems->text().indexOf("Mounting height must be between"), -1);
  EXPECT_FALSE(window.UseButton->isEnabled());
  window.Height->setValue(7);
  ASSERT_TRUE(Until([&] { return window.Shown() == window.Asked(); }));
  EXPECT_TRUE(window.Problems->text().isEmpty());
  EXPECT_TRUE(window.Verdict->text().startsWith("Complies"));
  EXPECT_TRUE(host.Messages.empty());

  // The design used becomes the table's set-up and one of its chosen designs.
  window.UseButton->click();
  EXPECT_EQ(state.Setup.HeightFrom, 7.0f);
  ASSERT_TRUE(KeptTableSetup(state, kCalcModeLocalRoads).has_value());
  const std::vector<ChosenDesign>& designs = KeptTableSetup(state, kCalcModeLocalRoads)->Designs;
  ASSERT_EQ(designs.size(), 1u);
  EXPECT_EQ(designs[0], (ChosenDesign{7.0f, 16.0f, between}));
}

}  // namespace
}  // namespace wayglow
