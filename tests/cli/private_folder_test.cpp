/*
 * Checks the private working folder the CLI makes under TMPDIR. A TMPDIR that cannot hold the
 * folder ends the run with one fixed message. At start, the run clears left-over quillon-cli-
 * folders, but keeps any folder still locked or recently written, and it removes its own folder
 * when it finishes. A run killed by SIGINT or SIGTERM also leaves no folder. ScopedTmpdir points
 * each test at a fresh folder, and CliFolders lists what runs left there; runs go in-process
 * through RunCli, except the signal test, which spawns the real program.
 */
#include "cli/private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/cli.h"
#include "support/temp_folder.h"

// posix_spawn is handed the test's own environment, so the child sees the TMPDIR that ScopedTmpdir
// set.
extern char** environ;

namespace wayglow {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

// TMPDIR set for the test's span.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::string& value) {
    // The previous value is kept so the destructor can put it back once the test ends.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", value.c_str(), 1);
  }
  ~ScopedTmpdir() {
    // An empty saved value counts as unset, so a TMPDIR that was set to "" comes back unset.
    if (old_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

std::vector<std::string> CliFolders(const std::string& temp) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(temp)) {
    const std::string name = entry.path().filename().string();
    // rfind at position 0 is a prefix test: only names beginning with quillon-cli- are kept.
    if (name.rfind("quillon-cli-", 0) == 0) names.push_back(name);
  }
  return names;
}

int RunQuillon(const std::vector<std::string>& args, std::string& err) {
  // Standard output is discarded; only the status and the messages matter to these tests.
  std::ostringstream out, errors;
  const int status = RunCli(args, out, errors);
  err = errors.str();
  return status;
}

TEST(PrivateFolder, AnUnusableTemporaryFolderEndsWithItsReason) {
  TempFolder dir;
  // Two unusable values: a path that is a regular file, and a path that does not exist. Each must
  // give status 1 and exactly the one message.
  for (const std::string& temp : {dir.Write("a-file", "x"), dir / "missing"}) {
    ScopedTmpdir tmpdir(temp);
    std::string err;
    EXPECT_EQ(RunQuillon({"ltp-table"}, err), 1) << temp;
    EXPECT_EQ(err, "quillon-cli: cannot create a private working folder\n") << temp;
  }
}

// Folders of runs that ended without clean-up go at the next start; a folder a
// live run holds, or one just made, stays. The run removes its own.
TEST(PrivateFolder, RemovesLeftOversOfEndedRunsOnly) {
  TempFolder temp;
  // Five minutes back makes ended1 and held01 look old; new001 keeps the current time and so
  // counts as just made.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {"quillon-cli-ended1", "quillon-cli-held01", "quillon-cli-new001"}) {
    fs::create_directory(temp / name);
    temp.Write(std::string(name) + "/working.tmp", "left over");
    // The time is set after the file is written, since writing into the folder would update its
    // time again.
    if (std::string(name) != "quillon-cli-new001") fs::last_write_time(temp / name, old);
  }
  // The exclusive, non-blocking flock stands for a live run's hold, and stays until close after
  // the run.
  const int held = open((temp / "quillon-cli-held01").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

  ScopedTmpdir tmpdir(temp.path());
  std::string err;
  EXPECT_EQ(RunQuillon({"ltp-table", "-o", temp / "ltp.txt"}, err), 0) << err;
  close(held);
  std::vector<std::string> left = CliFolders(temp.path());
  // directory_iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"quillon-cli-held01", "quillon-cli-new001"}));
}

// An interrupted or terminated run removes its working folder and ends by the signal.
TEST(PrivateFolder, InterruptedRunsLeaveNothingBehind) {
  // A separate process is used because the signal would otherwise end the test itself.
  const std::string program = std::string(WAYGLOW_APP_DIR) + "/quillon-cli";
  for (const int signal : {SIGINT, SIGTERM}) {
    TempFolder temp;
    ScopedTmpdir tmpdir(temp.path());
    // A long spacing table: many heights and widths.
    std::vector<std::string> args = {program, "local", "--itable", kSample, "--ip", "6", "--light-source", "HPS",
                                     "--heights", "3:15:0.25", "--widths", "6:30:0.5", "--arrangement", "opposite",
                                     "-o", temp / "report.txt"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must outlive posix_spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard error goes to /dev/null to keep the test output quiet.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Wait until the run has its folder and a working copy in it.
    bool working = false;
    // The loop polls every 20 ms for at most 500 tries, about 10 s, until some folder has content.
    for (int i = 0; i < 500 && !working; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (const auto& name : CliFolders(temp.path())) {
        // error_code keeps a folder that vanishes between listing and checking from throwing.
        std::error_code ec;
        working = working || !fs::is_empty(temp / name, ec);
      }
    }
    EXPECT_TRUE(working);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFSIGNALED and WTERMSIG check that the run ended by the same signal, not with an exit
    // status.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_TRUE(CliFolders(temp.path()).empty()) << signal;
  }
}

}  // namespace
}  // namespace wayglow
