#pragma once
// quillon-cli run in the test's process: its exit status and what it wrote to
// standard output and standard error.
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace wayglow::testing {

struct CliResult {
  int Status;
  std::string Out, Err;
};

inline CliResult RunQuillon(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace wayglow::testing
