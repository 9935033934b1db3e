#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"

namespace {

// A standard stream the caller closed gets /dev/null opened for reading only:
// no file the run opens can land on its number, and what is written to it
// fails with a reason instead of going anywhere.
void HoldClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

// Standard output written out and closed; the reason when that failed (a full
// disk, a closed stream), "" when it did not.
std::string FinishStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return errno != 0 ? std::generic_category().message(errno) : "a write error";
  }
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF) return std::generic_category().message(errno);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = wayglow::RunCli(args, std::cout, std::cerr);
  const std::string reason = FinishStandardOutput();
  // A run that failed has said why already.
  if (status != 0 || reason.empty()) return status;
  std::cerr << "quillon-cli: cannot write to standard output: " << reason << '\n';
  return 1;
}
