// Whole spacing-table reports compared byte for byte with golden files.
// Set WAYGLOW_UPDATE_GOLDEN=1 to write the golden files anew after a change
// that is meant to alter the reports (and read the difference before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;

struct GoldenCase {
  const char* golden;  // file in tests/fixtures/design/
  const char* itable;  // fixture copied to a fixed path, so that the report's file name is stable
  std::vector<std::string> args;
};

class SpacingGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SpacingGolden, ReportMatches) {
  const GoldenCase& c = GetParam();
  const std::string folder = "/tmp/wayglow-golden-" + std::string(c.golden) + "/";
  std::filesystem::create_directories(folder);
  const std::string itable = folder + "luminaire.cie";
  std::filesystem::copy_file(std::string(WAYGLOW_FIXTURES) + "/" + c.itable, itable,
                             std::filesystem::copy_options::overwrite_existing);
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--itable", itable, "--run-date", "2027-01-01 09:05:03", "--company", "Test Lighting"});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(status, 0) << err.str();

  const std::string goldenPath = std::string(WAYGLOW_FIXTURES) + "/design/" + c.golden + ".txt";
  if (std::getenv("WAYGLOW_UPDATE_GOLDEN")) std::ofstream(goldenPath, std::ios::binary) << out.str();
  EXPECT_EQ(out.str(), ReadBytes(goldenPath)) << "standard error:\n" << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SpacingGolden,
    ::testing::Values(
        // Symmetric cobrahead, staggered, with the LTP list and the grid pages.
        GoldenCase{"local-staggered-ltps-grid",
                   "photometry/01-cobrahead-hps150-type2.cie",
                   {"local", "--light-source", "HPS", "--ip", "6", "--flux", "14500", "--mf", "0.8", "--upcast", "0",
                    "--job", "Golden local", "--category", "P3", "--arrangement", "staggered", "--offset", "0",
                    "--heights", "8:9:1", "--widths", "10:12:2", "--list-ltps", "--grid"}},
        // Asymmetric post top on a local road, opposite at half the reserve
        // (the 'Central' warnings), 12 widths in two blocks, user LTPs.
        GoldenCase{"local-opposite-user-ltps",
                   "photometry/07-posttop-hps150-type5-square.cie",
                   {"local", "--light-source", "LPS", "--ip", "5", "--flux", "9000", "--category", "P3R",
                    "--arrangement", "opposite", "--offset", "&", "--user-ltps", "1.2,0.25,8", "--heights",
                    "5:6:1", "--widths", "4:15:1"}},
        // Pathway with Epv, a 1.5 m height skipped, an overlapping width skipped,
        // the LTP list and grid pages with vertical tables.
        GoldenCase{"pathway-epv-skips",
                   "photometry/07-posttop-hps150-type5-square.cie",
                   {"pathway", "--light-source", "MH", "--ip", "6", "--flux", "5000", "--upcast", "0", "--category",
                    "P3", "--arrangement", "opposite", "--offset", "1", "--heights", "1:2:0.5", "--widths",
                    "2:3.5:1.5", "--list-ltps", "--grid"}},
        // Pathway, single side away from the path edge, adjacent span ignored, no Epv.
        GoldenCase{"pathway-single-ignore-adjacent",
                   "photometry/01-cobrahead-hps150-type2.cie",
                   {"pathway", "--light-source", "LED", "--ip", "6", "--category", "P4", "--offset", "-1.5",
                    "--heights", "4:5:0.5", "--widths", "1:4:1", "--ignore-adjacent-span", "--list-ltps"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
      std::string name = info.param.golden;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace wayglow
