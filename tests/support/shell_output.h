#pragma once
// What a shell command writes to standard output (pdftotext and the like).
#include <cstdio>
#include <string>

namespace wayglow::testing {

inline std::string ShellOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

}  // namespace wayglow::testing
