#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/console_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";
const std::string kRunDate = "2027-01-01 09:05:03";

struct CliResult {
  int Status;
  std::string Out, Err;
};

CliResult RunQuillon(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(Cli, ExitStatusesAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of standard error
  };
  const std::vector<Case> cases = {
      {{}, 1, "no command"},
      {{"listing", "--angles", "--itable", kSample, "--bogus"}, 1, "unknown option --bogus"},
      {{"spacing"}, 1, "unknown command spacing"},
      {{"listing", "--itable", kSample}, 1, "exactly one of --angles and --as-file"},
      {{"intensity"}, 1, "needs --itable"},
      {{"listing", "--angles", "--itable", "/nonexistent/x.cie", "--ip", "6", "--light-source", "MH"},
       3,
       "Wayglow - Data Validation: File '/nonexistent/x.cie' not found - Check name & re-input if necessary."},
      {{"listing", "--angles", "--itable", kSample, "--light-source", "HPS"},
       2,
       "Wayglow - Data Validation: An IP Rating has not been selected for the luminaire."},
      {{"listing", "--angles", "--itable", kSample, "--ip", "6"},
       2,
       "Select a Light Source corresponding to that used in the luminaire."},
      {{"listing", "--angles", "--itable", kSample, "--ip", "7", "--light-source", "HPS"}, 1, ""},
      {{"local", "--itable", kSample, "--ip", "6", "--light-source", "hps", "--flux", "50"},
       2,
       "Flux range is between 100 to 100000 lumens."},
      {{"local", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--heights", "6:5:1"},
       2,
       "Range must go from smallest value to largest value."},
      {{"local", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--heights", "6-8-1"}, 1, "FROM:TO:STEP"},
      {{"pathway", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--heights", "1:2:0.5"},
       2,
       "For Pathways - Mounting Height must be greater than 1.5m if Upcast angle is not 0 degrees."},
      {{"ltp-table", "--run-date", "yesterday"}, 1, "--run-date"},
      {{"uwlr", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--range", "0:90"}, 1, "START:FINISH:STEP"},
      {{"batch", "local", kSample, "--ip", "6", "--light-source", "MH", "--description", "x"},
       2,
       "You must select more than one file to process in 'Multi File Mode'.\n  \n  Use the 'Shift'"},
      {{"batch", "local", kSample, "/tmp/other.cie"}, 1, "must lie in one folder"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunQuillon(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.Status, c.status) << joined << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.err), std::string::npos) << joined << "\n" << r.Err;
    if (c.status != 0) { EXPECT_EQ(r.Out, "") << joined; }
  }
}

TEST(Cli, HelpListsEveryCommand) {
  const CliResult r = RunQuillon({"--help"});
  EXPECT_EQ(r.Status, 0);
  for (const char* command : {"local", "pathway", "batch", "uwlr", "intensity", "env-vertical", "listing",
                              "ltp-table", "--ignore-adjacent-span", "--run-date"}) {
    EXPECT_NE(r.Out.find(command), std::string::npos) << command;
  }
}

TEST(Cli, ReportGoesToOutputOrFileInItsOwnEncoding) {
  TempFolder folder;
  const std::vector<std::string> args = {"local", "--itable", kSample, "--ip", "6", "--light-source", "LED",
                                         "--company", "Müller Lighting", "--run-date", kRunDate,
                                         "--heights", "6:6:1", "--widths", "8:10:2"};
  const CliResult toStdout = RunQuillon(args);
  ASSERT_EQ(toStdout.Status, 0) << toStdout.Err;
  EXPECT_EQ(toStdout.Err, "");
  EXPECT_NE(toStdout.Out.find("M\xFCller Lighting\r\n"), std::string::npos);  // Windows-1252, CR LF
  EXPECT_NE(toStdout.Out.find("Run:  1/ 1/2027 at 09:05:03\r\n"), std::string::npos);

  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"-o", folder / "report.txt"});
  const CliResult written = RunQuillon(toFile);
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Out, "");
  EXPECT_EQ(ReadBytes(folder / "report.txt"), toStdout.Out);

  std::vector<std::string> unwritable = args;
  unwritable.insert(unwritable.end(), {"-o", folder / "missing-folder/report.txt"});
  const CliResult failed = RunQuillon(unwritable);
  EXPECT_EQ(failed.Status, 1);
  EXPECT_NE(failed.Err.find("cannot write"), std::string::npos);
}

TEST(Cli, BatchGathersReportsInTheFilesFolder) {
  TempFolder folder;
  const std::string sample = ReadBytes(kSample);
  const std::string a = folder.Write("a.cie", sample);
  const std::string b = folder.Write("b.cie", sample);
  const std::string bad = folder.Write("bad.cie", "not an I-table\r\n");
  const CliResult r = RunQuillon({"batch", "pathway", a, bad, b, "--ip", "5", "--light-source", "MH", "--description",
                           "Batch run", "--heights", "4:4:1", "--widths", "2:2:1", "--run-date", kRunDate});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, ReadBytes(folder / "MultiResults.dat"));
  // Two reports, each followed by a form-feed line; the bad file named once.
  size_t feeds = 0;
  for (size_t p = r.Out.find("\f\r\n"); p != std::string::npos; p = r.Out.find("\f\r\n", p + 1)) ++feeds;
  EXPECT_EQ(feeds, 2u);
  EXPECT_NE(r.Err.find("Error reading file " + bad), std::string::npos);
}

TEST(ConsoleHost, LineBreaksStartIndentedLines) {
  EXPECT_EQ(ConsoleHost::FormatMessage("T", "one\r\rtwo"), "T: one\n  \n  two");
}

}  // namespace
}  // namespace wayglow
