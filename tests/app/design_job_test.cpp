/*
 * Tests the design job file format and the job session built on it. SampleJob fills every section
 * of a job, with an I-table read from the sample resource and its SHA-256. The format tests write
 * it with DesignJobText, read it back with ParseDesignJob, and expect the same text. They then
 * damage the parsed JSON one field at a time and expect a refusal that names that field. The
 * JobSessionTest fixture gives each test a fresh AppState in a temporary folder and a
 * RecordingHost, whose queued Answers reply to the questions asked. These tests apply jobs to the
 * state and check set-up forms, recovery copies, the company name and multi file mode.
 */
#include "app/design_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "app/job_session.h"
#include "app/multi_file_mode.h"
#include "base/sha256.h"
#include "base/record_file.h"
#include "app/startup.h"
#include "design/setup_form.h"
#include "design/categories.h"
#include "design/spacing_table.h"
#include "photometry/luminaire_form.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using nlohmann::json;
using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// WAYGLOW_SOURCE_DIR comes from the build. The same sample bytes feed SampleJob, the batch files
// of the multi file test and the edited I-table file of the last test.
const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

// A job of the sample I-table with both tables, user LTPs on the pathway.
DesignJob SampleJob() {
  // Each section is filled, so one round trip covers them all. The local table gets chosen designs
  // and no user LTPs; the pathway table gets user LTPs and no designs, and the round trip test
  // checks both halves of that split.
  DesignJob job;
  job.CompanyName = "Acme Lighting";
  job.JobName = "Smith Street";
  job.Note = "Council asked for P3 on the path.\nSecond line.";
  job.Details.Project = "Smith Street upgrade";
  job.Details.Site = "Smith St, ch 0 to 420";
  job.Details.DocumentNumber = "LD-0042";
  job.Details.Revision = "B";
  job.Details.History = {{"A", "2026-11-02", "For comment", "J. Designer"}, {"B", "2026-12-01", "For approval", "J. Designer"}};
  // Sha256 is filled on the next line from Text. The reader compares the two and refuses a
  // mismatch (the "text changed" case), so any test that edits Text must recompute the hash, as
  // the accented case does.
  job.Itable = {"/designs/Sample-PostTop-150W.cie", ReadBytes(kSample), ""};
  job.Itable.Sha256 = Sha256Hex(job.Itable.Text);
  // 14500 is the lamp flux that the recovery test reads back as LampFlux, and "Post top" is the
  // description that the failed-apply and multi file tests expect to survive.
  job.Luminaire = {"Post top", "150W HPS", "ST-1", 14500, 0.7f, 5, kHPS, 0, 6};
  // The calculator choices read back in TheMaintenanceFactorsWorkingComesBackWithTheJob as the LMF
  // x LLMF text expected there.
  job.MfCalculator = MaintenanceFactorChoices{2, 1, 6, "0.9", 0.7f};
  // The round trip test later overwrites this origin's LampSet and its luminaire facts on copies
  // of the job.
  job.ConvertedFrom = ItableOrigin{"maker.ies", "IES LM-63", 90, "per 1000 lamp lumens"};
  TableSetup local;
  local.Setup.CategoryIndex = 3;
  // This offset code is written as the text "1/2 road reserve", and the local set-up form shows it
  // as " &".
  local.Setup.Offset = kOffsetHalfReserve;
  local.Setup.ListLtps = "Y";
  // The third value of each design is its spacing, since the JSON check below reads 40.3 under
  // "spacing" at index 1.
  local.Designs = {{7.0f, 16.0f, 45.0f}, {7.5f, 12.0f, 40.3f}};
  job.Local = local;
  TableSetup path;
  // The reader accepts only pathway categories here; the "category of the other mode" case shows
  // that P5 is refused for pathways.
  path.Setup.CategoryIndex = FindCategory("P3");
  path.Setup.Arrangement = 1;
  path.Setup.Offset = 0.3f;
  // Each line sets three fields through the comma operator. Heights 4 to 6 by 0.5 give 5 values,
  // well under the limit of 50. The width step of 0.1 is the smallest step the reader allows, and
  // its written form "0.1" is checked below.
  path.Setup.HeightFrom = 4, path.Setup.HeightTo = 6, path.Setup.HeightStep = 0.5f;
  path.Setup.WidthFrom = 1.5f, path.Setup.WidthTo = 3.5f, path.Setup.WidthStep = 0.1f;
  // The set-up holds "Y", but the job writes a JSON boolean; the "flag as text" case shows that a
  // string in the file is refused.
  path.Setup.IgnoreAdjacentSpan = "Y";
  path.Setup.UserLtpsOn = true;
  // The fourth value, 0.3, is Epv. It is checked after the round trip and is shown as " .3" in the
  // pathway form.
  path.UserLtpValues = UserLtps{3.5f, 0.7f, 10, 0.3f};
  job.Pathway = path;
  return job;
}

// Comparing the second text with the first byte for byte proves two things: the writer is
// deterministic, and the reader keeps every field the writer emits.
TEST(DesignJob, TextReadsBackAsTheSameJob) {
  const DesignJob job = SampleJob();
  const std::string text = DesignJobText(job);
  const JobReadResult read = ParseDesignJob(text);
  ASSERT_TRUE(read.Job) << read.Error;
  EXPECT_EQ(DesignJobText(*read.Job), text);
  EXPECT_EQ(read.Job->Itable.Text, job.Itable.Text);
  EXPECT_EQ(read.Job->Pathway->UserLtpValues->Epv, 0.3f);
  EXPECT_EQ(read.Job->Pathway->Setup.WidthStep, 0.1f);
  EXPECT_FALSE(read.Job->Local->UserLtpValues);
  EXPECT_EQ(read.Job->Local->Designs, job.Local->Designs);
  EXPECT_EQ(read.Job->Details, job.Details);
  // A job without details (every job written before they were known) reads
  // and writes as it always did.
  DesignJob plain = job;
  // An empty JobDetails must leave no "details" key, so jobs written without details keep their
  // exact bytes.
  plain.Details = JobDetails{};
  const std::string plainText = DesignJobText(plain);
  EXPECT_EQ(plainText.find("details"), std::string::npos);
  const JobReadResult plainRead = ParseDesignJob(plainText);
  ASSERT_TRUE(plainRead.Job) << plainRead.Error;
  EXPECT_TRUE(plainRead.Job->Details.Empty());
  EXPECT_EQ(DesignJobText(*plainRead.Job), plainText);
  // A table without chosen designs is written as before they were known.
  EXPECT_TRUE(read.Job->Pathway->Designs.empty());
  // The written text is parsed as plain JSON to check key presence: no "chosen_designs" is written
  // for the pathway table, which has no designs.
  const json written = json::parse(text);
  EXPECT_FALSE(written["pathways"].contains("chosen_designs"));
  EXPECT_EQ(written["local_roads"]["chosen_designs"][1]["spacing"], 40.3);
  // Numbers are written as the short decimal a designer typed, not as a double's digits.
  EXPECT_NE(text.find("\"step\": 0.1\n"), std::string::npos);
  // The text must begin with the format and the version, in that order, at offset 0.
  EXPECT_EQ(text.find("{\n  \"format\": \"Wayglow design job\",\n  \"version\": 1,"), 0u);
  EXPECT_NE(text.find("\"offset\": \"1/2 road reserve\""), std::string::npos);

  // The lamp set a conversion used comes back with the job; a file without
  // sets writes none.
  for (const int set : {0, 1, 2, kAllLampSets}) {
    // Only set 0 omits "lamp_set". The values 1, 2 and kAllLampSets must each be written and read
    // back unchanged.
    DesignJob converted = SampleJob();
    converted.ConvertedFrom->LampSet = set;
    const std::string written = DesignJobText(converted);
    EXPECT_EQ(written.find("\"lamp_set\"") == std::string::npos, set == 0) << set;
    const JobReadResult again = ParseDesignJob(written);
    ASSERT_TRUE(again.Job) << again.Error;
    EXPECT_EQ(again.Job->ConvertedFrom->LampSet, set);
  }

  // What the photometric file said of the luminaire and the conversion's
  // warnings come back with the job, for the data sheet of its report.
  DesignJob facts = SampleJob();
  // This is a reference into the copy's optional origin, so the edits land in `facts`. Every field
  // is set away from its default so that a field the reader dropped would change the text.
  ItableOrigin& origin = *facts.ConvertedFrom;
  origin.Maker = "Acme Optics";
  origin.Catalogue = "AO-1234";
  origin.TestLab = "Photometric Lab One";
  origin.ReportNumber = "R-7";
  origin.TestDate = "2026-03-04";
  origin.IssueDate = "2026-04-01";
  origin.ColourTemperature = "3000 K";
  origin.Absolute = true;
  origin.StatedLor = 81.5f;
  origin.Warnings = {"The file states a light output ratio of 81.5 %; its intensities integrate to 63 %", "Another"};
  const std::string factsText = DesignJobText(facts);
  const JobReadResult withFacts = ParseDesignJob(factsText);
  ASSERT_TRUE(withFacts.Job) << withFacts.Error;
  EXPECT_EQ(DesignJobText(*withFacts.Job), factsText);
  EXPECT_EQ(withFacts.Job->ConvertedFrom->Warnings, origin.Warnings);
  EXPECT_EQ(withFacts.Job->ConvertedFrom->StatedLor, 81.5f);

  // An I-table whose header names the luminaire with an accented letter
  // (Windows-1252 bytes above 0x7F) is kept byte for byte.
  DesignJob accented = SampleJob();
  // This overwrites 5 bytes at offset 15 with text holding a byte above 0x7F. The hash is
  // recomputed, or the reader would refuse the job for a mismatch instead of testing byte
  // preservation.
  accented.Itable.Text.replace(15, 5, "Caf\xE9 ");
  accented.Itable.Sha256 = Sha256Hex(accented.Itable.Text);
  const JobReadResult back = ParseDesignJob(DesignJobText(accented));
  ASSERT_TRUE(back.Job) << back.Error;
  EXPECT_EQ(back.Job->Itable.Text, accented.Itable.Text);
}

// A valid job changed by `edit`, and a part of the message its refusal must give.
struct Damage {
  // The name is only used to label a failure.
  const char* name;
  // The edit works on a copy of the valid job's JSON.
  std::function<void(json&)> edit;
  // The message is matched as a substring, so a fragment of the refusal is enough.
  const char* message;
};

TEST(DesignJob, DamagedJobsAreRefusedNamingTheField) {
  // Each case breaks exactly one rule, so the error must point at that field and not at some other
  // one.
  const std::vector<Damage> cases = {
      {"newer version", [](json& j) { j["version"] = 2; }, "version is 2, made by a newer Wayglow; this program reads versions up to 1"},
      {"version 0", [](json& j) { j["version"] = 0; }, "the field version must be a whole number from 1"},
      {"other format", [](json& j) { j["format"] = "something else"; }, "the field format must be"},
      {"no luminaire", [](json& j) { j.erase("luminaire"); }, "the field luminaire is missing"},
      {"flux missing", [](json& j) { j["luminaire"].erase("lamp_flux"); }, "the field luminaire.lamp_flux is missing"},
      {"flux as text", [](json& j) { j["luminaire"]["lamp_flux"] = "3800"; }, "luminaire.lamp_flux must be a number"},
      {"flux too low", [](json& j) { j["luminaire"]["lamp_flux"] = 99.9; }, "luminaire.lamp_flux must lie between 100 and 100000"},
      {"mf above ip5x", [](json& j) { j["luminaire"]["ip_rating"] = 5; j["luminaire"]["maintenance_factor"] = 0.75; },
       "luminaire.maintenance_factor must be at most 0.7 for an IP5x luminaire"},
      {"job name of two lines", [](json& j) { j["job_name"] = "a\nb"; }, "the field job_name must be one line"},
      {"comma in company", [](json& j) { j["company_name"] = "Acme, Inc"; }, "company_name must not contain a comma"},
      {"company of two lines", [](json& j) { j["company_name"] = "Acme\nInc"; }, "company_name must not contain a comma or a line break"},
      {"comma in description", [](json& j) { j["luminaire"]["description"] = "a,b"; }, "luminaire.description must not contain a comma"},
      {"unknown light source", [](json& j) { j["luminaire"]["light_source"] = "Gas"; }, "luminaire.light_source must be one of MV, MH"},
      {"mf calculator interval", [](json& j) { j["luminaire"]["mf_calculator"]["cleaning_interval"] = "6 months"; },
       "luminaire.mf_calculator.cleaning_interval must be one of 12 months"},
      {"text changed", [](json& j) { j["itable"]["text"] = j["itable"]["text"].get<std::string>() + " "; },
       "the field itable.sha256 does not match the stored I-table text"},
      {"no text", [](json& j) { j["itable"].erase("text"); }, "itable.text is missing"},
      {"category of the other mode", [](json& j) { j["pathways"]["category"] = "P5"; }, "pathways.category must be one of P1"},
      {"offset code on a path", [](json& j) { j["pathways"]["offset"] = "1/4 road reserve"; }, "pathways.offset must be a number of metres"},
      {"offset out of range", [](json& j) { j["local_roads"]["offset"] = 31; }, "local_roads.offset must lie between -12 and 30"},
      {"height range", [](json& j) { j["local_roads"]["heights"].erase("step"); }, "local_roads.heights.step is missing"},
      {"user ltps wrong", [](json& j) { j["pathways"]["user_ltps"] = 3; }, "pathways.user_ltps must be an object or null"},
      {"user ltp missing", [](json& j) { j["pathways"]["user_ltps"].erase("epv"); }, "pathways.user_ltps.epv is missing"},
      {"flag as text", [](json& j) { j["pathways"]["ignore_adjacent_span"] = "Y"; }, "pathways.ignore_adjacent_span must be true or false"},
      {"not an object", [](json& j) { j = json::array(); }, "cannot be opened"},
      {"empty job name", [](json& j) { j["job_name"] = ""; }, "the field job_name must not be blank"},
      {"heights of nothing", [](json& j) { j["local_roads"]["heights"] = {{"from", 0}, {"to", 0}, {"step", 0}}; },
       "local_roads.heights.from must lie between 0.5 and 20"},
      {"too many heights", [](json& j) { j["local_roads"]["heights"] = {{"from", 3}, {"to", 20}, {"step", 0.1}}; },
       "local_roads.heights.step gives more than 50 values"},
      {"tiny step", [](json& j) { j["pathways"]["widths"]["step"] = 1e-30; }, "pathways.widths.step must lie between 0.1 and 5"},
      {"widths turned round", [](json& j) { j["pathways"]["widths"]["from"] = 4; j["pathways"]["widths"]["to"] = 2; },
       "pathways.widths.from must not be larger than to"},
      {"user LTPs of 0", [](json& j) { j["pathways"]["user_ltps"]["eav"] = 0; }, "pathways.user_ltps.eav must lie between 0.1 and 50"},
      {"endless path", [](json& j) { j["itable"]["path"] = std::string(5000, 'p'); }, "itable.path is longer than 4096 characters"},
      {"endless note", [](json& j) { j["note"] = std::string(8u << 20, 'n'); }, "the field note is longer than 4000 characters"},
      {"nested too deep", [](json& j) {
         // Forty nested arrays exceed the 32-level limit the reader enforces under
         // luminaire.extra.
         json deep = 0;
         for (int i = 0; i < 40; ++i) deep = json::array({deep});
         j["luminaire"]["extra"] = deep;
       }, "the field luminaire.extra nests arrays or objects more than 32 deep"},
      {"details not an object", [](json& j) { j["details"] = "x"; }, "the field details must be an object"},
      {"detail of two lines", [](json& j) { j["details"]["project"] = "a\nb"; }, "details.project must be one line"},
      {"detail too long", [](json& j) { j["details"]["client"] = std::string(201, 'c'); },
       "details.client is longer than 200 characters"},
      {"revision not an object", [](json& j) { j["details"]["revision_history"][0] = 1; },
       "details.revision_history[0].(item) must be an object"},
      {"designs not a list", [](json& j) { j["local_roads"]["chosen_designs"] = 7; }, "local_roads.chosen_designs must be a list"},
      {"design spacing", [](json& j) { j["local_roads"]["chosen_designs"][0]["spacing"] = 0.5; },
       "local_roads.chosen_designs[0].spacing must lie between 1 and 300"},
      {"design height missing", [](json& j) { j["local_roads"]["chosen_designs"][1].erase("height"); },
       "local_roads.chosen_designs[1].height is missing"},
  };
  // The valid job is parsed once from the writer's own output. Each case copies it, so one case's
  // edit never leaks into the next.
  const json valid = json::parse(DesignJobText(SampleJob()));
  for (const Damage& c : cases) {
    json damaged = valid;
    c.edit(damaged);
    // dump() writes compact JSON, so the reader must not depend on the writer's indentation or
    // layout.
    const JobReadResult read = ParseDesignJob(damaged.dump());
    EXPECT_FALSE(read.Job) << c.name;
    EXPECT_NE(read.Error.find(c.message), std::string::npos) << c.name << ": " << read.Error;
  }
  // Nested far deeper than any copy of the parsed value could recurse, and too large.
  const std::string deep = "{\"extra\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  // With 50000 brackets, the depth check must trigger and report the field rather than fail in
  // some other way.
  EXPECT_NE(ParseDesignJob(deep).Error.find("the field extra nests arrays"), std::string::npos);
  // 17 MiB of blanks is refused on size alone. The 8 MiB note case instead reaches the note's own
  // length check, so the size limit lies between the two.
  EXPECT_NE(ParseDesignJob(std::string(17u << 20, ' ')).Error.find("too large to be a design job"), std::string::npos);
  // The inputs are empty text, an unclosed object, a trailing comma, two bytes that start no JSON
  // value, and a number beyond the double range. Each must be reported as unreadable JSON.
  for (const char* text : {"", "{", "{\"format\": \"Wayglow design job\",}", "\xff\xfe", "{\"version\": 1e400}"}) {
    const JobReadResult read = ParseDesignJob(text);
    EXPECT_FALSE(read.Job);
    EXPECT_NE(read.Error.find("not readable JSON"), std::string::npos) << read.Error;
  }
}

// No writer writes a job its own reader refuses; control characters of the
// texts are written as blanks (the note keeps its line breaks).
TEST(DesignJob, OnlyAJobThatReadsBackIsWritten) {
  TempFolder folder;
  DesignJob job = SampleJob();
  job.CompanyName = "Smith, Jones";
  // The writer runs the reader's checks first, so a refused job leaves no file behind.
  const WriteResult refused = WriteDesignJob(folder / "j.wayglow", job);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.reason.find("the field company_name must not contain a comma"), std::string::npos) << refused.reason;
  EXPECT_FALSE(std::filesystem::exists(folder / "j.wayglow"));
  // The form feeds are written as blanks, which also keeps the comma rule satisfied; the note's
  // "\n" survives because a note may span lines.
  job.CompanyName = "Smith\fJones";
  job.Note = "one\ftwo\nthree";
  ASSERT_TRUE(WriteDesignJob(folder / "j.wayglow", job));
  const JobReadResult read = ReadDesignJob(folder / "j.wayglow");
  ASSERT_TRUE(read.Job) << read.Error;
  EXPECT_EQ(read.Job->CompanyName, "Smith Jones");
  EXPECT_EQ(read.Job->Note, "one two\nthree");
  ::mkfifo((folder / "fifo.wayglow").c_str(), 0600);
  EXPECT_EQ(ReadDesignJob(folder / "fifo.wayglow").Error,
            "The design job " + folder / "fifo.wayglow" + " cannot be read: it is not a regular file.");
  // A folder path gets its own message, distinct from the one for a non-regular file.
  EXPECT_EQ(ReadDesignJob(folder.path()).Error, "The design job " + folder.path() + " cannot be read: it is a folder.");
}

// The system power and the operating profile are optional: a job without
// them (every job written before them) reads as an unknown power and the
// default profile, and is written back without them; with them they read back.
TEST(DesignJob, SystemPowerAndProfileAreOptional) {
  // The sample sets no system power and keeps the default profile, so neither key is written.
  const std::string old = DesignJobText(SampleJob());
  EXPECT_EQ(old.find("system_power"), std::string::npos);
  EXPECT_EQ(old.find("operating_profile"), std::string::npos);
  const JobReadResult read = ParseDesignJob(old);
  ASSERT_TRUE(read.Job) << read.Error;
  // A missing system_power reads as 0, the value meaning unknown power.
  EXPECT_EQ(read.Job->Luminaire.SystemPower, 0.0f);
  EXPECT_TRUE(read.Job->Profile.IsDefault());
  EXPECT_EQ(DesignJobText(*read.Job), old);

  DesignJob job = SampleJob();
  job.Luminaire.SystemPower = 70.5f;
  // Full power for 2200 hours, plus 2000 hours at half and 1000 hours at 0.3.
  job.Profile = {2200, {{0.5f, 2000}, {0.3f, 1000}}};
  const JobReadResult back = ParseDesignJob(DesignJobText(job));
  ASSERT_TRUE(back.Job) << back.Error;
  EXPECT_EQ(back.Job->Luminaire.SystemPower, 70.5f);
  EXPECT_EQ(back.Job->Profile.FullPowerHours, 2200.0f);
  ASSERT_EQ(back.Job->Profile.Dimmed.size(), 2u);
  EXPECT_EQ(back.Job->Profile.Dimmed[1].Fraction, 0.3f);
  EXPECT_EQ(back.Job->Profile.Dimmed[1].Hours, 1000.0f);

  const json valid = json::parse(DesignJobText(job));
  // The "more than a year" case sets full-power hours to 8000. That alone is under 8760, but
  // adding the 3000 dimmed hours gives 11000. The refusal therefore proves that the reader checks
  // the sum of all hours.
  const std::vector<Damage> cases = {
      {"negative power", [](json& j) { j["luminaire"]["system_power"] = -5; }, "luminaire.system_power must lie between 0"},
      {"fraction above 1", [](json& j) { j["operating_profile"]["dimmed"][0]["fraction"] = 1.5; },
       "operating_profile.dimmed.fraction must lie between 0 and 1"},
      {"more than a year", [](json& j) { j["operating_profile"]["full_power_hours"] = 8000; },
       "more than the 8760 of a year"},
  };
  for (const Damage& c : cases) {
    json damaged = valid;
    c.edit(damaged);
    const JobReadResult refused = ParseDesignJob(damaged.dump());
    EXPECT_FALSE(refused.Job) << c.name;
    EXPECT_NE(refused.Error.find(c.message), std::string::npos) << c.name << ": " << refused.Error;
  }
}

class JobSessionTest : public ::testing::Test {
 protected:
  // Both folder arguments are the fresh temporary folder, so settings, working files and recovery
  // copies of one test never reach another.
  void SetUp() override { InitialiseState(state, folder.path(), folder.path()); }
  // EXPECT_TRUE rather than ASSERT, because a helper returning a value cannot use ASSERT; the path
  // is returned even if the write failed.
  std::string WriteJob() {
    EXPECT_TRUE(WriteDesignJob(folder / "job.wayglow", SampleJob()));
    return folder / "job.wayglow";
  }
  TempFolder folder;
  AppState state;
  RecordingHost host;
};

TEST_F(JobSessionTest, AJobWhoseItableDoesNotReadChangesNothing) {
  DesignJob job = SampleJob();
  std::string error;
  // A good job is applied first, so the checks below can show that failed applies leave its state
  // in place.
  ASSERT_TRUE(ApplyDesignJob(state, host, job, folder / "a.wayglow", error)) << error;
  const std::string working = ReadBytes(state.Files.WorkingItableFile);
  // The I-table is copied by value so that its intensities can be compared after the failed
  // applies.
  const ITable before = state.CurrentItable;

  // Not an I-table at all; every value there but the header not in the
  // layout; in the layout but cut short after eleven lines.
  std::string outOfLayout = SampleJob().Itable.Text;
  outOfLayout.replace(0, 15, "   1   1   1   ");
  std::string cut = SampleJob().Itable.Text;
  size_t end = 0;
  // This leaves the first eleven lines of the sample, a header that starts well but ends too soon.
  for (int line = 0; line < 11; ++line) end = cut.find('\n', end) + 1;
  cut.resize(end);
  for (const std::string& text : {std::string("not an I-table\r\n"), outOfLayout, cut}) {
    DesignJob broken = SampleJob();
    broken.Itable.Text = text;
    // The job name and description are changed too, so a partial apply before the I-table check
    // would show in the state.
    broken.JobName = "Other";
    broken.Luminaire.Description = "Other";
    EXPECT_FALSE(ApplyDesignJob(state, host, broken, folder / "b.wayglow", error));
    EXPECT_NE(error.find("itable.text does not read as an I-table"), std::string::npos) << error;
  }
  EXPECT_EQ(state.JobName, "Smith Street");
  EXPECT_EQ(state.Luminaire.Description, "Post top");
  EXPECT_EQ(state.JobFilePath, folder / "a.wayglow");
  EXPECT_EQ(ReadBytes(state.Files.WorkingItableFile), working);
  EXPECT_EQ(state.CurrentItable.IntensityValues, before.IntensityValues);
}

// The calculator's choices come back with the job, and with them the design
// report's account of how the MF was found.
TEST_F(JobSessionTest, TheMaintenanceFactorsWorkingComesBackWithTheJob) {
  std::string error;
  ASSERT_TRUE(ApplyDesignJob(state, host, SampleJob(), folder / "a.wayglow", error)) << error;
  // The result is a pointer, so the ASSERT guards the dereference on the next line.
  const MaintenanceFactorChoices* choices = StandingMfChoices(state.MfChoices, state.Luminaire);
  ASSERT_TRUE(choices);
  EXPECT_EQ(MfCalculatorWorking(*choices), "LMF 0.89 (IP6x, Medium pollution, cleaned every 24 months) x LLMF 0.9");
}

TEST_F(JobSessionTest, EachTableOfAnOpenJobKeepsItsOwnSetUp) {
  // The shared settings say otherwise: user LTPs on, a local record of P1.
  ASSERT_TRUE(WriteUserLtps(state.Files.UserLtpsFile, UserLtps{9, 9, 9, 9}));
  DesignSetup p1;
  p1.CategoryIndex = 1;
  WriteSettingsRecord(state.Files.UserSettingsFile, 2, SetupRecordText(2, p1, state.Luminaire));
  std::string error;
  ASSERT_TRUE(ApplyDesignJob(state, host, SampleJob(), folder / "a.wayglow", error)) << error;
  SetupForm local(kCalcModeLocalRoads);
  local.Open(state);
  EXPECT_FALSE(local.Checked(SetupField::UserLtpsOn));
  EXPECT_EQ(local.Entries(SetupField::Category)[static_cast<size_t>(local.Selected(SetupField::Category))], "P3");
  // This is the form's text for the half-reserve offset stored in SampleJob's local set-up.
  EXPECT_EQ(local.Text(SetupField::Offset), " &");
  EXPECT_TRUE(local.Checked(SetupField::ListLtps));
  SetupForm path(kCalcModePathways);
  path.Open(state);
  EXPECT_TRUE(path.Checked(SetupField::UserLtpsOn));
  // Numbers appear in the forms with a leading blank and no leading zero.
  EXPECT_EQ(path.Text(SetupField::UserEpv), " .3");
  EXPECT_EQ(path.Text(SetupField::WidthStep), " .1");
  EXPECT_EQ(path.Selected(SetupField::Arrangement), 1);
  EXPECT_TRUE(path.Checked(SetupField::IgnoreAdjacentSpan));
}

TEST_F(JobSessionTest, UnsavedChangesSurviveAKillAndAreOfferedAtTheNextStart) {
  {
    // The scope ends with no MayDropChanges call, so the session is destroyed as in a kill and the
    // recovery file stays on disk.
    JobSession session(state, host);
    ASSERT_TRUE(session.OpenJob(WriteJob()));
    EXPECT_FALSE(session.Modified());
    EXPECT_FALSE(FileExists(session.RecoveryPath()));
    state.JobNote = "changed after saving";
    session.Refresh();
    EXPECT_TRUE(session.Modified());
    // "[*]" in the title marks the job as modified.
    EXPECT_EQ(session.Title("Caption"), "Smith Street[*] - Caption");
    ASSERT_TRUE(FileExists(session.RecoveryPath()));
    // Killed here: no shut-down, no question, the recovery copy stays.
  }
  AppState next;
  InitialiseState(next, folder.path(), folder.path());
  RecordingHost nextHost;
  // This Yes answers the recovery question that OfferRecovery asks.
  nextHost.Answers = {MsgResult::Yes};
  JobSession session(next, nextHost);
  session.OfferRecovery();
  ASSERT_EQ(nextHost.Messages.size(), 1u);
  EXPECT_NE(nextHost.Messages[0].Text.find("Smith Street had unsaved changes"), std::string::npos);
  EXPECT_EQ(next.JobNote, "changed after saving");
  EXPECT_EQ(next.JobFilePath, folder / "job.wayglow");
  EXPECT_EQ(next.Luminaire.LampFlux, 14500);
  EXPECT_TRUE(session.Modified());

  // Closing asks; saving writes the job and drops the recovery copy.
  nextHost.Answers = {MsgResult::Yes};
  // The queued Yes answers the save question, so the job is written and the recovery copy removed.
  EXPECT_TRUE(session.MayDropChanges([] { return std::string(); }));
  EXPECT_FALSE(FileExists(session.RecoveryPath()));
  EXPECT_EQ(ReadDesignJob(folder / "job.wayglow").Job->Note, "changed after saving");
  EXPECT_EQ(session.RecentJobs(), std::vector<std::string>{folder / "job.wayglow"});
}

// No throws the recovery copy away: the question does not come back.
TEST_F(JobSessionTest, NoToRecoveryThrowsTheCopyAway) {
  {
    JobSession session(state, host);
    ASSERT_TRUE(session.OpenJob(WriteJob()));
    state.JobNote = "changed after saving";
    session.Refresh();
    ASSERT_TRUE(FileExists(session.RecoveryPath()));
  }
  // On the first start the question is asked once and No deletes the copy. On the second start no
  // copy is left, so no question is asked at all.
  for (const size_t questions : {1u, 0u}) {
    AppState next;
    InitialiseState(next, folder.path(), folder.path());
    RecordingHost nextHost;
    nextHost.Answers = {MsgResult::No};
    JobSession session(next, nextHost);
    session.OfferRecovery();
    EXPECT_EQ(nextHost.Messages.size(), questions);
    EXPECT_FALSE(FileExists(session.RecoveryPath()));
    // The refused recovery applied nothing, so the note keeps its initial empty value.
    EXPECT_EQ(next.JobNote, "");
  }
}

// A job saved without a company name leaves the session's own; the last
// run's heat maps and summaries belong to another design and go (a design
// report made next would otherwise describe that run).
TEST_F(JobSessionTest, OpeningAJobKeepsTheCompanyNameHeldAndDropsTheLastRunsGrids) {
  state.CompanyName = "Held Lighting";
  // One stale grid and one summary stand for an earlier run; applying a job must clear both.
  state.LastSpacingGrids.push_back(CompliantGrid{});
  state.LastSpacingSummaries.push_back(SpacingRunSummary{});
  DesignJob job = SampleJob();
  job.CompanyName = "";
  std::string error;
  ASSERT_TRUE(ApplyDesignJob(state, host, job, folder / "a.wayglow", error)) << error;
  EXPECT_EQ(state.CompanyName, "Held Lighting");
  EXPECT_TRUE(state.LastSpacingGrids.empty());
  EXPECT_TRUE(state.LastSpacingSummaries.empty());
  // A job that names a company replaces the held name.
  ASSERT_TRUE(ApplyDesignJob(state, host, SampleJob(), folder / "a.wayglow", error)) << error;
  EXPECT_EQ(state.CompanyName, "Acme Lighting");
}

// Multi file mode works on its own luminaire and set-up: a batch run between
// opening and saving a job leaves the job's bytes, I-table and working copy
// as they were, and the job is not marked as changed.
TEST_F(JobSessionTest, AMultiFileRunLeavesTheOpenJobAsItWas) {
  JobSession session(state, host);
  const std::string path = WriteJob();
  ASSERT_TRUE(session.OpenJob(path));
  // Saving right after opening fixes the bytes that the final save must reproduce exactly.
  ASSERT_TRUE(session.SaveJob(path));
  const std::string saved = ReadBytes(path);
  const std::string working = ReadBytes(state.Files.WorkingItableFile);
  const ITable itable = state.CurrentItable;

  TempFolder batch;
  batch.Write("a.cie", ReadBytes(kSample));
  batch.Write("b.cie", ReadBytes(kSample));
  // Begin, accept, luminaire form, then complete: this is the order the multi file calls are made
  // here before a table can run.
  BeginMultiFileMode(state);
  ASSERT_TRUE(AcceptMultiFileSelection(state, host, batch.path(), {"a.cie", "b.cie"}));
  LuminaireForm luminaire(state, host);
  luminaire.Open();
  luminaire.SetText(LumDescField::Text11, "Batch luminaire");
  luminaire.SetText(LumDescField::Text12, "LED module");
  luminaire.SetText(LumDescField::Text2, "9000");
  luminaire.SetText(LumDescField::Text3, "0.8");
  luminaire.SetText(LumDescField::Text4, "0");
  luminaire.SelectIpRating(6);
  luminaire.SelectLightSource(kLED);
  // Passed() must hold before CompleteMultiFileMode is called.
  ASSERT_TRUE(luminaire.Ok().Passed());
  ASSERT_TRUE(CompleteMultiFileMode(state));
  SetupForm setup(kCalcModeLocalRoads);
  setup.Open(state);
  setup.SetText(SetupField::JobName, "Batch job");
  ASSERT_TRUE(setup.AcceptListText(state, host, SetupField::Category, "P5"));
  for (const SetupField f : {SetupField::HeightFrom, SetupField::HeightTo}) setup.SetText(f, "6");
  for (const SetupField f : {SetupField::WidthFrom, SetupField::WidthTo}) setup.SetText(f, "10");
  ASSERT_TRUE(setup.CheckAndStore(state, host).ok());
  // A table is actually shown, so the batch's own luminaire and set-up were really used while the
  // job stayed open.
  ASSERT_EQ(TableLocal(state, host), SpacingRunStatus::Shown);
  session.Refresh();
  EXPECT_FALSE(session.Modified());  // the batch is no change to the job

  // Leaving multi file mode must restore the job's name, luminaire, I-table and working copy,
  // which the checks after it compare.
  LeaveMultiFileMode(state, host);
  session.Refresh();
  EXPECT_FALSE(session.Modified());
  EXPECT_EQ(state.JobName, "Smith Street");
  EXPECT_EQ(state.Luminaire.Description, "Post top");
  EXPECT_EQ(state.CurrentItable.IntensityValues, itable.IntensityValues);
  EXPECT_EQ(ReadBytes(state.Files.WorkingItableFile), working);
  ASSERT_TRUE(session.SaveJob(path));
  // The second save must match the first byte for byte, so the batch left nothing in the job.
  EXPECT_EQ(ReadBytes(path), saved);
}

TEST_F(JobSessionTest, CancelKeepsTheChangesAndAChangedItableFileIsAskedAbout) {
  JobSession session(state, host);
  const std::string itable = folder.Write("street.cie", ReadBytes(kSample));
  DesignJob job = SampleJob();
  // The job records a real I-table file, so opening it can compare that file with the stored text.
  job.Itable.Path = itable;
  ASSERT_TRUE(WriteDesignJob(folder / "job.wayglow", job));
  // The file changed since: No takes the file's text, and the job counts as changed.
  std::string edited = ReadBytes(kSample);
  // A blank line is inserted after the first line, so the file's bytes no longer match the job's
  // stored I-table.
  edited.insert(edited.find('\n') + 1, "   \r\n");
  folder.Write("street.cie", edited);
  // No answers the changed-file question by taking the file's text, which makes the job modified.
  host.Answers = {MsgResult::No};
  ASSERT_TRUE(session.OpenJob(folder / "job.wayglow"));
  EXPECT_NE(host.Messages.at(0).Text.find("has changed since this job was saved"), std::string::npos);
  EXPECT_EQ(ReadBytes(state.JobItableFile), edited);
  EXPECT_TRUE(session.Modified());
  // Cancel refuses to drop the changes and keeps the recovery copy.
  host.Answers = {MsgResult::Cancel};
  EXPECT_FALSE(session.MayDropChanges([] { return std::string(); }));
  EXPECT_TRUE(FileExists(session.RecoveryPath()));
  // No drops the unsaved changes and deletes the recovery copy.
  host.Answers = {MsgResult::No};
  EXPECT_TRUE(session.MayDropChanges([] { return std::string(); }));
  EXPECT_FALSE(FileExists(session.RecoveryPath()));
}

}  // namespace
}  // namespace wayglow
