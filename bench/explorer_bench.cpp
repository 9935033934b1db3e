// Times the design explorer: one change of a value (the largest compliant
// spacing, the check at the chosen spacing and the heat map's numbers), the
// same through the runner (from the request handed over to the answer), and
// the chart of the largest spacing along the mounting height; beside them the
// full spacing table of the same set-up through quillon-cli. Least of the
// runs; a change is a drag of the height over 6 to 9 m in steps of 0.1 m.
//
//   bench_explorer_bench [RUNS [ITABLE]]    (5 runs, the sample I-table)
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "base/host.h"
#include "bench_support.h"
#include "design/design_explorer.h"
#include "photometry/itable_reader.h"

using namespace wayglow;

namespace {

struct SetUp {
  const char* Name;
  ExplorerValues Values;
  std::vector<std::string> Table;  // quillon-cli's spacing table of the same set-up
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string itable =
      argc > 2 ? argv[2] : std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName;
  AppState state;
  SilentHost host;
  const ItableReading read = ReadItable(itable, Validation(state), host);
  if (read.Result != LoadResult::Ok) {
    std::fprintf(stderr, "cannot read %s\n", itable.c_str());
    return 1;
  }
  ExplorerBasis basis;
  basis.Luminaire.LightSource = kMH;
  basis.Luminaire.IpRating = 6;
  const ExplorerEngine engine(read.Table, basis);

  ExplorerValues local;
  local.CategoryIndex = 3;
  local.Width = 16.0f;
  local.Spacing = 35.0f;
  ExplorerValues path;
  path.Mode = SpacingMode::Pathways;
  path.CategoryIndex = 3;
  path.Offset = 0.0f;
  path.Width = 3.0f;
  path.Spacing = 20.0f;
  const std::vector<std::string> lum = {"--light-source", "MH", "--ip", "6", "--itable", itable, "--category", "P3"};
  std::vector<SetUp> setups = {
      {"local road, 16 m, 20 x 11 grid", local, {"local", "--heights", "6:9:0.1", "--widths", "16:16:1"}},
      {"pathway, 3 m, Epv", path, {"pathway", "--offset", "0", "--heights", "6:9:0.1", "--widths", "3:3:1"}},
  };
  const std::vector<float> drag = ExplorerSteps(ExplorerControl::Height, 6.0f, 9.0f, 0.1f);

  std::printf("least of %d runs; a change = max spacing + check + heat-map numbers; %zu changes a drag\n\n", runs,
              drag.size());
  std::printf("| %-32s | %12s | %12s | %14s | %10s | %16s |\n", "set-up", "change mean", "change worst",
              "via runner", "chart", "table (cells)");
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(14, '-').c_str(),
              std::string(14, '-').c_str(), std::string(16, '-').c_str(), std::string(12, '-').c_str(),
              std::string(18, '-').c_str());
  bool withinBudget = true;
  for (SetUp& s : setups) {
    double mean = 1e30, worst = 1e30, viaRunner = 1e30, chart = 1e30, table = 1e30;
    for (int run = 0; run < runs; ++run) {
      double sum = 0, most = 0;
      for (const float h : drag) {
        const double t = bench::Seconds([&] { engine.Point(WithValue(s.Values, ExplorerControl::Height, h)); });
        sum += t;
        most = std::max(most, t);
      }
      mean = std::min(mean, sum / static_cast<double>(drag.size()));
      worst = std::min(worst, most);

      // From the request handed over to its answer, the chart left out.
      std::mutex mutex;
      std::condition_variable answered;
      uint64_t last = 0;
      ExplorerRunner runner({[&](const ExplorerRequest& r) { return engine.Point(r.Values); }, {}},
                            {[&](uint64_t n, ExplorerPoint) {
                               std::lock_guard lock(mutex);
                               last = n;
                               answered.notify_all();
                             },
                             {}});
      double most2 = 0;
      for (const float h : drag) {
        ExplorerRequest request{WithValue(s.Values, ExplorerControl::Height, h), ExplorerControl::Height, false};
        most2 = std::max(most2, bench::Seconds([&] {
                           const uint64_t n = runner.Submit(request);
                           std::unique_lock lock(mutex);
                           answered.wait(lock, [&] { return last == n; });
                         }));
      }
      viaRunner = std::min(viaRunner, most2);

      chart = std::min(chart, bench::Seconds([&] { engine.Chart(s.Values, ExplorerControl::Height); }));
      std::vector<std::string> args = s.Table;
      args.insert(args.end(), lum.begin(), lum.end());
      std::string report;
      int status = 0;
      double cpu = 0;
      table = std::min(table, TimedCli(args, report, status, cpu));
    }
    std::printf("| %-32s | %9.2f ms | %9.2f ms | %11.2f ms | %7.1f ms | %10.1f ms (%zu) |\n", s.Name, mean * 1e3,
                worst * 1e3, viaRunner * 1e3, chart * 1e3, table * 1e3, drag.size());
    withinBudget = withinBudget && worst <= 0.050 && viaRunner <= 0.050 && chart <= 0.150;
  }
  std::printf("\nbudget: a change <= 50 ms, the chart <= 150 ms: %s\n", withinBudget ? "met" : "NOT MET");
  return withinBudget ? 0 : 1;
}
