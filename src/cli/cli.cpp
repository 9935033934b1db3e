#include "cli/cli.h"

#include <iostream>

namespace wayglow {

int RunCli(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::cerr << "quillon-cli: not yet\n";
  return 1;
}

}  // namespace wayglow
