// Times the pictures: opening View > Luminaire Pictures... for a 52-plane
// I-table (both pictures worked out, laid out and painted, the plan view of
// 201 x 201 points included), and redrawing after a change of mounting height
// or upcast; also the numbers alone and the grid heat map's painting. Each
// figure is the least of several runs, in milliseconds.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/startup.h"
#include "bench_support.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "pictures/grid_picture.h"
#include "pictures/luminaire_pictures.h"
#include "render/picture_output.h"
#include "ui/frm_pictures.h"
#include "ui/picture_view.h"

using namespace wayglow;

namespace {

template <typename F>
double LeastMs(int runs, F&& work) {
  double least = 1e30;
  for (int i = 0; i < runs; ++i) least = std::min(least, bench::Seconds(work) * 1000.0);
  return least;
}

// Lays the window out and paints it, as showing it on screen does.
void Paint(QWidget& window) { (void)window.grab(); }

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::string folder = (std::filesystem::temp_directory_path() / "wayglow-pictures-bench/").string();
  std::filesystem::create_directories(folder);
  AppState state;
  InitialiseState(state, folder, folder);
  state.ItablePath = std::string(WAYGLOW_SOURCE_DIR) + "/tests/fixtures/photometry/13-led-roadway-60w.cie";
  SilentHost host;
  if (PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile) != kPrepareOk ||
      LoadItable(state, host) != LoadResult::Ok || state.CurrentItable.Symmetric) {
    std::fprintf(stderr, "cannot read the 52-plane I-table %s\n", state.ItablePath.c_str());
    return 1;
  }
  const int runs = 15;
  const LuminairePictureChoices choices = InitialPictureChoices(state);
  std::printf("52-plane I-table %s, window %dx%d\n", state.ItablePath.c_str(), 960, 560);
  std::printf("%-58s %8.2f ms\n", "polar curves, numbers",
              LeastMs(runs, [&] { (void)MakeLuminairePolar(state, choices); }));
  std::printf("%-58s %8.2f ms\n", "plan view 201 x 201, numbers (upcast 5)",
              LeastMs(runs, [&] { (void)MakeLuminairePlan(state, choices); }));

  std::printf("%-58s %8.2f ms\n", "open the pictures window (numbers, layout, paint)", LeastMs(runs, [&] {
                FrmPictures window(state, host, nullptr);
                window.resize(960, 560);
                Paint(window);
              }));
  FrmPictures window(state, host, nullptr);
  window.resize(960, 560);
  Paint(window);
  double h = 3.0;
  std::printf("%-58s %8.2f ms\n", "redraw after a change of mounting height", LeastMs(runs, [&] {
                h = h >= 19.0 ? 3.0 : h + 0.5;
                window.Height->setValue(h);
                Paint(*window.Plan);
              }));
  double upcast = 0.0;
  std::printf("%-58s %8.2f ms\n", "redraw after a change of upcast", LeastMs(runs, [&] {
                upcast = upcast >= 40.0 ? 2.0 : upcast + 3.0;  // tilted every time
                window.Upcast->setValue(upcast);
                Paint(*window.Plan);
              }));

  CompliantGrid grid{SpacingMode::LocalRoads, state.ItablePath, 7.5f, 12.0f, 35.0f, {}, std::nullopt, {}};
  grid.Horizontal.Resize(11, 20);
  for (size_t i = 0; i < grid.Horizontal.Values.size(); ++i) grid.Horizontal.Values[i] = static_cast<float>(i % 17);
  const GridPicture picture = MakeGridPicture(grid);
  std::printf("%-58s %8.2f ms\n", "grid heat map 11 x 20, painted 900 x 640", LeastMs(runs, [&] {
                QImage image(900, 640, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                PaintGrid(painter, QRectF(0, 0, 900, 640), picture);
              }));
  std::filesystem::remove_all(folder);
  return 0;
}
