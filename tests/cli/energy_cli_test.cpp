// quillon-cli energy and batch --rank: the energy figures a reader can work
// again from the printed numbers, and a catalogue ranked by them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "exchange/source_files.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::CliResult;
using testing::ReadBytes;
using testing::RunQuillon;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream words(line);
  std::string word;
  while (words >> word) numbers.push_back(std::strtod(word.c_str(), nullptr));
  return numbers;
}

// Every row's D_P and D_E come again from its printed width, spacing, Eav and
// the stated power and hours (70 W, single sided: one luminaire a span;
// t = 2200 + 0.5 x 2000 = 3200 h).
TEST(EnergyCli, FiguresComeAgainFromThePrintedNumbers) {
  const CliResult r = RunQuillon({"energy", "--itable", kSample, "--ip", "6", "--light-source", "HPS", "--power", "70",
                                  "--hours", "2200", "--dim", "0.5:2000", "--heights", "6:7:1", "--widths", "8:12:4"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_NE(r.Out.find("  System power: 70 W a luminaire"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Single Sided, n = 1 luminaire per span"), std::string::npos);
  EXPECT_NE(r.Out.find("t = 3200 h a year"), std::string::npos);
  EXPECT_EQ(r.Out.find("Maximum Spacing"), std::string::npos);  // the spacing report is set aside
  int rows = 0;
  std::istringstream lines(r.Out);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<double> n = Numbers(line);
    const size_t first = line.find_first_not_of(' ');
    if (n.size() != 11 || first == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[first]))) continue;
    ++rows;
    const double w = n[1], s = n[2], eav = n[3], area = w * s;
    EXPECT_NEAR(n[4], area, 0.051) << line;
    EXPECT_NEAR(n[8], 70 / (eav * area), 0.00006) << line;
    EXPECT_NEAR(n[9], 70 * 3200 / area, 0.051) << line;
    EXPECT_NEAR(n[6], 1000 / s, 0.006) << line;
    EXPECT_NEAR(n[10], 70 * (1000 / s) * 3.2, 0.06) << line;
  }
  EXPECT_EQ(rows, 4) << r.Out;

  // Without a power the report says so and guesses nothing.
  const CliResult unknown = RunQuillon({"energy", "--itable", kSample, "--ip", "6", "--light-source", "HPS",
                                        "--heights", "6:6:1", "--widths", "8:8:1"});
  ASSERT_EQ(unknown.Status, 0) << unknown.Err;
  EXPECT_NE(unknown.Out.find("System power: unknown"), std::string::npos) << unknown.Out;

  for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--dim", "half:2000"}, "--dim: dimmed periods are FRACTION:HOURS"},
           {{"--hours", "5000", "--dim", "0.5:4000"}, "more than the 8760 of a year"},
           {{"--hours", "x"}, "--hours: the hours a year at full power must be a number"},
       }) {
    std::vector<std::string> all = {"energy", "--itable", kSample, "--ip", "6", "--light-source", "HPS"};
    all.insert(all.end(), args.begin(), args.end());
    const CliResult bad = RunQuillon(all);
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find(message), std::string::npos) << bad.Err;
  }
}

// A catalogue of IES and EULUMDAT files and an I-table ranked at one height
// and width: the files with a known power by their kWh/km a year, the I-table
// (no power) after them, the refused file last with its reason.
TEST(EnergyCli, BatchRanksTheCatalogue) {
  TempFolder folder;
  const std::string cie = folder.Write("a-sample.cie", ReadBytes(kSample));
  const std::string ies = folder.Write(
      "b-road.ies",
      "IESNA:LM-63-2002\n[LUMINAIRE] ROAD\n[LAMP] 70W HPS\nTILT=NONE\n2 2900 1 3 4 1 2 0 0 0\n1 1 140\n"
      "0 45 90\n0 90 180 270\n400 900 50\n400 300 10\n400 100 0\n400 300 10\n");
  const std::string ldt = folder.Write(
      "c-post.ldt", testing::LdtFile(1, 90, {0, 45, 90, 135, 180},
                                     [](double, double g) { return g > 90 ? 0.0 : 900 - 5 * g; }, -1, 4200));
  const std::string broken = folder.Write("d-broken.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 x\n");
  const std::vector<std::string> base = {"batch", "local", broken, cie, ies, ldt, "--ip", "6", "--light-source", "HPS",
                                         "--description", "Catalogue", "--heights", "6:7:1", "--widths", "8:10:2"};
  std::vector<std::string> args = base;
  args.insert(args.end(), {"--rank", "energy", "--at", "7:10"});
  const CliResult r = RunQuillon(args);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Files ranked by energy (kWh/km a year, least first) at mounting height 7.0 m and width 10.0 m"),
            std::string::npos)
      << r.Out;
  std::vector<std::string> ranked;
  std::vector<double> kwh;
  std::istringstream lines(r.Out);
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* name : {"a-sample.cie", "b-road.ies", "c-post.ldt", "d-broken.ies"}) {
      if (line.find(name) != std::string::npos && line.find(name) == 6) {
        ranked.push_back(name);
        const std::vector<double> n = Numbers(line.substr(6 + std::string(name).size()));
        if (n.size() == 8 && std::isdigit(static_cast<unsigned char>(line[3]))) kwh.push_back(n.back());
      }
    }
  }
  ASSERT_EQ(ranked.size(), 4u) << r.Out;
  ASSERT_EQ(kwh.size(), 2u) << r.Out;
  EXPECT_LE(kwh[0], kwh[1]);
  EXPECT_EQ(ranked[2], "a-sample.cie");
  EXPECT_EQ(ranked[3], "d-broken.ies");
  EXPECT_NE(r.Out.find("system power unknown"), std::string::npos);
  EXPECT_NE(r.Out.find("d-broken.ies, line 3"), std::string::npos);
  // The gathered reports are still written beside the files.
  EXPECT_NE(ReadBytes(folder / "MultiResults.dat").find("I-table Filename"), std::string::npos);

  for (const auto& [extra, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--rank", "cost", "--at", "7:10"}, "--rank must be energy, poles or pdi"},
           {{"--rank", "poles"}, "--rank needs --at H:W"},
           {{"--rank", "poles", "--at", "7:11"}, "--at 7:11 is not a height and width of the table"},
       }) {
    std::vector<std::string> bad = base;
    bad.insert(bad.end(), extra.begin(), extra.end());
    const CliResult refused = RunQuillon(bad);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find(message), std::string::npos) << refused.Err;
  }
}

}  // namespace
}  // namespace wayglow
