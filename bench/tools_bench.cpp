// Times the luminaire assessment tools on the sample I-table: the upward
// waste light ratio report over 0..90 degrees by 1 through quillon-cli, beside
// the earlier commit's; one ratio computed without the cache, and one
// environmental vertical illuminance report.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "base/file_util.h"
#include "app/startup.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "tools/env_vertical.h"
#include "tools/uwlr.h"
#include "bench_support.h"

using namespace wayglow;
using wayglow::bench::Seconds;

int main() {
  const std::string folder = (std::filesystem::temp_directory_path() / "wayglow-tools-bench/").string();
  std::filesystem::create_directories(folder);
  AppState state;
  InitialiseState(state, folder, folder);
  state.ItablePath = std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName;
  SilentHost host;

  bench::TableHeading();
  // SideBySide runs the UWLR report five times, alternating with the earlier commit's engine when
  // built with one, and gives false only when both were run and their report bytes or statuses
  // differ.
  const bool same = bench::SideBySide("UWLR report, 0..90 by 1 degree",
                                      {"uwlr", "--light-source", "MH", "--ip", "6", "--range", "0:90:1", "--itable",
                                       state.ItablePath, "--run-date", "2027-01-01 09:05:03"},
                                      5);
  std::printf("\n");

  constexpr int kRuns = 5;
  for (int run = 1; run <= kRuns; ++run) {
    // Deleting the cache file before every run means each of the five timings has to compute the
    // ratio rather than read an earlier answer.
    DeleteFiles(UwlrCacheFile(state.UwlrResultStem));
    UwlrResult result;
    const double s = Seconds([&] { result = CalcUwlr(state, host, state.UwlrResultStem, state.ItablePath, 5.0f); });
    std::printf("%-52s %8.4f s  (error %d, UWLR %.2f %%)\n",
                ("CalcUwlr, no cache, upcast 5, run " + std::to_string(run)).c_str(), s, result.Error, result.Uwlr);
  }
  // No deletion precedes this call, so whatever cache the last timed run left is still on disk for
  // it to read.
  const double cached = Seconds([&] { CalcUwlr(state, host, state.UwlrResultStem, state.ItablePath, 5.0f); });
  std::printf("%-52s %8.4f s\n", "CalcUwlr, answered from the cache", cached);

  // The environmental report works on the loaded I-table, so the working copy is prepared and
  // loaded first; the UWLR timings above need only the path.
  if (PrepareWorkingCopy(host, state.ItablePath, state.Files.WorkingItableFile) != kPrepareOk ||
      LoadItable(state, host) != LoadResult::Ok) {
    std::printf("the sample I-table could not be loaded\n");
    return 1;
  }
  for (int run = 1; run <= 3; ++run) {
    ToolStatus status{};
    const double s = Seconds([&] { status = EnvironmentalVerticalReport(state, host); });
    std::printf("%-52s %8.4f s  (status %d)\n",
                ("Environmental vertical illuminance report, run " + std::to_string(run)).c_str(), s,
                static_cast<int>(status));
  }
  std::filesystem::remove_all(folder);
  // Only the side-by-side comparison decides the exit status; the timings, UWLR errors and report
  // statuses are printed but never fail the run.
  return same ? 0 : 1;
}
