#pragma once
#include <string>
#include <vector>

namespace wayglow {

// Runs quillon-cli with its arguments; returns the exit status.
int RunCli(int argc, char** argv);

}  // namespace wayglow
