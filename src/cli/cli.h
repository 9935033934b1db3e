#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wayglow {

// Runs quillon-cli with its arguments (without the program name), writing the
// report to `out` (or the -o file) and messages to `err`; returns the exit
// status: 0 report written, 2 a check failed, 3 the I-table could not be read,
// 1 any other failure (an exception included: it never escapes).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace wayglow
