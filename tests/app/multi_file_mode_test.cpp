/*
 * Tests the settings file that multi-file mode remembers between sessions, the selection of a
 * batch of I-tables, and the run that takes each I-table in turn. WriteMultiFileModeFile and
 * ReadMultiFileModeFile are checked for their exact line layout, for round trips, and for the
 * optional trailing lines. The fixture keeps two folders: app, which holds the settings and
 * working files, and batch, which holds the selected files. A batch needs BeginMultiFileMode and
 * then AcceptMultiFileSelection before RunOverItables. RunOverItables hands each readable I-table
 * to an ItableCalculation, gathers the reports into a results file and shows that file through the
 * recording host.
 */
#include "app/multi_file_mode.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/validation.h"
#include "reports/report_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// Sets every field that the seven written lines carry, so the layout test can find each value at
// its own place.
MultiFileModeRecord SampleRecord() {
  MultiFileModeRecord r;
  r.Folder = "/data/itables/";
  r.Luminaire.LampFlux = 3800.0f;
  r.Luminaire.MaintenanceFactor = 0.7f;
  r.Luminaire.UpcastAngle = 5.0f;
  r.Luminaire.Description = "Post top, 150W, clear";
  r.Luminaire.LampText = "150W HPS";
  r.Luminaire.StoresCode = "ST-1";
  r.Luminaire.LightSource = 2;
  r.Luminaire.ClassificationType = 3;
  r.Luminaire.IpRating = 6;
  return r;
}

// The expected bytes read, by line: the folder; flux, maintenance factor and upcast angle;
// description; lamp text; stores code; light source and classification; IP rating. Each number has
// a leading sign place and a trailing space, 0.7 is written as ".7", and every line ends in CR LF.
TEST(MultiFileModeFile, WritesTheSevenLinesLaidOut) {
  TempFolder dir;
  const std::string path = dir / "Quillon-MultiFileMode.dat";
  ASSERT_TRUE(WriteMultiFileModeFile(path, SampleRecord()));
  // ReadBytes compares raw bytes, so the padding and the line ends are checked exactly, not just
  // the values.
  EXPECT_EQ(ReadBytes(path),
            "/data/itables/\r\n"
            " 3800  .7  5 \r\n"
            "Post top, 150W, clear\r\n"
            "150W HPS\r\n"
            "ST-1\r\n"
            " 2             3 \r\n"  // the second number's sign place is column 15
            " 6 \r\n");
}

// Commas at the start, inside, doubled and at the end of the description show that the reader
// takes a text line whole and does not split it on commas. A light source of -1 and a flux of zero
// check that negative and zero numbers survive the trip.
TEST(MultiFileModeFile, RoundTripKeepsCommasAndNegativeCodes) {
  TempFolder dir;
  const std::string path = dir / "m.dat";
  MultiFileModeRecord in = SampleRecord();
  in.Luminaire.Description = ",lead, inner,, and trailing,";
  in.Luminaire.LightSource = -1;
  in.Luminaire.LampFlux = 0.0f;
  in.Luminaire.MaintenanceFactor = 0.65f;
  ASSERT_TRUE(WriteMultiFileModeFile(path, in));
  const auto out = ReadMultiFileModeFile(path);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Folder, in.Folder);
  EXPECT_EQ(out->Luminaire.Description, in.Luminaire.Description);
  EXPECT_EQ(out->Luminaire.LampText, in.Luminaire.LampText);
  EXPECT_EQ(out->Luminaire.StoresCode, in.Luminaire.StoresCode);
  EXPECT_EQ(out->Luminaire.LampFlux, 0.0f);
  EXPECT_EQ(out->Luminaire.MaintenanceFactor, 0.65f);
  EXPECT_EQ(out->Luminaire.UpcastAngle, 5.0f);
  EXPECT_EQ(out->Luminaire.LightSource, -1);
  EXPECT_EQ(out->Luminaire.ClassificationType, 3);
  EXPECT_EQ(out->Luminaire.IpRating, 6);
  // The two choices of a batch of photometric files, each kept on its own.
  for (const auto& [flux, source] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
    in.OwnFlux = flux;
    in.OwnLightSource = source;
    ASSERT_TRUE(WriteMultiFileModeFile(path, in));
    // The file is rewritten for each combination before it is read, so each flag that comes back
    // comes from that pass's write.
    EXPECT_EQ(ReadMultiFileModeFile(path)->OwnFlux, flux);
    EXPECT_EQ(ReadMultiFileModeFile(path)->OwnLightSource, source);
  }
}

// The system power goes on a tenth line (the eighth and ninth then say
// whether files keep their own flux and light source); an unknown power
// writes the seven lines of old.
TEST(MultiFileModeFile, SystemPowerOnALineOfItsOwn) {
  TempFolder dir;
  const std::string path = dir / "m.dat";
  MultiFileModeRecord in = SampleRecord();
  in.Luminaire.SystemPower = 70.5f;
  ASSERT_TRUE(WriteMultiFileModeFile(path, in));
  // Both flags come from SampleRecord here, and OwnFlux reads back true, so lines eight and nine
  // each hold " 1 " before the power.
  EXPECT_TRUE(ReadBytes(path).ends_with(" 6 \r\n 1 \r\n 1 \r\n 70.5 \r\n"));
  const auto out = ReadMultiFileModeFile(path);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Luminaire.SystemPower, 70.5f);
  EXPECT_TRUE(out->OwnFlux);
  EXPECT_EQ(out->Luminaire.IpRating, 6);
  // Clearing OwnFlux changes only its own line; the power still reads back, so the tenth line is
  // found whatever the flags hold.
  in.OwnFlux = false;
  ASSERT_TRUE(WriteMultiFileModeFile(path, in));
  EXPECT_FALSE(ReadMultiFileModeFile(path)->OwnFlux);
  EXPECT_EQ(ReadMultiFileModeFile(path)->Luminaire.SystemPower, 70.5f);
}

// The fifth line is empty, so the stores code reads empty. Lines six and seven are absent, so
// light source, classification and IP rating keep -1, 0 and 0. The upcast angle of 0 comes from
// the third number on line two.
TEST(MultiFileModeFile, MissingTrailingLinesKeepDefaults) {
  TempFolder dir;
  const std::string path = dir.Write("m.dat", "/x/\r\n 2000  .8  0 \r\nDesc\r\nLamp\r\n\r\n");
  const auto out = ReadMultiFileModeFile(path);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Luminaire.LampFlux, 2000.0f);
  EXPECT_EQ(out->Luminaire.MaintenanceFactor, 0.8f);
  EXPECT_EQ(out->Luminaire.UpcastAngle, 0.0f);
  EXPECT_EQ(out->Luminaire.StoresCode, "");
  EXPECT_EQ(out->Luminaire.LightSource, -1);
  EXPECT_EQ(out->Luminaire.ClassificationType, 0);
  EXPECT_EQ(out->Luminaire.IpRating, 0);
}

// Two lines are too few even when the second is well formed. Five lines are refused when the
// number line holds two numbers instead of three. Each case comes back empty rather than half
// filled.
TEST(MultiFileModeFile, MissingOrDamagedFileReadsAsNothing) {
  TempFolder dir;
  EXPECT_FALSE(ReadMultiFileModeFile(dir / "absent.dat").has_value());
  EXPECT_FALSE(ReadMultiFileModeFile(dir.Write("short.dat", "/x/\r\n 1 2 3 \r\n")).has_value());
  EXPECT_FALSE(ReadMultiFileModeFile(dir.Write("two.dat", "/x/\r\n 1  2 \r\nd\r\nl\r\ns\r\n")).has_value());
}

// calls keeps every I-table handed to the calculation, so tests can check order, numbering and
// which files were skipped.
class MultiFileModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings and working files point into the app folder, so no test touches the real program
    // folder.
    state.AppFolder = app.path();
    state.Files.MultiFileModeFile = app / "Quillon-MultiFileMode.dat";
    state.Files.WorkingItableFile = app / "tf-p1.tmp";
    state.Luminaire.LightSource = kMH;  // the luminaire description always has one
  }

  // Copies a fixture I-table into the batch folder.
  void AddItable(const std::string& fixture, const std::string& name) {
    // The fixtures' root comes from the WAYGLOW_FIXTURES macro. An ASSERT in a void helper returns
    // only from the helper, so the test goes on after a failed copy.
    ASSERT_TRUE(CopyFileTo(std::string(WAYGLOW_FIXTURES) + "/setup/" + fixture, batch / name));
  }

  // The order matters: the mode is begun first, then the selection is accepted, as the run
  // expects.
  void EnterBatch(const std::vector<std::string>& names) {
    BeginMultiFileMode(state);
    ASSERT_TRUE(AcceptMultiFileSelection(state, host, batch.path(), names));
  }

  // A stand-in for one I-table's spacing table: a report naming the I-table
  // and its header, handed over as the spacing tables hand theirs over.
  ItableCalculation WriteReport() {
    // Writes a two-line report, the I-table's path and the state's header line, into report.tmp
    // and hands it over with 31. The single-file run leaves 31 as ReportHelpTopic, while a batch
    // sets 3100.
    return [this](AppState& s, Host& h, const ItableInHand& itable, FileSpacingResult&) {
      calls.push_back(itable);
      ReportFile report(app / "report.tmp");
      report.Line("Report of " + itable.Path).Line(s.ItableHeaderLine);
      return HandOverReport(s, h, report, 31);
    };
  }

  TempFolder app, batch;
  AppState state;
  RecordingHost host;
  std::vector<ItableInHand> calls;
};

TEST_F(MultiFileModeTest, SelectionNeedsTwoToTwoHundredFiles) {
  struct Case {
    int count;
    ValidationCode code;
  };
  // Counts 0 and 1 give code 27 and 201 gives 28, while 2 and 200 are accepted, so both bounds are
  // inclusive.
  for (const Case c : {Case{0, 27}, Case{1, 27}, Case{2, 0}, Case{200, 0}, Case{201, 28}}) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> names;
    for (int i = 1; i <= c.count; ++i) names.push_back("f" + std::to_string(i) + ".cie");
    // Clearing messages for each case lets a rejection be checked as exactly one message.
    host.Messages.clear();
    const bool accepted = AcceptMultiFileSelection(state, host, "/data/itables", names);
    EXPECT_EQ(accepted, c.code == 0);
    if (c.code == 0) {
      EXPECT_TRUE(host.Messages.empty());
      EXPECT_EQ(state.MultiFileCount, c.count);
      EXPECT_EQ(state.MultiFileNames, names);
      // "/data/itables" comes back with the separator added.
      EXPECT_EQ(state.MultiFileFolder, "/data/itables/");
    } else {
      ASSERT_EQ(host.Messages.size(), 1u);
      // The text is built from the same validation table and code, so the test follows its
      // wording.
      EXPECT_EQ(host.Messages[0].Text, ValidationText(Validation(state), c.code));
      EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
    }
  }
  // A folder that already ends in the separator keeps exactly one.
  ASSERT_TRUE(AcceptMultiFileSelection(state, host, "/", {"a.cie", "b.cie"}));
  EXPECT_EQ(state.MultiFileFolder, "/");
}

// A second batch over the same folder never takes the first one's results.
TEST_F(MultiFileModeTest, SelectionLeavesOutTheResultsOfAnEarlierBatch) {
  // Both results names are dropped whatever their letter case, and the remaining names keep their
  // order.
  ASSERT_TRUE(AcceptMultiFileSelection(state, host, "/data", {"a.cie", "MultiResults.dat", "multiresults.CSV", "b.ies"}));
  EXPECT_EQ(state.MultiFileNames, (std::vector<std::string>{"a.cie", "b.ies"}));
  EXPECT_EQ(state.MultiFileCount, 2);
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{
                              "MultiResults.dat holds the results of an earlier batch and is not taken as an I-table.",
                              "multiresults.CSV holds the results of an earlier batch and is not taken as an I-table."}));
  // What is left must still be two files.
  EXPECT_FALSE(AcceptMultiFileSelection(state, host, "/data", {"a.cie", "MultiResults.dat"}));
}

// Each converted file runs with the light source its lamp text names, the
// de-rating following it; an I-table, and every file when the designer fixes
// it, with the luminaire description's.
TEST_F(MultiFileModeTest, EachConvertedFileKeepsItsOwnLightSource) {
  // Each IES file is a minimal LM-63 file that differs in its [LAMP] text, lumens and watts. "100W
  // lamp" names no light source, so c.ies falls back to the description's.
  batch.Write("a.ies", "IESNA:LM-63-2002\n[LAMP] 60W LED\nTILT=NONE\n1 6000 1 3 1 1 2 0 0 0\n1 1 60\n0 45 90\n0\n"
                       "400 300 10\n");
  batch.Write("b.ies", "IESNA:LM-63-2002\n[LAMP] 150W HPS\nTILT=NONE\n1 14500 1 3 1 1 2 0 0 0\n1 1 170\n0 45 90\n0\n"
                       "400 300 10\n");
  batch.Write("c.ies", "IESNA:LM-63-2002\n[LAMP] 100W lamp\nTILT=NONE\n1 9000 1 3 1 1 2 0 0 0\n1 1 100\n0 45 90\n0\n"
                       "400 300 10\n");
  AddItable("post-top.cie", "d.cie");
  batch.Write("e.ies", "IESNA:LM-63-2002\n[LAMP] 125W mercury vapour\nTILT=NONE\n1 6300 1 3 1 1 2 0 0 0\n1 1 137\n"
                       "0 45 90\n0\n400 300 10\n");
  state.Setup.CategoryIndex = 4;  // P4 de-rates HPS and LPS
  struct Expected {
    int16_t source;
    const char* from;
    float derating;
  };
  // With own set, the lamp text decides per file; without it, every file takes kMH from the
  // luminaire description.
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own);
    state.MultiFileOwnLightSource = own;
    EnterBatch({"a.ies", "b.ies", "c.ies", "d.cie", "e.ies"});
    const SpacingRunOutcome outcome = RunOverItables(state, host, false, WriteReport());
    ASSERT_EQ(outcome.Files.size(), 5u);
    // Only the HPS file is de-rated, to 0.75, under category index 4; every other case keeps 1.0.
    const std::vector<Expected> expected =
        own ? std::vector<Expected>{{kLED, "the file's lamp text (60W LED)", 1.0f},
                                    {kHPS, "the file's lamp text (150W HPS)", 0.75f},
                                    {kMH, "the luminaire description (the file's lamp text names none)", 1.0f},
                                    {kMH, "the luminaire description (an I-table names none)", 1.0f},
                                    // the lowest light source code is a light source too
                                    {kMV, "the file's lamp text (125W mercury vapour)", 1.0f}}
            : std::vector<Expected>(5, {kMH, "the luminaire description, for every file", 1.0f});
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(outcome.Files[i].File);
      EXPECT_EQ(outcome.Files[i].Problem, "");
      EXPECT_EQ(outcome.Files[i].LightSource, expected[i].source);
      EXPECT_EQ(outcome.Files[i].LightSourceFrom, expected[i].from);
      EXPECT_EQ(outcome.Files[i].Derating, expected[i].derating);
    }
    // The converted file's report says where its light source came from; the
    // description's own is back after the run.
    EXPECT_EQ(calls[1].Notes.back(), std::string("       Light Source From: ") + expected[1].from);
    // The run lends each file's light source to the state and puts the description's kMH back
    // afterwards.
    EXPECT_EQ(state.Luminaire.LightSource, kMH);
    // Cleared so that calls[1] is again the second file on the next pass.
    calls.clear();
  }
}

// Complete writes the settings file with the current luminaire, and MultiFilesStartFolder then
// reads the folder back from its first line.
TEST_F(MultiFileModeTest, EnteringRemembersFolderAndLuminaireForNextTime) {
  EXPECT_EQ(MultiFilesStartFolder(state), "");
  BeginMultiFileMode(state);
  EXPECT_TRUE(state.MultiFileMode);
  ASSERT_TRUE(AcceptMultiFileSelection(state, host, "/data/itables", {"a.cie", "b.cie"}));
  state.Luminaire.Description = "Bollard, 1m";
  ASSERT_TRUE(CompleteMultiFileMode(state));
  EXPECT_TRUE(state.MultiFileMode);
  EXPECT_EQ(MultiFilesStartFolder(state), "/data/itables/");
  EXPECT_EQ(ReadMultiFileModeFile(state.Files.MultiFileModeFile)->Luminaire.Description, "Bollard, 1m");

  // Leaving clears the mode and the count and shows one information message.
  LeaveMultiFileMode(state, host);
  EXPECT_FALSE(state.MultiFileMode);
  EXPECT_EQ(state.MultiFileCount, 0);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "Now exiting Multi File Mode and returning to Single File Mode");
  EXPECT_EQ(host.Messages[0].Title, "Wayglow");
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Information);

  // Cancelling both the selection and the mode also ends with the mode off and no files counted.
  BeginMultiFileMode(state);
  CancelMultiFileSelection(state);
  CancelMultiFileMode(state);
  EXPECT_FALSE(state.MultiFileMode);
  EXPECT_EQ(state.MultiFileCount, 0);
}

// The start folder needs only the first line, so a file of one line still gives it and is not
// deleted.
TEST_F(MultiFileModeTest, SelectionStartsFromTheFirstLineAndDeletesOnlyAnUnreadableFile) {
  // A file cut short after its folder still gives the folder and is kept.
  app.Write("Quillon-MultiFileMode.dat", "/data/itables/\r\n");
  EXPECT_EQ(MultiFilesStartFolder(state), "/data/itables/");
  EXPECT_TRUE(FileExists(state.Files.MultiFileModeFile));

  // An empty file has no first line to read.
  app.Write("Quillon-MultiFileMode.dat", "");
  // With no first line there is no folder, and the file itself is removed.
  EXPECT_EQ(MultiFilesStartFolder(state), "");
  EXPECT_FALSE(FileExists(state.Files.MultiFileModeFile));
}

// a.cie and c.cie are readable, b.cie is not an I-table, and d.cie is a changed copy of the
// too-bright fixture. The earlier MultiResults.dat in the batch folder must be replaced by the new
// results.
TEST_F(MultiFileModeTest, BatchSkipsAnUnreadableFileAndShowsTheGatheredResults) {
  AddItable("post-top.cie", "a.cie");
  AddItable("not-an-itable.cie", "b.cie");
  AddItable("post-top.cie", "c.cie");
  // 20000 straight down: above the 9999 limit, which this reading does not hold it against.
  std::string bright = ReadBytes(std::string(WAYGLOW_FIXTURES) + "/setup/too-bright.cie");
  // Turns the value written "9E04" into "2E04", which is the 20000 that the comment above names.
  bright.replace(bright.find("9E04"), 4, "2E04");
  batch.Write("d.cie", bright);
  batch.Write("MultiResults.dat", "results of an earlier batch\r\n");
  EnterBatch({"a.cie", "b.cie", "c.cie", "d.cie"});

  const SpacingRunOutcome outcome = RunOverItables(state, host, false, WriteReport());
  // d.cie counts as reported; only b.cie is unreadable.
  EXPECT_EQ(outcome.Reported, 3);
  EXPECT_EQ(outcome.Unreadable, 1);
  EXPECT_FALSE(outcome.ReportFailed);
  EXPECT_FALSE(outcome.ProgramMustEnd);

  const std::string b = batch / "b.cie";
  // The skip message separates its parts with a double CR.
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Error reading file " + b +
                                                    "\r\rAppears not to be a valid CIE/SAASTAN I-table."
                                                    "\r\rFile will be skipped."}));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].Path, batch / "d.cie");
  // Number is the position in the whole selection and Count is its size, so the skipped b.cie
  // still counts and d.cie is 4 of 4.
  EXPECT_EQ(calls[2].Number, 4);
  EXPECT_EQ(calls[2].Count, 4);
  // The last I-table taken is left in the state.
  EXPECT_EQ(state.MultiItablePath, batch / "d.cie");

  const std::string results = batch / "MultiResults.dat";
  EXPECT_EQ(state.MultiResultsPath, results);
  // Each report is followed by a form feed line as a page break, and b.cie adds nothing.
  EXPECT_EQ(ReadBytes(results),
            "Report of " + batch / "a.cie" + "\r\n   1   1   0   SAMPLE POST TOP 150W HPS TYPE III\r\n\f\r\n"
            "Report of " + batch / "c.cie" + "\r\n   1   1   0   SAMPLE POST TOP 150W HPS TYPE III\r\n\f\r\n"
            "Report of " + batch / "d.cie" + "\r\n   1   1   0   TOO BRIGHT STRAIGHT DOWN\r\n\f\r\n");
  EXPECT_EQ(host.ShownReports, (std::vector<std::string>{results}));
  EXPECT_EQ(state.ReportHelpTopic, 3100);
  // Each file keeps its own page of the results for the table of results; the unreadable one has none.
  ASSERT_EQ(state.LastBatchResults.size(), 4u);
  EXPECT_EQ(state.LastBatchResults[0].Report,
            "Report of " + batch / "a.cie" + "\r\n   1   1   0   SAMPLE POST TOP 150W HPS TYPE III\r\n");
  EXPECT_EQ(state.LastBatchResults[1].Report, "");
  EXPECT_EQ(state.LastBatchResults[3].Report,
            "Report of " + batch / "d.cie" + "\r\n   1   1   0   TOO BRIGHT STRAIGHT DOWN\r\n");
  EXPECT_TRUE(state.MultiFileMode);

  std::vector<std::string> captions;
  for (const std::string& e : host.Events) {
    // Strips the 15-character "progress-begin:" prefix; the skipped file gets its caption too.
    if (e.rfind("progress-begin:", 0) == 0) captions.push_back(e.substr(15));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Processing file: 1 of 4...", "Processing file: 2 of 4...",
                                                "Processing file: 3 of 4...", "Processing file: 4 of 4..."}));
}

// a.cie's calculation sets both labels, yet the only message, b.cie's skip notice, sees them
// empty, shown as "|".
TEST_F(MultiFileModeTest, ProgressLabelsOfTheFileBeforeAreClearedForTheSkipMessage) {
  // What the progress labels hold while each message is up.
  struct LabelsAtMessage : RecordingHost {
    std::vector<std::string> Seen;
    // Takes the labels at the moment of the message, then lets the recording host record it as
    // usual.
    MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                          MsgButtons buttons) override {
      Seen.push_back(ProgressLabel1 + "|" + ProgressLabel2);
      return RecordingHost::ShowMessage(icon, title, text, buttons);
    }
  } watching;
  AddItable("post-top.cie", "a.cie");
  AddItable("not-an-itable.cie", "b.cie");
  EnterBatch({"a.cie", "b.cie"});
  const ItableCalculation report = WriteReport();
  RunOverItables(state, watching, false, [&](AppState& s, Host& h, const ItableInHand& itable, FileSpacingResult& found) {
    h.ProgressLabels("Height =  7.5m....", "Path Width =  4.0m");
    return report(s, h, itable, found);
  });
  EXPECT_EQ(watching.Seen, std::vector<std::string>{"|"});
}

TEST_F(MultiFileModeTest, SingleFileRunWorksOnTheCurrentItable) {
  AddItable("post-top.cie", "current.cie");
  state.ItablePath = batch / "current.cie";
  state.MultiFileFolder = "/left/over/";
  const SpacingRunOutcome outcome = RunOverItables(state, host, true, WriteReport());
  EXPECT_EQ(outcome.Reported, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Path, state.ItablePath);
  EXPECT_EQ(calls[0].Count, 1);
  EXPECT_EQ(state.MultiFileFolder, "");
  EXPECT_EQ(host.ShownReports, (std::vector<std::string>{app / "report.tmp"}));
  EXPECT_EQ(state.ReportHelpTopic, 31);
  EXPECT_FALSE(FileExists(batch / "MultiResults.dat"));
}

// The too-bright file stops the run before any calculation, with message 32 and ProgramMustEnd
// set, and nothing is shown.
TEST_F(MultiFileModeTest, IntensityAboveTheLimitEndsTheRun) {
  AddItable("too-bright.cie", "a.cie");
  AddItable("post-top.cie", "b.cie");
  EnterBatch({"a.cie", "b.cie"});
  const SpacingRunOutcome outcome = RunOverItables(state, host, true, WriteReport());
  EXPECT_TRUE(outcome.ProgramMustEnd);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{ValidationText(Validation(state), 32)}));
  EXPECT_TRUE(host.ShownReports.empty());
}

// A file that is not an I-table and a missing file are both counted unreadable, each with its own
// message.
TEST_F(MultiFileModeTest, NothingToShowWhenEveryFileWasSkipped) {
  AddItable("not-an-itable.cie", "a.cie");
  EnterBatch({"a.cie", "missing.cie"});
  const SpacingRunOutcome outcome = RunOverItables(state, host, false, WriteReport());
  EXPECT_EQ(outcome.Unreadable, 2);
  EXPECT_EQ(host.Messages.size(), 2u);
  EXPECT_TRUE(host.ShownReports.empty());
}

// Whatever stands under the results' names in the folder: a folder, a link
// (to a file of the user's, or dangling), a FIFO. The program chose those
// names, so none is written through or into: the run says why, nothing
// outside the folder is made or changed, and nothing waits on the FIFO.
TEST_F(MultiFileModeTest, ResultsNeverGoThroughWhatStandsUnderTheirNames) {
  AddItable("post-top.cie", "a.cie");
  AddItable("post-top.cie", "b.cie");
  TempFolder outside;
  const std::string victim = outside.Write("victim.txt", "the user's own file");
  const std::string results = batch / "MultiResults.dat";
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* reason;
  };
  // Each case plants one thing at the results path and names the reason that must follow the path
  // in the message.
  const Case cases[] = {
      {"folder", [&] { std::filesystem::create_directory(results); }, "it is a folder"},
      {"link", [&] { std::filesystem::create_symlink(victim, results); }, "it is a symbolic link"},
      {"dangling link", [&] { std::filesystem::create_symlink(outside / "new.txt", results); }, "it is a symbolic link"},
      {"fifo", [&] { ::mkfifo(results.c_str(), 0600); }, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all clears what the case before planted; on a link it removes the link and not its
    // target.
    std::filesystem::remove_all(results);
    c.plant();
    host.Messages.clear();
    EnterBatch({"a.cie", "b.cie"});
    const SpacingRunOutcome outcome = RunOverItables(state, host, false, WriteReport());
    EXPECT_TRUE(outcome.ReportFailed);
    ASSERT_EQ(host.Texts().size(), 1u);
    // rfind at position 0 is a prefix test, so the message may go on after the reason.
    EXPECT_EQ(host.Texts()[0].rfind("The results could not be written:\r" + results + "\r" + c.reason, 0), 0u)
        << host.Texts()[0];
    // The linked file is unchanged and the dangling link's target was never created.
    EXPECT_EQ(ReadBytes(victim), "the user's own file");
    EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
    EXPECT_TRUE(host.ShownReports.empty());
  }
  // A file selected under a results name is left out at the selection, with
  // a message, before anything is written (here that leaves too few files).
  std::filesystem::remove_all(results);
  batch.Write("MultiResults.csv", "an I-table named so");
  host.Messages.clear();
  EXPECT_FALSE(AcceptMultiFileSelection(state, host, batch.path(), {"a.cie", "MultiResults.csv"}));
  ASSERT_FALSE(host.Texts().empty());
  EXPECT_EQ(host.Texts()[0], "MultiResults.csv holds the results of an earlier batch and is not taken as an I-table.");
  // The selected file under a results name is only read, never overwritten.
  EXPECT_EQ(ReadBytes(batch / "MultiResults.csv"), "an I-table named so");
}

// Killed part way, the run leaves the last results and their table whole:
// the new ones are written only once complete. Told where, the results and
// their table go there and the folder of the files is only read.
TEST_F(MultiFileModeTest, TheLastResultsStayUntilTheNewAreCompleteAndMayGoElsewhere) {
  AddItable("post-top.cie", "a.cie");
  AddItable("post-top.cie", "b.cie");
  batch.Write("MultiResults.dat", "earlier results\r\n");
  batch.Write("MultiResults.csv", "earlier table\r\n");
  EnterBatch({"a.cie", "b.cie"});
  // Forks so that the kill ends only the child; SIGKILL cannot be caught, so no cleanup runs in
  // the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const ItableCalculation report = WriteReport();
    RunOverItables(state, host, false, [&](AppState& s, Host& h, const ItableInHand& itable, FileSpacingResult& f) {
      // Dies on the second file, after the first report has been written.
      if (itable.Number == 2) ::raise(SIGKILL);
      return report(s, h, itable, f);
    });
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Confirms the child was killed and did not return from the run.
  EXPECT_TRUE(WIFSIGNALED(status));
  // Both earlier files are whole, so the new results are built apart and put in place only at the
  // end.
  EXPECT_EQ(ReadBytes(batch / "MultiResults.dat"), "earlier results\r\n");
  EXPECT_EQ(ReadBytes(batch / "MultiResults.csv"), "earlier table\r\n");

  TempFolder elsewhere;
  // Sends the results and the table to another folder, while the batch folder is made read-only
  // around the run.
  state.MultiResultsAt = elsewhere / "results.dat";
  state.MultiResultsCsvAt = elsewhere / "table.csv";
  ::chmod(batch.path().c_str(), 0555);
  const SpacingRunOutcome outcome = RunOverItables(state, host, false, WriteReport());
  ::chmod(batch.path().c_str(), 0755);
  // Both files are reported although the batch folder cannot be written, so nothing of the run
  // goes there.
  EXPECT_EQ(outcome.Reported, 2);
  EXPECT_EQ(host.ShownReports, (std::vector<std::string>{elsewhere / "results.dat"}));
  EXPECT_EQ(ReadBytes(elsewhere / "results.dat").rfind("Report of " + batch / "a.cie", 0), 0u);
  // The table starts with the UTF-8 byte order mark and then its "File," header.
  EXPECT_EQ(ReadBytes(elsewhere / "table.csv").rfind("\xEF\xBB\xBF" "File,", 0), 0u);
  // The earlier results in the batch folder stay as they were.
  EXPECT_EQ(ReadBytes(batch / "MultiResults.dat"), "earlier results\r\n");
}

}  // namespace
}  // namespace wayglow
