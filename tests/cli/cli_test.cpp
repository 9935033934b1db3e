#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/console_host.h"
#include "exchange/source_files.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::CliResult;
using testing::RunQuillon;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";
const std::string kRunDate = "2027-01-01 09:05:03";
// Relative photometry, two lamps of 2900 lm; the main throw along C 0.
const std::string kRoadIes =
    "IESNA:LM-63-2002\n[LUMINAIRE] ROAD\n[LAMP] 70W HPS\nTILT=NONE\n2 2900 1 3 4 1 2 0 0 0\n1 1 140\n"
    "0 45 90\n0 90 180 270\n400 900 50\n400 300 10\n400 100 0\n400 300 10\n";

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
      // The reports that print the rating and the light source need them; a
      // listing and a batch (each file's own light source) do not.
      {{"intensity", "--itable", kSample, "--light-source", "HPS"},
       2,
       "Wayglow - Data Validation: An IP Rating has not been selected for the luminaire."},
      {{"intensity", "--itable", kSample, "--ip", "6"},
       2,
       "Select a Light Source corresponding to that used in the luminaire."},
      {{"batch", "local", kSample, kSample, "--light-source", "HPS", "--description", "x"},
       2,
       "An IP Rating has not been selected for the luminaire."},
      {{"listing", "--angles", "--itable", kSample}, 0, ""},
      {{"listing", "--as-file", "--itable", kSample, "--ip", "6"}, 0, ""},
      {{"convert", kSample, "-o", "/tmp/x.cie", "--lamp-set", "0"}, 1, "--lamp-set takes a set number"},
      {{"local", "--itable", kSample, "--lamp-set", "2"}, 1, "--lamp-set goes with convert and batch"},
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
       "quillon-cli: batch needs at least 2 files (for one I-table use local or pathway)"},
      {{"batch", "local", kSample, "/tmp/other.cie", "--description", "x"}, 1, "must lie in one folder"},
      // Options that are wrong in themselves, named as such.
      {{"ltp-table", "--run-date", "2027-02-31 09:00:00"}, 1, "--run-date must be a date"},
      {{"ltp-table", "--run-date", "2027-02-29 09:00:00"}, 1, "--run-date must be a date"},
      {{"ltp-table", "--run-date", "0000-01-01 09:00:00"}, 1, "--run-date must be a date"},
      {{"ltp-table", "-o", ""}, 1, "-o needs a file name"},
      {{"uwlr", "--itable", kSample, "--ip", "6", "--light-source", "MH"}, 1, "uwlr needs --range START:FINISH:STEP"},
      {{"batch", "local", kSample, kSample, "--ip", "6", "--light-source", "MH"}, 1, "batch needs --description"},
      {{"local", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--csv", "table.csv"}, 1, "--csv belongs to batch"},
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
                              "ltp-table", "--ignore-adjacent-span", "--run-date", "convert", "--street-side"}) {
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

TEST(Cli, LeapDaysAreDates) {
  const CliResult r = RunQuillon({"ltp-table", "--run-date", "2028-02-29 23:59:59"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("29/ 2/2028"), std::string::npos);
}

// -o never replaces a file the run reads, under any spelling of its path.
TEST(Cli, OutputNeverOverwritesTheItable) {
  TempFolder folder;
  const std::string sample = ReadBytes(kSample);
  const std::string itable = folder.Write("lum.cie", sample);
  for (const std::string& output : {itable, folder.path() + "./lum.cie"}) {
    const CliResult r =
        RunQuillon({"listing", "--angles", "--itable", itable, "--ip", "6", "--light-source", "MH", "-o", output});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "quillon-cli: -o names the input file " + itable + "\n");
  }
  const CliResult batch = RunQuillon({"batch", "local", itable, folder.Write("b.cie", sample), "--ip", "6",
                                      "--light-source", "MH", "--description", "x", "-o", itable});
  EXPECT_EQ(batch.Status, 1);
  EXPECT_EQ(ReadBytes(itable), sample);
  const CliResult csv = RunQuillon({"batch", "local", itable, folder / "b.cie", "--ip", "6", "--light-source", "MH",
                                    "--description", "x", "--csv", folder.path() + "./lum.cie"});
  EXPECT_EQ(csv.Status, 1);
  EXPECT_EQ(csv.Err, "quillon-cli: --csv names the input file " + itable + "\n");
  EXPECT_EQ(ReadBytes(itable), sample);
}

// A table holding a value that is no intensity is unreadable in every command
// alike, wherever the value lies (here the last of an asymmetric table, which
// no 9999 check looks at); so is an empty or blank file.
TEST(Cli, ImpossibleIntensitiesAndBlankFilesGetTheItableVerdictEverywhere) {
  TempFolder folder;
  std::string table = ReadBytes(std::string(WAYGLOW_FIXTURES) + "/photometry/07-posttop-hps150-type5-square.cie");
  const size_t last = table.rfind("   0\r\n");
  ASSERT_EQ(last + 6, table.size());
  std::vector<std::string> files;
  for (const char* value : {"  -5", "4e04", " 1e9"}) files.push_back(folder.Write(std::string(value) + ".cie", table.replace(last, 4, value)));
  files.push_back(folder.Write("empty.cie", ""));
  files.push_back(folder.Write("blank.cie", "   \r\n  \r\n"));
  const std::vector<std::vector<std::string>> commands = {
      {"local"}, {"pathway"}, {"listing", "--angles"}, {"listing", "--as-file"},
      {"intensity"}, {"env-vertical"}, {"uwlr", "--range", "0:10:5"}};
  for (const auto& file : files) {
    for (auto args : commands) {
      args.insert(args.end(), {"--itable", file, "--ip", "6", "--light-source", "HPS"});
      const CliResult r = RunQuillon(args);
      EXPECT_EQ(r.Status, 3) << args[0] << " " << file << "\n" << r.Err;
      EXPECT_NE(r.Err.find("Check that the data in file is in the CIE/SAASTAN Format."), std::string::npos)
          << args[0] << " " << file << "\n" << r.Err;
      EXPECT_EQ(r.Out, "");
    }
  }
}

// A line break in the job name or a path would break the report's CR LF lines.
TEST(Cli, ControlCharactersInReportLinesBecomeBlanks) {
  const CliResult r = RunQuillon({"local", "--itable", kSample, "--ip", "6", "--light-source", "MH", "--job",
                                  "North\ncar park\tstage 2", "--heights", "6:6:1", "--widths", "8:8:2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("North car park stage 2"), std::string::npos);
  size_t lineFeeds = 0, crLfs = 0;
  for (size_t i = 0; i < r.Out.size(); ++i) {
    if (r.Out[i] != '\n') continue;
    ++lineFeeds;
    if (i > 0 && r.Out[i - 1] == '\r') ++crLfs;
  }
  EXPECT_EQ(lineFeeds, crLfs);
  EXPECT_EQ(r.Out.find('\t'), std::string::npos);
}

// A form feed in any typed text would end the printed page early and blank
// its line: in every report, table and job it is a blank like any other
// control character.
TEST(Cli, AFormFeedInATypedTextIsABlankEverywhere) {
  TempFolder folder;
  for (const char* option : {"--lamp", "--job", "--company", "--description", "--stores-code"}) {
    SCOPED_TRACE(option);
    const std::string job = folder / (std::string(option + 2) + ".wayglow");
    const CliResult r = RunQuillon({"local", "--itable", kSample, "--ip", "6", "--light-source", "HPS", option,
                                    "AB\fCD", "--heights", "6:6:1", "--widths", "8:8:2", "--save-job", job});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("AB CD"), std::string::npos);
    // The report's own page ends alone stand on their lines.
    for (size_t at = r.Out.find('\f'); at != std::string::npos; at = r.Out.find('\f', at + 1)) {
      EXPECT_TRUE((at == 0 || r.Out[at - 1] == '\n') && r.Out.compare(at + 1, 2, "\r\n") == 0) << at;
    }
    EXPECT_EQ(ReadBytes(job).find("\\f"), std::string::npos);
    const CliResult again = RunQuillon({"run", job});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Out.find("AB CD"), std::string::npos);
  }
  TempFolder batch;
  const std::string a = batch.Write("a.cie", ReadBytes(kSample)), b = batch.Write("b.cie", ReadBytes(kSample));
  const CliResult r = RunQuillon({"batch", "local", a, b, "--ip", "6", "--light-source", "HPS", "--description",
                                  "AB\fCD", "--heights", "6:6:1", "--widths", "8:8:2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(batch / "MultiResults.csv").find('\f'), std::string::npos);
  // An I-table's row holds its own header text; the typed description is the report's.
  EXPECT_NE(r.Out.find("AB CD"), std::string::npos);

  // A name Windows-1252 cannot hold keeps its letters in the table and is
  // said to be "?" in the text report.
  const std::string otahuhu = "\xC5\x8Ct\xC4\x81huhu";
  const std::string c = batch.Write(otahuhu + ".cie", ReadBytes(kSample));
  const CliResult named = RunQuillon({"batch", "local", a, c, "--ip", "6", "--light-source", "HPS", "--description",
                                      otahuhu, "--heights", "6:6:1", "--widths", "8:8:2"});
  ASSERT_EQ(named.Status, 0) << named.Err;
  EXPECT_NE(ReadBytes(batch / "MultiResults.csv").find("\r\n" + otahuhu + ".cie,"), std::string::npos);
  EXPECT_NE(named.Out.find("?t?huhu"), std::string::npos);
  EXPECT_NE(named.Err.find("are printed as \"?\""), std::string::npos) << named.Err;
}

// Two outputs on one file (or an output on an input), by any spelling or
// link, are refused before anything is written.
TEST(Cli, TwoOutputsOnOneFileAreRefused) {
  TempFolder folder;
  const std::string sample = ReadBytes(kSample);
  const std::string a = folder.Write("a.cie", sample), b = folder.Write("b.cie", sample);
  std::filesystem::create_symlink(folder / "out.txt", folder / "link.txt");
  std::filesystem::create_symlink(a, folder / "input-link.csv");
  const std::vector<std::string> local = {"local", "--itable", a, "--ip", "6", "--light-source", "HPS"};
  const std::vector<std::string> batchRun = {"batch", "local", a, b, "--ip", "6", "--light-source", "HPS",
                                             "--description", "x"};
  struct Case {
    std::vector<std::string> base, extra;
    const char* err;
  };
  const Case cases[] = {
      {batchRun, {"--csv", folder / "out.txt", "-o", folder / "link.txt"}, "--csv and -o name one file"},
      {batchRun, {"--csv", folder / "sub/../out.txt", "--report-pdf", folder / "out.txt"}, "--report-pdf and --csv name one file"},
      {batchRun, {"-o", folder / "MultiResults.csv"}, "-o and the batch's table of results name one file"},
      {batchRun, {"--csv", folder / "input-link.csv"}, "--csv names the input file"},
      {local, {"--save-job", folder / "link.txt", "--report-pdf", folder / "./out.txt"}, "--save-job and --report-pdf name one file"},
  };
  std::filesystem::create_directory(folder / "sub");
  for (const Case& c : cases) {
    std::vector<std::string> args = c.base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliResult r = RunQuillon(args);
    EXPECT_EQ(r.Status, 1) << c.err;
    EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt")) << c.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "MultiResults.dat")) << c.err;
  }
  EXPECT_EQ(ReadBytes(a), sample);
}

// Told where, the results and their table go there and the folder of the
// files gets nothing.
TEST(Cli, BatchResultsMayGoElsewhere) {
  TempFolder folder, elsewhere;
  const std::string sample = ReadBytes(kSample);
  const std::string a = folder.Write("a.cie", sample), b = folder.Write("b.cie", sample);
  const CliResult r = RunQuillon({"batch", "local", a, b, "--ip", "6", "--light-source", "HPS", "--description", "x",
                                  "-o", elsewhere / "r.dat", "--csv", elsewhere / "r.csv", "--heights", "6:6:1",
                                  "--widths", "8:8:2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(elsewhere / "r.dat").rfind("\r\n\f\r\n"), ReadBytes(elsewhere / "r.dat").size() - 5);
  EXPECT_EQ(ReadBytes(elsewhere / "r.csv").rfind("\xEF\xBB\xBF" "File,", 0), 0u);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"a.cie", "b.cie"}));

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

// The column of the header row named `name`.
size_t Column(const std::vector<std::string>& header, const std::string& name) {
  const auto at = std::find(header.begin(), header.end(), name);
  EXPECT_NE(at, header.end()) << name;
  return static_cast<size_t>(at - header.begin());
}

// RFC 4180: fields separated by commas, quoted fields with doubled quotes
// (which may hold commas and line breaks), records ending in CR LF.
// The table is UTF-8 after its byte-order mark, which is checked and left out.
std::vector<std::vector<std::string>> ReadCsv(const std::string& file) {
  EXPECT_EQ(file.rfind("\xEF\xBB\xBF", 0), 0u) << "no UTF-8 byte-order mark";
  const std::string text = file.substr(std::min<size_t>(3, file.size()));
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      EXPECT_TRUE(field.empty() && !wasQuoted) << "a quote inside an unquoted field";
      quoted = wasQuoted = true;
    } else if (c == ',' || c == '\r') {
      EXPECT_TRUE(c == ',' || (i + 1 < text.size() && text[i + 1] == '\n')) << "a CR without LF";
      rows.back().push_back(field);
      field.clear();
      wasQuoted = false;
      if (c == '\r') {
        ++i;
        rows.emplace_back();
      }
    } else {
      EXPECT_NE(c, '\n') << "a bare LF";
      field += c;
    }
  }
  EXPECT_FALSE(quoted);
  EXPECT_TRUE(rows.back().empty() && field.empty()) << "the last record ends in CR LF";
  rows.pop_back();
  return rows;
}

// A maker's catalogue: I-tables, IES and EULUMDAT files and a broken one in
// one folder. The converted files run with their own flux and street side and
// say so in their reports; the broken one gets its reason and the run goes on;
// the table of results has a row per file, height and width.
TEST(Cli, BatchConvertsACatalogueAndWritesItsTable) {
  TempFolder folder;
  const std::string cie = folder.Write("a-sample.cie", ReadBytes(kSample));
  const std::string ies = folder.Write("b-road.ies", kRoadIes);
  // Absolute photometry of 4200 lm stated, rotationally symmetric.
  const std::string ldt = folder.Write(
      "c-post.ldt", testing::LdtFile(1, 90, {0, 45, 90, 135, 180},
                                     [](double, double g) { return g > 90 ? 0.0 : 900 - 5 * g; }, -1, 4200));
  const std::string broken = folder.Write("d-broken.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 x\n");
  const std::string table = folder / "table.csv";
  const CliResult r = RunQuillon({"batch", "local", cie, ies, ldt, broken, "--ip", "6", "--light-source", "HPS",
                                  "--description", "Catalogue \"2026\"", "--heights", "6:7:1", "--widths", "8:10:2",
                                  "--run-date", kRunDate, "--csv", table});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, ReadBytes(folder / "MultiResults.dat"));
  // Told where, the table goes there alone.
  EXPECT_FALSE(std::filesystem::exists(folder / "MultiResults.csv"));
  for (const char* line : {"        I-table Filename: ", "               Converted: IES LM-63-2002, in memory\r\n",
                           "  Initial Lamp Flux From: the lamps of the file\r\n",
                           "       Initial Lamp Flux: 5800 lms\r\n",
                           "  Initial Lamp Flux From: the luminaire flux the file states\r\n",
                           "       Initial Lamp Flux: 4200 lms\r\n", "           Not Converted: d-broken.ies, line 3"}) {
    EXPECT_NE(r.Out.find(line), std::string::npos) << line;
  }
  EXPECT_NE(r.Out.find("Street Side: file azimuth "), std::string::npos);
  EXPECT_EQ(r.Err, "");

  const std::vector<std::vector<std::string>> rows = ReadCsv(ReadBytes(table));
  ASSERT_EQ(rows.size(), 1u + 3 * 4 + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"File", "Format", "Street side (file azimuth)", "Luminaire description",
                                               "Initial lamp flux (lm)", "Light source", "Light source from",
                                               "De-rating", "Maintenance factor", "Upcast (degrees)", "Category",
                                               "Arrangement", "Offset (m)", "Mounting height (m)", "Width (m)",
                                               "Maximum spacing (m)", "UWLR (%)", "Problem", "Warning",
                                               "Eav at maximum spacing (lx)", "System power (W)", "Luminaires/km",
                                               "D_P (W/(lx·m²))", "D_E (Wh/m² a year)", "kWh/km a year",
                                               "Energy note"}));
  struct Expected {
    size_t row;
    const char* file;
    const char* format;
    const char* description;  // each file's own luminaire text
    const char* flux;
    const char* power;  // the IES file's input watts, the EULUMDAT lamp set's wattage
  };
  for (const Expected e :
       {Expected{1, "a-sample.cie", "I-table", "SAMPLE POST TOP 150W HPS TYPE III", "3800", ""},
        Expected{5, "b-road.ies", "IES LM-63-2002", "ROAD", "5800", "140"},
        Expected{9, "c-post.ldt", "EULUMDAT", "STREET LUMINAIRE - SL-100 - ACME LIGHTIN", "4200", "50"}}) {
    for (size_t k = 0; k < 4; ++k) {
      const std::vector<std::string>& row = rows[e.row + k];
      ASSERT_EQ(row.size(), 26u);
      EXPECT_EQ(row[20], e.power);
      // The energy figures of a compliant spacing; without a power, the reason.
      EXPECT_EQ(row[19].empty(), row[15].empty());
      EXPECT_EQ(row[24].empty(), row[15].empty() || *e.power == '\0');
      EXPECT_EQ(row[25], !row[15].empty() && *e.power == '\0' ? "system power unknown" : "");
      EXPECT_EQ(row[0], e.file);
      EXPECT_EQ(row[1], e.format);
      EXPECT_EQ(row[2].empty(), std::string(e.format) == "I-table");
      EXPECT_EQ(row[3], e.description);
      EXPECT_EQ(row[4], e.flux);
      // --light-source fixes one for every file; P4 de-rates HPS.
      EXPECT_EQ(row[5], "HPS");
      EXPECT_EQ(row[6], "the luminaire description, for every file");
      EXPECT_EQ(row[7], "0.75");
      EXPECT_EQ(row[8], "0.7");
      EXPECT_EQ(row[9], "5");
      EXPECT_EQ(row[10], "P4");
      EXPECT_EQ(row[11], "Single Side");
      EXPECT_EQ(row[12], k % 2 == 0 ? "2" : "2.5");  // a quarter of the reserve
      EXPECT_EQ(row[13], k < 2 ? "6.0" : "7.0");
      EXPECT_EQ(row[14], k % 2 == 0 ? "8.0" : "10.0");
      // A spacing as the report prints it, or empty where none complies.
      EXPECT_TRUE(row[15].empty() || row[15].find_first_not_of("0123456789.") == std::string::npos) << row[15];
      EXPECT_FALSE(row[16].empty());
      EXPECT_EQ(row[17], "");
    }
  }
  // The spacings are those of the report's table.
  const std::string& first = rows[1][15];
  EXPECT_NE(r.Out.find("  6.0 | " + (first.empty() ? std::string("   -") : std::string(5 - first.size(), ' ') + first)),
            std::string::npos);
  const std::vector<std::string>& last = rows.back();
  EXPECT_EQ(last[0], "d-broken.ies");
  EXPECT_EQ(last[3], "Catalogue \"2026\"");
  EXPECT_EQ(last[4], "");
  EXPECT_EQ(last[15], "");
  EXPECT_EQ(last[17].rfind("d-broken.ies, line 3", 0), 0u) << last[17];

  // Read by the columns' names: the IES file's street side is where its
  // light throws, and every number keeps the zero before its point (a UWLR
  // below 1 % is among them).
  const size_t file = Column(rows[0], "File"), side = Column(rows[0], "Street side (file azimuth)");
  bool belowOne = false;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    if (row.at(file) == "b-road.ies") { EXPECT_EQ(row.at(side), "0"); }
    for (const char* name : {"Mounting height (m)", "Width (m)", "Maximum spacing (m)", "UWLR (%)"}) {
      const std::string& value = row.at(Column(rows[0], name));
      if (value.empty()) continue;
      EXPECT_TRUE(std::regex_match(value, std::regex(R"(\d+\.\d)"))) << name << " " << value;
      belowOne = belowOne || value.starts_with("0.");
    }
  }
  EXPECT_TRUE(belowOne);
}

// Each file's spacing table as its report prints it: a row of the height and
// a cell per width ("-" where none complies), by the file's name.
std::map<std::string, std::vector<std::vector<std::string>>> ReportTables(const std::string& out) {
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  std::istringstream in(out);
  std::string file;
  const std::regex row(R"(^\s*\d+\.\d \|.*\|\r?$)");
  for (std::string line; std::getline(in, line);) {
    if (line.find("I-table Filename: ") != std::string::npos) {
      file = line.substr(line.find_last_of('/') + 1);
      if (file.ends_with('\r')) file.pop_back();
    } else if (std::regex_match(line, row)) {
      std::istringstream words(line);
      std::vector<std::string> cells;
      for (std::string w; words >> w;) {
        if (w != "|") cells.push_back(w);
      }
      tables[file].push_back(cells);
    }
  }
  return tables;
}

// --flux holds for every file of a batch, the converted ones too; the table
// of results holds each file's spacings as its report prints them, an empty
// cell where the report has "-".
TEST(Cli, BatchFluxHoldsForEveryFileAndTheTableIsTheReports) {
  TempFolder folder;
  const std::string cie = folder.Write("a-sample.cie", ReadBytes(kSample));
  const std::string ies = folder.Write("b-road.ies", kRoadIes);
  const std::string table = folder / "table.csv";
  const CliResult r = RunQuillon({"batch", "local", cie, ies, "--ip", "6", "--light-source", "HPS", "--description",
                                  "Catalogue", "--category", "P3", "--flux", "1000", "--heights", "6:7:1", "--widths",
                                  "8:12:4", "--run-date", kRunDate, "--csv", table});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::vector<std::string>> rows = ReadCsv(ReadBytes(table));
  ASSERT_FALSE(rows.empty());
  const size_t file = Column(rows[0], "File"), flux = Column(rows[0], "Initial lamp flux (lm)"),
               height = Column(rows[0], "Mounting height (m)"), spacing = Column(rows[0], "Maximum spacing (m)");
  std::map<std::string, std::vector<std::vector<std::string>>> fromCsv;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    EXPECT_EQ(row.at(flux), "1000") << row.at(file);
    auto& rowsOfFile = fromCsv[row.at(file)];
    if (rowsOfFile.empty() || rowsOfFile.back()[0] != row.at(height)) rowsOfFile.push_back({row.at(height)});
    rowsOfFile.back().push_back(row.at(spacing).empty() ? "-" : row.at(spacing));
  }
  EXPECT_EQ(fromCsv, ReportTables(r.Out));
  ASSERT_EQ(fromCsv.size(), 2u);
  EXPECT_EQ(fromCsv["b-road.ies"].back().back(), "-");  // a cell where none complies is among them
}

// Without --light-source each converted file runs with the light source its
// lamp text names, and only an HPS or LPS one is de-rated; an I-table names
// none and is refused with its reason. With --light-source, one for all.
TEST(Cli, BatchKeepsEachFilesOwnLightSource) {
  TempFolder folder;
  const std::string led = folder.Write(
      "a-led.ies",
      "IESNA:LM-63-2002\n[LUMINAIRE] LED ROAD\n[LAMP] 60W LED module\nTILT=NONE\n1 -1 1 3 4 1 2 0 0 0\n1 1 60\n"
      "0 45 90\n0 90 180 270\n2000 4500 250\n2000 1500 50\n2000 500 0\n2000 1500 50\n");
  const std::string hps = folder.Write(
      "b-hps.ldt", testing::LdtFile(1, 90, {0, 45, 90, 135, 180},
                                    [](double, double g) { return g > 90 ? 0.0 : 300 - g; }, 1, 14500,
                                    testing::LdtLampSets({"1|HPS 150W|14500|2000|25|170"})));
  const std::string cie = folder.Write("c-sample.cie", ReadBytes(kSample));
  const auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"batch", "local", led, hps, cie, "--ip", "6", "--description", "Mixed",
                                     "--heights", "6:6:1", "--widths", "10:10:1", "--run-date", kRunDate};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliResult r = RunQuillon(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return std::pair{r, ReadCsv(ReadBytes(folder / "MultiResults.csv"))};
  };
  struct Row {
    const char* source;
    const char* from;
    const char* derating;
  };
  const auto expect = [](const std::vector<std::vector<std::string>>& rows, const std::vector<Row>& expected) {
    ASSERT_EQ(rows.size(), 1 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(rows[i + 1][0]);
      EXPECT_EQ(rows[i + 1][5], expected[i].source);
      EXPECT_EQ(rows[i + 1][6].rfind(expected[i].from, 0), 0u) << rows[i + 1][6];
      EXPECT_EQ(rows[i + 1][7], expected[i].derating);
    }
  };
  const auto [own, ownRows] = run({});
  expect(ownRows, {{"LED", "the file's lamp text (60W LED module)", "1"},
                   {"HPS", "the file's lamp text (HPS 150W)", "0.75"},
                   {"", "the luminaire description (an I-table names none)", ""}});
  EXPECT_NE(ownRows[3][17].find("its light source is not known"), std::string::npos) << ownRows[3][17];
  EXPECT_NE(own.Out.find("            Light Source: LED - Light Emitting Diode\r\n"), std::string::npos);
  EXPECT_NE(own.Out.find("       Light Source From: the file's lamp text (HPS 150W)\r\n"), std::string::npos);
  EXPECT_NE(own.Out.find("                           was de-rated by a factor of 0.75 before"), std::string::npos);

  const auto [fixed, fixedRows] = run({"--light-source", "MH"});
  expect(fixedRows, {{"MH", "the luminaire description, for every file", "1"},
                     {"MH", "the luminaire description, for every file", "1"},
                     {"MH", "the luminaire description, for every file", "1"}});
  EXPECT_EQ(fixed.Out.find("was de-rated"), std::string::npos);
}

// EULUMDAT lamp sets are alternatives: the first by default, --lamp-set N or
// all; a normalised file's doubtful flux is warned about on standard error,
// and the I-table is written all the same.
TEST(Cli, ConvertChoosesTheLampSetAndWarnsOfADoubtfulFlux) {
  TempFolder folder;
  const std::string ldt = folder.Write(
      "two-sets.ldt",
      testing::LdtFile(1, 90, testing::Steps(0, 180, 5), [](double, double g) { return g > 90 ? 0.0 : 400.0; }, 1, 1,
                       testing::LdtLampSets({"1|LED110|9408|3000|80|72", "1|LED120|10080|3000|80|79"})));
  struct Case {
    std::vector<std::string> extra;
    const char* lamps;
    const char* used;
  };
  for (const Case& c : {Case{{}, "Lamps: 1, 9408 lm in all\n", "Lamp set used: set 1 of 2 "},
                        Case{{"--lamp-set", "2"}, "Lamps: 1, 10080 lm in all\n", "Lamp set used: set 2 of 2 "},
                        Case{{"--lamp-set", "all"}, "Lamps: 2, 19488 lm in all\n", "Lamp set used: all 2 sets lit together"}}) {
    std::vector<std::string> args = {"convert", ldt, "-o", folder / "two-sets.cie"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliResult r = RunQuillon(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (const char* fact : {c.lamps, c.used, "Lamp set 1: 1 x LED110, 9408 lm", "Lamp set 2: 1 x LED120, 10080 lm"}) {
      EXPECT_NE(r.Out.find(fact), std::string::npos) << fact << "\n" << r.Out;
    }
  }
  EXPECT_EQ(RunQuillon({"convert", ldt, "-o", folder / "x.cie", "--lamp-set", "3"}).Status, 1);

  // Lamp lumens of exactly 1000 while the lamp text names 2070 lm.
  const std::string ies = folder.Write(
      "normalised.ies", "IESNA:LM-63-2002\n[LAMP] LED 2070 lm\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n1 1 20\n"
                        "0 45 90\n0\n100 80 10\n");
  const CliResult r = RunQuillon({"convert", ies, "-o", folder / "normalised.cie"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Err.find("quillon-cli: warning: The lamps' flux is exactly 1000 lm"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("quillon-cli: warning: The lamp text names 2070 lm"), std::string::npos) << r.Err;
  EXPECT_NE(r.Out.find("Warning: The lamps' flux is exactly 1000 lm"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "normalised.cie"));
}

// A maker's file runs from memory in a batch: the same spacings, Eav and UWLR
// as the I-table the conversion writes, run as an I-table (one flux for both).
TEST(Cli, BatchOfAMakersFileGivesTheFiguresOfItsConvertedItable) {
  TempFolder makers, converted;
  const std::string ldt = makers.Write(
      "post.ldt", testing::LdtFile(1, 90, {0, 45, 90, 135, 180},
                                   [](double, double g) { return g > 90 ? 0.0 : 900 - 5 * g; }, -1, 4200));
  const std::string second = makers.Write("copy.ldt", ReadBytes(ldt));
  const std::string cie = converted / "post.cie";
  ASSERT_EQ(RunQuillon({"convert", ldt, "-o", cie}).Status, 0);
  const std::string cie2 = converted.Write("copy.cie", ReadBytes(cie));
  const std::vector<std::string> options = {"--ip", "6", "--light-source", "LED", "--description", "Catalogue",
                                            "--flux", "4200", "--power", "50", "--heights", "6:7:1", "--widths", "8:12:4"};
  std::vector<std::string> fromMakers = {"batch", "local", ldt, second}, fromItables = {"batch", "local", cie, cie2};
  fromMakers.insert(fromMakers.end(), options.begin(), options.end());
  fromItables.insert(fromItables.end(), options.begin(), options.end());
  ASSERT_EQ(RunQuillon(fromMakers).Status, 0);
  ASSERT_EQ(RunQuillon(fromItables).Status, 0);
  // The figures of each row (the texts that say where a file came from differ).
  const auto figures = [](const std::string& csv) {
    const std::vector<std::vector<std::string>> rows = ReadCsv(csv);
    std::vector<std::vector<std::string>> kept;
    for (const auto& row : rows) {
      std::vector<std::string> values;
      for (const char* name : {"Initial lamp flux (lm)", "Light source", "De-rating", "Mounting height (m)",
                               "Width (m)", "Maximum spacing (m)", "UWLR (%)", "Eav at maximum spacing (lx)",
                               "System power (W)", "Luminaires/km", "D_P (W/(lx·m²))", "D_E (Wh/m² a year)",
                               "kWh/km a year"}) {
        values.push_back(row.at(Column(rows[0], name)));
      }
      kept.push_back(values);
    }
    return kept;
  };
  EXPECT_EQ(figures(ReadBytes(makers / "MultiResults.csv")), figures(ReadBytes(converted / "MultiResults.csv")));
}

// An IES file into an I-table: the facts on standard output, the I-table at -o
// read by the listing like any other; a refused file writes nothing.
TEST(Cli, ConvertWritesTheItableAndPrintsTheFacts) {
  TempFolder folder;
  const std::string ies = folder.Write(
      "road.ies",
      "IESNA:LM-63-2002\n[TEST] 1\n[LUMINAIRE] ROAD LIGHT\nTILT=NONE\n1 2000 1 3 4 1 2 0 0 0\n1 1 50\n"
      "0 45 90\n0 90 180 270\n400 300 10\n400 900 50\n400 300 10\n400 100 0\n");
  const std::string cie = folder / "road.cie";
  const CliResult r = RunQuillon({"convert", ies, "-o", cie});
  ASSERT_EQ(r.Status, 0) << r.Err;
  for (const char* fact : {"Format: IES LM-63-2002\n", "Luminaire: ROAD LIGHT\n", "Lamps: 1, 2000 lm in all\n",
                           "Street side proposed: file azimuth 90; the main downward throw points to C 0 (file azimuth 90)\n",
                           "I-table: symmetric, 27 planes", "Peak: 450 cd per 1000 lm at C 0 (file azimuth 90), gamma 45\n",
                           "Written: "}) {
    EXPECT_NE(r.Out.find(fact), std::string::npos) << fact << "\n" << r.Out;
  }
  EXPECT_EQ(ReadBytes(cie).substr(0, 31), "   0   1   0   ROAD LIGHT\r\n 200");
  const CliResult listing =
      RunQuillon({"listing", "--as-file", "--itable", cie, "--ip", "6", "--light-source", "LED"});
  EXPECT_EQ(listing.Status, 0) << listing.Err;

  // Turned by 90: the source's C 0 faces the road, and its sides differ.
  ASSERT_EQ(RunQuillon({"convert", ies, "-o", cie, "--street-side", "0", "--description", "TURNED"}).Status, 0);
  EXPECT_EQ(ReadBytes(cie).substr(0, 27), "   0   0   0   TURNED\r\n 200");

  const std::string bad = folder.Write("bad.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 2000 1 3 4 2 2 0 0 0\n");
  const CliResult refused = RunQuillon({"convert", bad, "-o", folder / "bad.cie"});
  EXPECT_EQ(refused.Status, 3);
  EXPECT_EQ(refused.Err, "bad.ies, line 3, photometric type: the file holds type B photometry; only type C "
                         "(photometric type 1) can be converted\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.cie"));
  EXPECT_EQ(RunQuillon({"convert", ies}).Status, 1);
  EXPECT_EQ(RunQuillon({"convert", ies, "-o", ies}).Status, 1);
  EXPECT_EQ(RunQuillon({"convert", ies, "-o", cie, "--street-side", "east"}).Status, 1);
}

TEST(ConsoleHost, LineBreaksStartIndentedLines) {
  EXPECT_EQ(ConsoleHost::FormatMessage("T", "one\r\rtwo"), "T: one\n  \n  two");
}

}  // namespace
}  // namespace wayglow
