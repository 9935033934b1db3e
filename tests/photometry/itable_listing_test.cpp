/*
 * Tests the I-table listing report. Each test prepares a working copy of an I-table with
 * PrepareWorkingCopy, calls WriteItableListing in one of two modes, and reads back the bytes
 * written to the report work file. The fixture fills AppState with a fixed company name, run date,
 * path and luminaire, so the output can be compared with golden text byte for byte or line by
 * line. The working copy must exist before WriteItableListing is called; without it the listing
 * fails, writes no report and hands nothing to the viewer.
 */
#include "photometry/itable_listing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_state.h"
#include "base/text_codec.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_text.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// WAYGLOW_FIXTURES comes from the build, so the fixture folder can be found from any working
// directory.
const std::string kFixtures = std::string(WAYGLOW_FIXTURES) + "/photometry/";
const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName;
// A table whose symmetry code is not symmetric, used where the listing has to split the planes
// over four blocks instead of two.
const std::string kAsymmetricFile = kFixtures + "07-posttop-hps150-type5-square.cie";

class ItableListingTest : public ::testing::Test {
 protected:
  // Both work files live inside the per-test temporary folder, so tests never share or keep a
  // working copy or a report.
  ItableListingTest() {
    state.Files.WorkingItableFile = folder / "tf-p1.tmp";
    state.Files.ReportWorkFile = folder / "tf-p3.tmp";
    state.CompanyName = "Brightway Lighting Design";
    // A fixed run date and time keep the run footer identical on every run, which the golden
    // comparison depends on.
    state.FixedRunDate = RunDateTime{2026, 3, 5, 14, 7, 9};
    state.ItablePath = "/srv/lighting/itables/Sample-PostTop-150W.cie";
    state.Luminaire.Description = "SAMPLE POST TOP 150W HPS TYPE III";
    state.Luminaire.LampText = "150W HPS";
    state.Luminaire.LightSource = kHPS;
    state.Luminaire.ClassificationType = 3;
  }

  // Prepares `itable` as the accepted I-table and returns the listing's bytes.
  std::string Listing(const std::string& itable, ListingMode mode) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void; a failed step still returns whatever bytes are there.
    EXPECT_EQ(PrepareWorkingCopy(host, itable, state.Files.WorkingItableFile), kPrepareOk);
    EXPECT_EQ(WriteItableListing(state, host, mode), ListingResult::Ok);
    return testing::ReadBytes(state.Files.ReportWorkFile);
  }
  // The listing's lines (CR LF taken off), as UTF-8.
  std::vector<std::string> ListingLines(const std::string& itable, ListingMode mode) {
    // Lines are cut at each CR LF, so the report is expected to end with CR LF.
    const std::string bytes = Listing(itable, mode);
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
      const size_t end = bytes.find("\r\n", start);
      // Converting each line from Windows-1252 lets the tests compare against ordinary UTF-8
      // literals.
      lines.push_back(Cp1252ToUtf8(bytes.substr(start, end - start)));
      start = end + 2;
    }
    return lines;
  }

  // Holds both work files; constructed before the constructor body runs, so the paths built from
  // it are valid there.
  TempFolder folder;
  AppState state;
  // Records the messages, beeps and shown reports that the writer sends to the host, for the tests
  // to inspect.
  RecordingHost host;
};

// Returns lines.size() when `line` does not occur at or after `from`; for example, searching for
// "." from 0 gives the index of the first block's opening line.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  return static_cast<size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), line) - lines.begin());
}

// ---------------------------------------------------------------- whole reports

TEST_F(ItableListingTest, ReportsMatchTheirGoldenText) {
  struct Case {
    const char* golden;
    std::string itable;
    ListingMode mode;
  };
  const Case cases[] = {
      {"listing-sample-angles.txt", kSample, ListingMode::WithAngles},
      {"listing-sample-as-file.txt", kSample, ListingMode::AsInFile},
      {"listing-asymmetric-angles.txt", kAsymmetricFile, ListingMode::WithAngles},
      {"listing-asymmetric-as-file.txt", kAsymmetricFile, ListingMode::AsInFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    // This case changes shared state and never restores it, so the sample cases must come before
    // the asymmetric ones in the array; the luminaire is reset to defaults to match what its
    // golden files expect.
    if (c.itable == kAsymmetricFile) {
      state.ItablePath = "/srv/lighting/photometry/suppliers/07-posttop-hps150-type5-square.cie";
      state.Luminaire = LuminaireData();
      state.Luminaire.Description = "POST TOP 150W HPS TYPE V SQUARE CUTOFF";
    }
    // An exact byte comparison, so column widths, CR LF line ends and the encoding all have to
    // match.
    EXPECT_EQ(Listing(c.itable, c.mode), testing::ReadBytes(kFixtures + c.golden));
  }
}

// ---------------------------------------------------------------- with angles

TEST_F(ItableListingTest, SymmetricTableListsInTwoBlocks) {
  // The symmetric sample's 27 planes are listed in two blocks, so exactly one form feed separates
  // them.
  const auto lines = ListingLines(kSample, ListingMode::WithAngles);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
  const size_t formFeed = IndexOf(lines, "\f");
  ASSERT_LT(formFeed + 3, lines.size());
  EXPECT_EQ(lines[formFeed + 1], "");
  EXPECT_EQ(lines[formFeed + 2], "");
  // A block after a form feed opens with two blank lines and a "." line.
  EXPECT_EQ(lines[formFeed + 3], ".");

  // The first block's rule has one five-character cell for the gamma labels and 14 cells for its
  // 14 C planes.
  const std::string firstRule = "-----+" + [] {
    std::string s;
    for (int i = 0; i < 14; ++i) s += "----+";
    return s;
  }();
  // Dropping one "----+" cell (five characters) gives the second block's rule: 13 planes, from 5
  // to 90.
  const std::string secondRule = firstRule.substr(0, firstRule.size() - 5);
  EXPECT_EQ(lines[IndexOf(lines, ".") + 1], firstRule);
  EXPECT_EQ(lines[formFeed + 4], secondRule);
  EXPECT_EQ(lines[IndexOf(lines, ".") + 2],
            " C-> | 270  285  300  310  315  320  325  330  335  340  345  350  355    0 ");
  EXPECT_EQ(lines[formFeed + 5], " C-> |   5   10   15   20   25   30   35   40   45   50   60   75   90 ");
  // Counting from the end: the last block's closing "." sits four lines before the end of the
  // file.
  EXPECT_EQ(lines[lines.size() - 4], ".");  // the last block ends in "." before the run footer

  // Gamma labels are always five characters, whole angles without ".0".
  for (const char* label : {"    0|", "   10|", " 47.5|", "   90|", "102.5|", "  180|"}) {
    // Each gamma label appears once in each of the two blocks.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(label); }),
              2)
        << label;
  }
  // A value line: label, "|", then each value right-aligned in four columns and a blank.
  EXPECT_EQ(lines[IndexOf(lines, ".") + 4], "    0|" + [] {
    std::string s;
    for (int i = 0; i < 14; ++i) s += " 120 ";
    return s;
  }());
}

TEST_F(ItableListingTest, AsymmetricTableListsInFourBlocks) {
  // The 52 planes of the asymmetric table need four blocks, which means three form feeds and four
  // C header lines.
  const auto lines = ListingLines(kAsymmetricFile, ListingMode::WithAngles);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 3);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(" C-> |"); }),
            4);
  const size_t lastBlock = IndexOf(lines, " C-> | 195  200  205  210  215  220  225  230  240  255 ");
  ASSERT_LT(lastBlock, lines.size());
  // The last block holds 10 planes, so its rule has 10 value cells after the label cell.
  EXPECT_EQ(lines[lastBlock - 1], "-----+----+----+----+----+----+----+----+----+----+----+");
  EXPECT_NE(IndexOf(lines, "        Symmetry: NO"), lines.size());
}

// A classification of 0 or below is shown as "Not specified", while each light source constant
// maps to its own description line.
TEST_F(ItableListingTest, DescriptionLinesFollowTheLuminaire) {
  struct Case {
    int16_t classification;
    int16_t lightSource;
    std::string classificationLine, lightSourceLine;
  };
  const Case cases[] = {
      {0, kLightSourceNone, "  Classification: Not specified", "    Light Source: Unspecified"},
      {-2, kLED, "  Classification: Not specified", "    Light Source: LED - Light Emitting Diode"},
      {1, kMH, "  Classification: Type 1", "    Light Source: MH - Metal Halide"},
      {3, kHPS, "  Classification: Type 3", "    Light Source: HPS - High Pressure Sodium"},
  };
  for (const auto& c : cases) {
    state.Luminaire.ClassificationType = c.classification;
    state.Luminaire.LightSource = c.lightSource;
    const auto lines = ListingLines(kSample, ListingMode::WithAngles);
    // Checked before indexing, so a short report fails the test instead of reading past the
    // vector.
    ASSERT_GT(lines.size(), 16u);
    EXPECT_EQ(lines[8], "       Luminaire: SAMPLE POST TOP 150W HPS TYPE III");
    EXPECT_EQ(lines[9], "       Lamp Type: 150W HPS");
    EXPECT_EQ(lines[10], "        Symmetry: YES (about 90-270 azimuth angle plane)");
    EXPECT_EQ(lines[11], c.lightSourceLine);
    EXPECT_EQ(lines[12], "  Luminaire");
    EXPECT_EQ(lines[13], c.classificationLine);
    EXPECT_EQ(lines[14], ".");
  }
}

// The path is wrapped by characters, not bytes: 49 characters fit after the 18-character label,
// the 50th goes to a continuation line indented by 20 blanks. The accented path has 49 characters
// in 50 bytes and still fits on one line.
TEST_F(ItableListingTest, LongPathsContinueOnASecondLine) {
  const std::string folder33 = "/srv/lighting/photometry/itables/";
  const std::string path49 = folder33 + "0123456789ABCDEF";
  const std::string accented = folder33 + "\xC3\xA9" "123456789ABCDEF";  // 49 characters, 50 bytes
  struct Case {
    std::string path, firstLine, continuation;
  };
  const Case cases[] = {
      {path49, "I-table Filename: " + path49, ""},
      {path49 + "Z", "I-table Filename: " + path49, std::string(20, ' ') + "Z"},
      {accented, "I-table Filename: " + accented, ""},
      {accented + "Z", "I-table Filename: " + accented, std::string(20, ' ') + "Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    state.ItablePath = c.path;
    for (ListingMode mode : {ListingMode::WithAngles, ListingMode::AsInFile}) {
      const auto lines = ListingLines(kSample, mode);
      ASSERT_GT(lines.size(), 8u);
      EXPECT_EQ(lines[6], "");
      EXPECT_EQ(lines[7], c.firstLine);
      const std::string next =
          mode == ListingMode::WithAngles ? "       Luminaire: SAMPLE POST TOP 150W HPS TYPE III" : "";
      EXPECT_EQ(lines[8], c.continuation.empty() ? next : c.continuation);
    }
  }
}

// ---------------------------------------------------------------- as in file

TEST_F(ItableListingTest, AsInFileRebuildsTheHeaderAndRunsTheValuesOn) {
  // The header's first field 7.6 is listed as a whole four-column field ("   8"). The text after
  // the three numbers keeps its own blanks.
  const std::string itable = folder.Write(
      "twelve.cie", testing::ItableText(" 7.6   1   0   TWELVE  ", testing::DataLines(testing::TableValues(27))));
  ASSERT_EQ(PrepareWorkingCopy(host, itable, state.Files.WorkingItableFile), kPrepareOk);
  ASSERT_EQ(WriteItableListing(state, host, ListingMode::AsInFile), ListingResult::Ok);
  const std::string bytes = testing::ReadBytes(state.Files.ReportWorkFile);
  std::vector<std::string> lines;
  // These lines stay as raw bytes; no Windows-1252 conversion is applied here.
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_GT(lines.size(), 70u);
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], std::string(68, '-'));
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "   8   1   0        TWELVE  ");  // the text starts in column 21
  // 972 values: 57 full lines of 17, then a line of 3.
  for (size_t i = 12; i < 12 + 57; ++i) ASSERT_EQ(lines[i].size(), 68u) << i;
  EXPECT_EQ(lines[12].substr(0, 12), " 101 102 103");
  EXPECT_EQ(lines[13].substr(0, 12), " 118 119 120");
  // A four-digit value fills its field completely, so neighbouring values touch.
  EXPECT_EQ(lines[12 + 57], "362536263627");  // four-digit values run on without a gap, as in the file
  EXPECT_EQ(lines[12 + 58], "");
  EXPECT_EQ(lines[12 + 59], std::string(75, '-'));
}

// ---------------------------------------------------------------- hand-over and failures

TEST_F(ItableListingTest, ListingIsHandedToTheViewerWithItsHelpTopic) {
  // Each mode sets its own help topic. The host is reset on each pass so ShownReports and Messages
  // count only this listing.
  for (auto [mode, topic] : {std::pair{ListingMode::WithAngles, 29}, std::pair{ListingMode::AsInFile, 30}}) {
    host = RecordingHost();
    Listing(kSample, mode);
    EXPECT_EQ(state.ReportHelpTopic, topic);
    EXPECT_EQ(state.ViewerReportPath, state.Files.ReportWorkFile);
    EXPECT_EQ(host.ShownReports, std::vector<std::string>{state.Files.ReportWorkFile});
    EXPECT_TRUE(host.Messages.empty());
  }
}

// The constructor creates no working copy, so this first call has nothing to read. The earlier
// report file is left byte for byte as it was, and the message comes after a beep.
TEST_F(ItableListingTest, FailuresAreShownAndNothingIsHandedOver) {
  // No working copy: nothing is written, the old report stays.
  folder.Write("tf-p3.tmp", "earlier report");
  EXPECT_EQ(WriteItableListing(state, host, ListingMode::WithAngles), ListingResult::ItableUnreadable);
  EXPECT_EQ(testing::ReadBytes(state.Files.ReportWorkFile), "earlier report");
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Events.front(), "beep");
  EXPECT_EQ(host.Messages[0].Title, "Wayglow");
  EXPECT_EQ(host.Messages[0].Text,
            "Fatal Error occurred in processing selected I-Table file.\r\r"
            "Check that the data in file is in the CIE/SAASTAN Format.");

  // A report that cannot be created.
  host = RecordingHost();
  ASSERT_EQ(PrepareWorkingCopy(host, kSample, state.Files.WorkingItableFile), kPrepareOk);
  // The parent folder does not exist, so the report cannot be created. The error names the path,
  // no report is shown, and the help topic stays at 0.
  state.Files.ReportWorkFile = folder / "no-such-folder/tf-p3.tmp";
  EXPECT_EQ(WriteItableListing(state, host, ListingMode::AsInFile), ListingResult::ReportNotWritten);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
  EXPECT_EQ(host.Messages[0].Text, "The report file could not be written:\r" + state.Files.ReportWorkFile);
  EXPECT_TRUE(host.ShownReports.empty());
  EXPECT_EQ(state.ReportHelpTopic, 0);
}

}  // namespace
}  // namespace wayglow
