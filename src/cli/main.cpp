#include "cli/cli.h"

int main(int argc, char** argv) { return wayglow::RunCli(argc, argv); }
