// Times the spacing tables: the default set-up on the sample I-table, and the
// largest runs the set-up allows (50 heights by 50 widths; pathways with Epv
// assessed over paths up to 40 m).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/startup.h"
#include "design/categories.h"
#include "design/spacing_table.h"
#include "bench_support.h"

using namespace wayglow;

namespace {


double Time(const char* name, AppState& state, bool path) {
  bench::QuietHost host;
  SpacingRunStatus status{};
  const double seconds = bench::Seconds([&] { status = path ? TablePath(state, host) : TableLocal(state, host); });
  std::printf("%-48s %8.2f s  (status %d)\n", name, seconds, static_cast<int>(status));
  return seconds;
}

}  // namespace

int main() {
  const std::string folder = (std::filesystem::temp_directory_path() / "wayglow-bench/").string();
  std::filesystem::create_directories(folder);
  AppState base;
  InitialiseState(base, folder, folder);
  base.ItablePath = std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName;
  base.Luminaire.LightSource = kMH;
  base.Setup.ArrangementText = "Single Side";
  base.Setup.OffsetText = "1/4 Road Reserve";

  AppState typical = base;
  Time("local roads, default set-up (2 x 11)", typical, false);

  AppState local = base;
  local.Setup.HeightFrom = 0.6f, local.Setup.HeightTo = 20.0f, local.Setup.HeightStep = 0.4f;
  local.Setup.WidthFrom = 1.0f, local.Setup.WidthTo = 40.0f, local.Setup.WidthStep = 0.8f;
  local.Setup.Arrangement = 2;
  local.Setup.Offset = 0.0f;
  Time("local roads, 50 x 50, opposite", local, false);

  AppState path = base;
  path.Setup.CategoryIndex = 3;  // P3: Epv assessed
  path.EpvSwitch = EpvSwitchFor(3);
  path.Setup.Offset = 0.0f;
  path.Setup.OffsetText = "0 m";
  path.Setup.Arrangement = 1;
  path.Setup.HeightFrom = 2.0f, path.Setup.HeightTo = 21.6f, path.Setup.HeightStep = 0.4f;
  path.Setup.WidthFrom = 20.4f, path.Setup.WidthTo = 40.0f, path.Setup.WidthStep = 0.4f;
  Time("pathways, 50 x 50, Epv, paths 20.4..40 m", path, true);
  std::filesystem::remove_all(folder);
  return 0;
}
