// What quillon-cli writes and where: the reasons of files it cannot read or
// write, standard output that cannot be written, names in the platform's own
// bytes, and a run that leaves nothing behind in the temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "exchange/source_files.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::CliResult;
using testing::RunQuillon;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";
const std::string kProgram = std::string(WAYGLOW_APP_DIR) + "/quillon-cli";

std::string IesSource(const TempFolder& folder) {
  return folder.Write("lamp.ies", testing::IesFile({0, 90, 180, 270, 360}, {0, 45, 90}, [](double, double g) {
                        return g < 90 ? 200.0 : 0.0;
                      }));
}

// Bad options and targets of convert: the reason named, status as documented,
// and no I-table written.
TEST(CliOutput, ConvertSaysWhyItCannotReadOrWrite) {
  const TempFolder folder;
  const std::string ies = IesSource(folder);
  const std::string cie = folder / "lamp.cie";
  fs::create_directory(folder / "sub");
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"convert", ies, "-o", folder / "no/such/lamp.cie"}, 1,
       "quillon-cli: cannot write " + folder / "no/such/lamp.cie" + ": No such file or directory\n"},
      {{"convert", ies, "-o", folder / "sub"}, 1, "quillon-cli: cannot write " + folder / "sub" + ": it is a folder\n"},
      {{"convert", folder / "missing.ies", "-o", cie}, 3,
       "missing.ies: the file cannot be read: No such file or directory\n"},
      {{"convert", folder / "sub", "-o", cie}, 3, "sub: the file cannot be read: it is a folder\n"},
      {{"convert", ies, "-o", cie, "--street-side", "1e308"}, 1,
       "quillon-cli: --street-side must be a C angle from -360 to 360 degrees, not '1e308'\n"},
      {{"convert", ies, "-o", cie, "--street-side", "3.5e38"}, 1, "not '3.5e38'\n"},
      {{"convert", ies, "-o", cie, "--street-side", "nan"}, 1, "not 'nan'\n"},
      {{"convert", ies, "-o", cie, "--description", "   "}, 1,
       "quillon-cli: --description must hold some text (leave it out for the file's own)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[3]);
    const CliResult r = RunQuillon(c.Args);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.find("Written:"), std::string::npos) << r.Out;
  }
  EXPECT_FALSE(fs::exists(cie));
}

// convert writes through a link into the file it names, and keeps that file's mode.
TEST(CliOutput, ConvertKeepsTheLinkAndTheMode) {
  const TempFolder folder;
  const std::string ies = IesSource(folder);
  const std::string target = folder.Write("real.cie", "old");
  ::chmod(target.c_str(), 0640);
  fs::create_symlink("real.cie", folder / "link.cie");
  const CliResult r = RunQuillon({"convert", ies, "-o", folder / "link.cie"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(fs::is_symlink(folder / "link.cie"));
  EXPECT_EQ(ReadBytes(target).substr(0, 4), "   0");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
}

// A name that is not UTF-8 is written as given, byte for byte.
TEST(CliOutput, PictureNamesStayInThePlatformsBytes) {
  const TempFolder folder;
  const std::string name = folder.path() + "caf\xe9.svg";
  const CliResult r =
      RunQuillon({"plot", "polar", "--itable", kSample, "--ip", "6", "--light-source", "HPS", "-o", name});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(name).substr(0, 5), "<?xml");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// plot grid at a height or width the table does not calculate says so.
TEST(CliOutput, GridAtAHeightNotCalculated) {
  const TempFolder folder;
  const std::vector<std::string> base = {"plot", "grid", "--itable", kSample, "--ip", "6", "--light-source", "HPS",
                                         "-o", folder / "g.svg"};
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"--height", "5", "--width", "12", "--heights", "6:8:1"},
       "quillon-cli: --height 5 was not calculated: the mounting heights of the table are 6, 7, 8 m; give --heights "
       "that include it, or leave --heights out\n"},
      {{"--height", "7", "--width", "13", "--heights", "6:8:1", "--widths", "10:14:2"},
       "quillon-cli: --width 13 was not calculated: the widths of the table are 10, 12, 14 m; give --widths that "
       "include it, or leave --widths out\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const CliResult r = RunQuillon(args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, c.Err);
  }
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The program run as a process: standard output `stdoutPath` ("" closed),
// standard error into `errPath`, XDG_RUNTIME_DIR unset and TMPDIR `tmpdir`.
int RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath, const std::string& errPath,
               const std::string& tmpdir) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    if (stdoutPath.empty()) {
      ::close(STDOUT_FILENO);
    } else {
      ::dup2(::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    std::vector<char*> argv;
    std::vector<std::string> all = args;
    all.insert(all.begin(), kProgram);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(kProgram.c_str(), argv.data());
    ::_exit(127);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Output that cannot be written (a full disk, a closed stream) is a failure
// with its reason; the facts of a conversion come first, so no I-table is
// written that the designer has not been shown.
TEST(CliOutput, StandardOutputThatCannotBeWritten) {
  const TempFolder folder, temp;
  const std::string ies = IesSource(folder);
  const std::string cie = folder / "lamp.cie", err = folder / "err.txt";
  struct Case {
    std::vector<std::string> Args;
    std::string Stdout;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"convert", ies, "-o", cie}, "/dev/full",
       "quillon-cli: cannot write to standard output: No space left on device\n"},
      {{"convert", ies, "-o", cie}, "", "quillon-cli: cannot write to standard output: Bad file descriptor\n"},
      {{"ltp-table"}, "/dev/full", "quillon-cli: cannot write to standard output: No space left on device\n"},
      {{"ltp-table"}, "", "quillon-cli: cannot write to standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0] + " > " + c.Stdout);
    EXPECT_EQ(RunProgram(c.Args, c.Stdout, err, temp.path()), 1);
    EXPECT_EQ(ReadBytes(err), c.Err);
    EXPECT_FALSE(fs::exists(cie));
  }
  // The same run with somewhere to write succeeds.
  EXPECT_EQ(RunProgram({"convert", ies, "-o", cie}, folder / "facts.txt", err, temp.path()), 0);
  EXPECT_NE(ReadBytes(folder / "facts.txt").find("Written: " + cie), std::string::npos);
}

// A picture made in a session without a runtime folder: no warning, and
// nothing left in the temporary folder.
TEST(CliOutput, PlotWithoutARuntimeFolderLeavesNothing) {
  const TempFolder folder, temp;
  const std::string err = folder / "err.txt";
  EXPECT_EQ(RunProgram({"plot", "plan", "--itable", kSample, "--ip", "6", "--light-source", "HPS", "--height", "7.5",
                        "-o", folder / "plan.png"},
                       folder / "out.txt", err, temp.path()),
            0);
  EXPECT_EQ(ReadBytes(err), "");
  EXPECT_TRUE(fs::is_empty(temp.path()));
  EXPECT_TRUE(fs::exists(folder / "plan.png"));
}

}  // namespace
}  // namespace wayglow
