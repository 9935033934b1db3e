#pragma once
// What the benchmark programs share: a host that shows nothing, a timer, and
// the side-by-side timing of this tree's engine and an earlier commit's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "base/host.h"

namespace wayglow {
double TimedCli(const std::vector<std::string>& args, std::string& report, int& status, double& cpu);
}
#ifdef WAYGLOW_BENCH_BEFORE
namespace wayglow_before {
double TimedCli(const std::vector<std::string>& args, std::string& report, int& status, double& cpu);
}
#endif

namespace wayglow::bench {

// Wall-clock seconds of one call of `work`.
template <typename F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times quillon-cli with `args` `runs` times with this tree's engine and, when
// built with one, the earlier commit's, alternating the two; prints the least
// wall-clock and processor times of each (the processor time of all threads
// shows the work done, which other programs on the machine do not inflate),
// the ratio of the wall-clock times, and whether the two gave the same bytes
// (report and messages). False when they did not.
inline bool SideBySide(const std::string& name, const std::vector<std::string>& args, int runs) {
  double after = 1e30, before = 1e30, afterCpu = 1e30, beforeCpu = 1e30, cpu = 0;
  std::string afterText, beforeText;
  int afterStatus = 0, beforeStatus = 0;
  for (int run = 0; run < runs; ++run) {
#ifdef WAYGLOW_BENCH_BEFORE
    before = std::min(before, wayglow_before::TimedCli(args, beforeText, beforeStatus, cpu));
    beforeCpu = std::min(beforeCpu, cpu);
#endif
    after = std::min(after, TimedCli(args, afterText, afterStatus, cpu));
    afterCpu = std::min(afterCpu, cpu);
  }
#ifdef WAYGLOW_BENCH_BEFORE
  const bool same = afterText == beforeText && afterStatus == beforeStatus;
  std::printf("| %-52s | %8.3f s | %8.3f s | %6.1fx | %8.3f s | %8.3f s | %s |\n", name.c_str(), before, after,
              before / after, beforeCpu, afterCpu, same ? "same bytes" : "DIFFERENT");
  return same;
#else
  (void)before, (void)beforeCpu, (void)beforeStatus, (void)beforeText;
  std::printf("| %-52s | %8.3f s | %8.3f s |\n", name.c_str(), after, afterCpu);
  return true;
#endif
}

inline void TableHeading() {
#ifdef WAYGLOW_BENCH_BEFORE
  std::printf("least of the runs; before = commit %s, after = this tree\n\n", WAYGLOW_BENCH_BEFORE);
  std::printf("| %-52s | %10s | %10s | %7s | %10s | %10s | %-10s |\n", "run", "before", "after", "speedup",
              "cpu before", "cpu after", "output");
  std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(12, '-').c_str(),
              std::string(12, '-').c_str(), std::string(9, '-').c_str(), std::string(12, '-').c_str(),
              std::string(12, '-').c_str(), std::string(12, '-').c_str());
#else
  std::printf("| run | time | cpu |\n|---|---|---|\n");
#endif
}

}  // namespace wayglow::bench
