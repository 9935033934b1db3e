// Design jobs from the shell: a spacing table saved with --save-job and made
// again by run gives the same report, byte for byte, from the job alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/design_job.h"
#include "cli/cli.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::CliResult;
using testing::RunQuillon;
using testing::TempFolder;

// Photometry fixture folder; the trailing slash lets a file name be appended straight on.
const std::string kItables = std::string(WAYGLOW_FIXTURES) + "/photometry/";
const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

// Takes a by value, so the caller's vector is left as it was, and returns a followed by b. For
// example, {"run", "j"} joined with {"--run-date", "d"} gives four arguments in that order.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each case saves a job while writing saved.txt, then overwrites the I-table copy before running
// the job, so a byte-identical run.txt shows that run took nothing from the file's current
// contents.
TEST(DesignJobCli, RunMakesTheSavedTableAgainFromTheJobAlone) {
  struct Case {
    const char* name;
    // Only the local and pathway commands appear here, with both category and user LTP forms, so
    // each table kind is saved and rerun.
    std::vector<std::string> options;  // after the command, before --itable
  };
  const std::vector<Case> cases = {
      {"local", {"local", "--category", "P3", "--arrangement", "opposite", "--offset", "&", "--heights", "5:7:0.5",
                 "--widths", "10:16:2", "--list-ltps", "--grid"}},
      {"local user LTPs", {"local", "--user-ltps", "4,0.8,9", "--offset", "1.5", "--heights", "6:6:1", "--widths", "8:12:2"}},
      {"pathway", {"pathway", "--category", "P3", "--arrangement", "staggered", "--offset", "0.5", "--heights",
                   "4:5:1", "--widths", "2:4:1", "--ignore-adjacent-span", "--grid"}},
      {"pathway user LTPs", {"pathway", "--user-ltps", "3,0.6,12,0.4", "--offset", "-1", "--heights", "4:4:1",
                             "--widths", "2:3:0.5", "--list-ltps"}},
  };
  // A fresh TempFolder per case keeps one case's job and reports from being read by the next.
  for (const Case& c : cases) {
    TempFolder folder;
    // The I-table is a copy that is changed after the job is saved.
    const std::string itable = folder.Write("street.cie", ReadBytes(kItables + "01-cobrahead-hps150-type2.cie"));
    // Given to both the save and the run so the printed run date is the same in both reports.
    const std::vector<std::string> common = {"--run-date", "2027-03-04 10:11:12"};
    const CliResult saved = RunQuillon(Join(Join(c.options, common),
        {"--itable", itable, "--light-source", "HPS", "--ip", "6", "--flux", "14500", "--mf", "0.65", "--upcast", "5",
         "--lamp", "150W HPS", "--job", "Smith Street", "--company", "Acme", "--save-job", folder / "street.wayglow",
         "--note", "first issue", "-o", folder / "saved.txt"}));
    ASSERT_EQ(saved.Status, 0) << c.name << ": " << saved.Err;
    // Overwritten after the save, so a run that reread street.cie would give a different report or
    // fail.
    folder.Write("street.cie", "edited since\r\n");

    // No luminaire, category or I-table options here: everything else must come from the job.
    const CliResult run = RunQuillon(Join({"run", folder / "street.wayglow", "-o", folder / "run.txt"}, common));
    ASSERT_EQ(run.Status, 0) << c.name << ": " << run.Err;
    const std::string report = ReadBytes(folder / "saved.txt");
    EXPECT_EQ(ReadBytes(folder / "run.txt"), report) << c.name;
    // The report names the job file it was saved to.
    EXPECT_NE(report.find("Design job: " + folder / "street.wayglow"), std::string::npos) << c.name;
    EXPECT_NE(report.find("Smith Street"), std::string::npos) << c.name;
    // Reading the job back shows the note and company were stored in it, not only printed.
    const JobReadResult job = ReadDesignJob(folder / "street.wayglow");
    ASSERT_TRUE(job.Job) << job.Error;
    EXPECT_EQ(job.Job->Note, "first issue");
    EXPECT_EQ(job.Job->CompanyName, "Acme");

    // --company names the company of this run's report, not the job's.
    const CliResult other = RunQuillon(Join({"run", folder / "street.wayglow", "--company", "Other Co"}, common));
    // Without -o this report goes to standard output, which is searched below.
    ASSERT_EQ(other.Status, 0) << c.name << ": " << other.Err;
    EXPECT_NE(other.Out.find("Other Co"), std::string::npos) << c.name;
    // Acme must be absent altogether, so the given company replaces the job's one rather than
    // being added beside it.
    EXPECT_EQ(other.Out.find("Acme"), std::string::npos) << c.name;
  }
}

// A report made without --save-job or run has no design job line.
TEST(DesignJobCli, ReportsWithoutAJobKeepTheirFooter) {
  TempFolder folder;
  const CliResult r = RunQuillon({"local", "--itable", kSample, "--light-source", "HPS", "--ip", "6", "--run-date",
                                  "2027-03-04 10:11:12", "-o", folder / "plain.txt"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(folder / "plain.txt").find("Design job"), std::string::npos);
}

// Status 1 marks an option that is refused; status 3 marks a job file that cannot be read or lacks
// a field.
TEST(DesignJobCli, RefusalsAndChoices) {
  TempFolder folder;
  const std::vector<std::string> luminaire = {"--itable", kSample, "--light-source", "HPS", "--ip", "6"};
  // both.wayglow comes from a local run, so it holds no pathway table for the case that asks for
  // one.
  ASSERT_EQ(RunQuillon(Join({"local", "--save-job", folder / "both.wayglow", "-o", folder / "a.txt"}, luminaire)).Status, 0);
  // Has a format and version but no company_name, which the read reports by name.
  folder.Write("damaged.wayglow", "{\"format\": \"Wayglow design job\", \"version\": 1}");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"run"}, 1, "run needs exactly one design job"},
      {{"run", folder / "both.wayglow", "--table", "street"}, 1, "--table must be local or pathway"},
      {{"run", folder / "both.wayglow", "--itable", kSample}, 1, "no --itable or --save-job"},
      {{"run", folder / "both.wayglow", "--table", "pathway"}, 1, "the job holds no pathway table"},
      {{"run", folder / "missing.wayglow"}, 3, "cannot be read"},
      {{"run", folder / "damaged.wayglow"}, 3, "the field company_name is missing"},
      {{"run", folder / "both.wayglow", "-o", folder / "both.wayglow"}, 1, "-o names the input file"},
      {{"uwlr", "--range", "0:10:5", "--save-job", folder / "x.wayglow"}, 1, "--save-job goes with local or pathway"},
      {Join({"local", "--save-job", kSample}, luminaire), 1, "--save-job names the input file"},
      {Join({"local", "--save-job", folder / "same", "-o", folder.path() + "./same"}, luminaire), 1,
       "--save-job and -o name one file"},
      {Join({"local", "--save-job", folder / "no/such/folder/x.wayglow"}, luminaire), 1, "cannot write"},
  };
  // Each case needs its status and its error fragment to match.
  for (const Case& c : cases) {
    const CliResult r = RunQuillon(c.args);
    EXPECT_EQ(r.Status, c.status) << c.err << ": " << r.Err;
    EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
  }
  // Refused saves write nothing: neither into the missing folder nor at the path that -o also
  // named through "./".
  EXPECT_FALSE(std::filesystem::exists(folder / "no/such/folder/x.wayglow"));
  EXPECT_FALSE(std::filesystem::exists(folder / "same"));
}

}  // namespace
}  // namespace wayglow
