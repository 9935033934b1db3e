/*
 * Checks the explore command's CSV against the commands it must agree with: each test runs explore
 * while varying one value, then runs the spacing table (local or pathway, with --list-ltps) or the
 * energy table with the same options, and compares the two field by field. Single check runs at
 * the first and last height confirm the maximum spacing the table names. A list of refusals checks
 * that a bad or missing --vary, --height or --width gives the expected status and message and
 * prints nothing. Split and LtpRows turn the CSV and the report text into comparable fields and
 * word rows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace wayglow {
namespace {

using CliRun = testing::CliResult;
constexpr auto Cli = testing::RunQuillon;
const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

// Keeps empty fields between separators, but getline drops a trailing empty one, so it is added
// back: "h\n1\n" split on '\n' gives {"h","1",""}.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// The LTP list's lines of a spacing report, as words.
std::vector<std::vector<std::string>> LtpRows(const std::string& report, size_t words) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::vector<std::string> row;
    for (std::string word; w >> word;) row.push_back(word);
    // Keeps only data rows: exactly `words` words, the first holding a dot and starting with a
    // digit, as a height like "6.0" does, so headings and prose lines fall out.
    if (row.size() == words && row[0].find('.') != std::string::npos && std::isdigit(row[0][0])) rows.push_back(row);
  }
  return rows;
}

// Along the heights the CSV gives the spacing table's cells and LTP lines,
// and the maximum a single check names; a pathway adds its Ev.
TEST(ExploreCommand, MatchesTheSpacingTableAndSingleChecks) {
  struct Case {
    const char* Name;
    std::string Table;  // the spacing table's command
    std::vector<std::string> SetUp;
    std::string Heights, Width;
    size_t LtpWords;
  };
  // A pathway row has one word more than a local road row, its Ev; the CSV then has LtpWords + 5
  // fields, so 12 for local road and 13 for pathway.
  const Case cases[] = {
      {"local road P3", "local", {"--category", "P3"}, "6:9:0.5", "16", 7},
      {"pathway P3", "pathway", {"--category", "P3", "--offset", "0"}, "3:5:0.5", "3", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> common{"--itable", kSample, "--ip", "6", "--light-source", "HPS"};
    common.insert(common.end(), c.SetUp.begin(), c.SetUp.end());
    std::vector<std::string> explore{"explore", "--width", c.Width, "--vary", "height:" + c.Heights};
    if (c.Table == "pathway") explore.push_back("--pathway");
    explore.insert(explore.end(), common.begin(), common.end());
    const CliRun csv = Cli(explore);
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    // A one-value width range W:W:1 gives a single width, so the table lists one LTP row per
    // height, in the same order as the CSV rows.
    std::vector<std::string> table{c.Table, "--heights", c.Heights, "--widths", c.Width + ":" + c.Width + ":1",
                                   "--list-ltps"};
    table.insert(table.end(), common.begin(), common.end());
    const CliRun report = Cli(table);
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::vector<std::vector<std::string>> ltps = LtpRows(report.Out, c.LtpWords);
    const std::vector<std::string> lines = Split(csv.Out, '\n');
    ASSERT_EQ(lines.size(), ltps.size() + 2) << csv.Out;  // the heading and the final line end
    EXPECT_EQ(lines[0], std::string("height,max_spacing_m,eav_lux,eph_lux,up,emax_lux") +
                            (c.LtpWords == 8 ? ",ev_lux" : "") +
                            ",note,lum_per_km,dp_w_per_lx_m2,de_wh_per_m2_yr,kwh_per_km_yr,energy_note");
    for (size_t i = 0; i < ltps.size(); ++i) {
      const std::vector<std::string> fields = Split(lines[i + 1], ',');
      ASSERT_EQ(fields.size(), c.LtpWords + 5) << lines[i + 1];
      // Heights are compared as numbers, so "6" and "6.0" count as equal.
      EXPECT_EQ(std::stof(fields[0]), std::stof(ltps[i][0]));
      // Word 1 of an LTP row is the width, which the CSV has no column for, so CSV field f matches
      // word f + 1: max_spacing is field 1 and word 2. The note and luminaires-per-km fields are
      // not compared here.
      for (size_t f = 1; f + 1 < c.LtpWords; ++f) EXPECT_EQ(fields[f], ltps[i][f + 1]) << lines[i + 1];
      // No system power: luminaires per km alone, the rest left empty and said why.
      EXPECT_EQ(fields[c.LtpWords + 1] + fields[c.LtpWords + 2] + fields[c.LtpWords + 3], "") << lines[i + 1];
      EXPECT_EQ(fields[c.LtpWords + 4], "system power unknown") << lines[i + 1];
    }
    // Two single checks name the same maxima.
    for (const size_t i : {size_t{0}, ltps.size() - 1}) {
      std::vector<std::string> check{"check", "--height", ltps[i][0], "--width", c.Width, "--spacing", "20"};
      if (c.Table == "pathway") check.push_back("--pathway");
      check.insert(check.end(), common.begin(), common.end());
      const CliRun one = Cli(check);
      ASSERT_EQ(one.Status, 0) << one.Err;
      // To the millimetre where the table's one decimal rounds it up.
      const bool same = one.Out.find("Maximum compliant spacing: " + ltps[i][2] + " m\n") != std::string::npos;
      const bool roundedUp = one.Out.find("(the spacing table rounds it up to " + ltps[i][2] + " m)\n") != std::string::npos;
      EXPECT_TRUE(same || roundedUp) << one.Out;
    }
  }
}

// With a system power and an operating profile the energy fields are the
// energy table's luminaires per km, D_P, D_E and kWh/km/yr of each height.
TEST(ExploreCommand, EnergyFieldsAreTheEnergyTables) {
  const std::vector<std::string> common{"--itable", kSample, "--ip",  "6",       "--light-source", "HPS",
                                        "--category", "P3", "--power", "160", "--hours", "3000", "--dim", "50%:1200"};
  std::vector<std::string> explore{"explore", "--width", "16", "--vary", "height:6:8:1"};
  explore.insert(explore.end(), common.begin(), common.end());
  const CliRun csv = Cli(explore);
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  std::vector<std::string> energy{"energy", "--heights", "6:8:1", "--widths", "16:16:1"};
  energy.insert(energy.end(), common.begin(), common.end());
  const CliRun table = Cli(energy);
  ASSERT_EQ(table.Status, 0) << table.Err;
  // Column 7, W/km, has no CSV field and is skipped; the CSV for local road has 12 fields, as in
  // the test above.
  const std::vector<std::vector<std::string>> rows = LtpRows(table.Out, 11);  // H W S Eav A P Lum/km W/km D_P D_E kWh
  const std::vector<std::string> lines = Split(csv.Out, '\n');
  ASSERT_EQ(rows.size(), 3u) << table.Out;
  ASSERT_EQ(lines.size(), rows.size() + 2) << csv.Out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i + 1], ',');
    ASSERT_EQ(fields.size(), 12u) << lines[i + 1];
    EXPECT_EQ(fields[1], rows[i][2]);
    // With a power given, energy_note is left empty.
    EXPECT_EQ((std::vector<std::string>{fields[7], fields[8], fields[9], fields[10], fields[11]}),
              (std::vector<std::string>{rows[i][6], rows[i][8], rows[i][9], rows[i][10], ""}))
        << lines[i + 1];
  }
}

// Usage errors exit with status 1 and values outside the allowed range exit with status 2. Each
// refusal must also leave standard output empty.
TEST(ExploreCommand, RefusesWhatItCannotStep) {
  struct Refusal {
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  };
  const std::vector<std::string> lum{"--itable", kSample, "--ip", "6", "--light-source", "HPS"};
  // The luminaire options go after the given arguments, so the subcommand stays first.
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), lum.begin(), lum.end());
    return args;
  };
  const std::vector<Refusal> refusals = {
      {with({"explore", "--width", "16"}), 1, "explore needs --vary NAME:FROM:TO:STEP"},
      {with({"local", "--vary", "height:6:9:1"}), 1, "--vary belongs to explore"},
      {with({"explore", "--width", "16", "--vary", "pole:6:9:1"}), 1, "NAME is height, width"},
      {with({"explore", "--width", "16", "--vary", "height:9:6:1"}), 1, "FROM at most TO"},
      {with({"explore", "--width", "16", "--vary", "height:6:9"}), 1, "NAME:FROM:TO:STEP"},
      {with({"explore", "--vary", "height:6:9:1"}), 1, "explore needs --height H and --width W"},
      {with({"explore", "--width", "16", "--vary", "height:18:21:1"}), 2, "Mounting height must be between"},
      {with({"explore", "--height", "7", "--vary", "width:30:41:1"}), 2, "Road reserve width must be between"},
  };
  for (const Refusal& r : refusals) {
    const CliRun run = Cli(r.Args);
    EXPECT_EQ(run.Status, r.Status) << r.Err;
    EXPECT_NE(run.Err.find(r.Err), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace
}  // namespace wayglow
