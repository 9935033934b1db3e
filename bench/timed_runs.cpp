// One timed run of the command-line front end. This file is compiled twice:
// against this tree's core, and against the earlier commit's core with its
// namespace renamed, so that one benchmark program times both side by side.
#include <chrono>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace wayglow {

// The wall-clock seconds of quillon-cli with `args`, the processor seconds
// of all its threads in `cpu`; its report and messages, and its status.
double TimedCli(const std::vector<std::string>& args, std::string& report, int& status, double& cpu) {
  std::ostringstream out, err;
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  status = RunCli(args, out, err);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  report = out.str() + err.str();
  return seconds;
}

}  // namespace wayglow
