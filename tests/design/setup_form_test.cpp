/*
 * Tests the design set-up form for the local-road and pathway modes. Open fills the fields from
 * the mode's saved settings record, the user LTP file and the luminaire in AppState. CheckAndStore
 * checks the fields in a fixed order and reports the first failure through the host, together with
 * the field to focus. The set-up is written back to the mode's record (2 for local roads, 3 for
 * pathways) only when every check passes, though the job name is saved earlier. The fixture puts
 * every settings file in a temporary folder and gives an HPS luminaire, which makes some
 * categories de-rate the lamp flux.
 */
#include "design/setup_form.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "base/text_util.h"
#include "design/categories.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// Short names for the two modes; each mode has its own defaults, settings record and checks.
constexpr int16_t kLocal = kCalcModeLocalRoads;
constexpr int16_t kPath = kCalcModePathways;

class SetupFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.AppFolder = dir.path();
    // Every settings file lives in the temporary folder, so each test starts with no saved records
    // and sees none from other tests.
    state.Files.UserSettingsFile = dir / "Quillon-user.cfg";
    state.Files.JobNameFile = dir / "Quillon-JobName.txt";
    state.Files.UserLtpsFile = dir / "Quillon-UserLTPs.dat";
    state.ItablePath = "/itables/post-top.cie";
    state.Luminaire.Description = "Post top";
    state.Luminaire.LampText = "150W HPS";
    // HPS as the light source is what makes categories such as P4 de-rate the flux when the form
    // opens.
    state.Luminaire.LightSource = kHPS;
  }

  // A form opened with defaults and a job name, so that Calculate passes.
  SetupForm ValidForm(int16_t mode) {
    // Open fills the defaults. The job name is set because a blank name fails first. The pathway
    // offset is set to 0 because the pathway form opens with an empty offset, which its check
    // rejects.
    SetupForm form(mode);
    form.Open(state);
    form.SetText(SetupField::JobName, "Main St");
    if (mode == kPath) form.SetText(SetupField::Offset, "0");
    return form;
  }

  // Reads the raw saved record, which stays empty until a set-up passes every check.
  std::string Record(int n) { return ReadSettingsRecord(state.Files.UserSettingsFile, n); }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

TEST_F(SetupFormTest, OpensWithTheDefaultsOfEachMode) {
  state.JobName = "Depot";
  SetupForm local(kLocal);
  local.Open(state);
  // Texts come back with a leading blank, as saved values do; the job name here comes from
  // state.JobName.
  EXPECT_EQ(local.Text(SetupField::JobName), " Depot");
  EXPECT_EQ(local.Entries(SetupField::Category)[static_cast<size_t>(local.Selected(SetupField::Category))], "P4");
  EXPECT_EQ(local.Selected(SetupField::Arrangement), 0);
  // The local default offset shows as *. The stored record keeps it as -900, and the stored offset
  // text calls it 1/4 Road Reserve.
  EXPECT_EQ(local.Text(SetupField::Offset), " *");
  EXPECT_EQ(local.Text(SetupField::HeightFrom), " 6.5");
  EXPECT_EQ(local.Text(SetupField::HeightTo), " 7.5");
  EXPECT_EQ(local.Text(SetupField::HeightStep), " 1");
  EXPECT_EQ(local.Text(SetupField::WidthFrom), " 8");
  EXPECT_EQ(local.Text(SetupField::WidthTo), " 28");
  EXPECT_EQ(local.Text(SetupField::WidthStep), " 2");
  EXPECT_FALSE(local.Checked(SetupField::UserLtpsOn));
  EXPECT_FALSE(local.Visible(SetupField::UserEav));
  EXPECT_FALSE(local.Visible(SetupField::IgnoreAdjacentSpan));
  // HPS with P4 de-rates the flux.
  EXPECT_FLOAT_EQ(state.FluxDeratingFactor, 0.75f);
  EXPECT_EQ(local.Labels().DeratingNotice,
            "[ HPS light source in use - Initial Lamp Flux will be de-rated by a factor of 0.75 and then other "
            "Maintenance factors applied. ]");
  EXPECT_EQ(local.Labels().LuminaireLine,
            " 3800 lms      Maintenance Factor:  0.7      Upcast Angle:  5 \xC2\xB0");
  EXPECT_EQ(local.Labels().LightSource, "HPS");
  EXPECT_EQ(local.Labels().ItableName, "/itables/post-top.cie");
  EXPECT_EQ(local.Labels().WidthCaption, "Road Reserve Range:");

  // The pathway form shows no offset code.
  SetupForm path(kPath);
  path.Open(state);
  // The pathway form leaves the offset empty, unlike the local form's *.
  EXPECT_EQ(path.Text(SetupField::Offset), "");
  EXPECT_TRUE(path.Visible(SetupField::IgnoreAdjacentSpan));
  EXPECT_EQ(path.Labels().Heading, "PATHWAYS (including Cycleways)");
  EXPECT_EQ(path.HelpTopic(SetupField::WidthTo), 54);
  EXPECT_EQ(local.HelpTopic(SetupField::Offset), 42);
  EXPECT_EQ(path.HelpTopic(SetupField::IgnoreAdjacentSpan), 52);
}

TEST_F(SetupFormTest, OpeningShowsTheSavedOffsetAndRanges) {
  struct Case {
    int16_t mode;
    const char* offsetField;
    const char* shown;
  };
  // For local roads the saved offsets -600, -500 and -100 show as &, -601 shows as *, and other
  // values pass through. Pathways show -900 and -500 as empty but -3 as saved.
  const Case cases[] = {
      {kLocal, "-500", " &"},   {kLocal, "-100", " &"},  {kLocal, "-600", " &"},
      {kLocal, "-601", " *"},   {kLocal, "-99.5", "-99.5"}, {kLocal, " 2.5", " 2.5"},
      {kPath, "-900", ""},      {kPath, "-500", ""},     {kPath, " 0", " 0"},
      {kPath, "-3", "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetField);
    // Only the offset varies. Height-to 0 and width-step 0 show that a zero leaves the field
    // empty, and the 2 in the fifth field is the arrangement selected in each case.
    const std::string record = std::string("d,l,s, 6, 2,") + c.offsetField + ", 4, 0, 1, 8, 28, 0,,,Y,Y";
    WriteSettingsRecord(state.Files.UserSettingsFile, SetupRecordNumber(c.mode), record);
    SetupForm form(c.mode);
    form.Open(state);
    EXPECT_EQ(form.Text(SetupField::Offset), c.shown);
    EXPECT_EQ(form.Text(SetupField::HeightTo), "");    // 0 leaves the field empty
    EXPECT_EQ(form.Text(SetupField::WidthStep), "");
    EXPECT_EQ(form.Selected(SetupField::Arrangement), 2);
  }
}

TEST_F(SetupFormTest, OpeningSelectsTheSavedCategoryOrTheFirstEntry) {
  // Row 6 (P6) is offered for pathways only; the local form falls back to P1.
  WriteSettingsRecord(state.Files.UserSettingsFile, 2, "d,l,s, 6, 7,-900, 6.5, 7.5, 1, 8, 28, 2,,,,");
  WriteSettingsRecord(state.Files.UserSettingsFile, 3, "d,l,s, 6, 1, 0, 6.5, 7.5, 1, 8, 28, 2,,,Y,Y");
  SetupForm local(kLocal);
  local.Open(state);
  // Row 6 is not among the local entries, so the selection falls back to entry 0, P1.
  EXPECT_EQ(local.Selected(SetupField::Category), 0);
  EXPECT_EQ(local.Selected(SetupField::Arrangement), -1);  // 7 is no arrangement
  EXPECT_FLOAT_EQ(state.FluxDeratingFactor, 1.0f);        // P1 does not de-rate
  EXPECT_EQ(local.Labels().DeratingNotice, "");

  SetupForm path(kPath);
  path.Open(state);
  EXPECT_EQ(path.Entries(SetupField::Category)[static_cast<size_t>(path.Selected(SetupField::Category))], "P6");
  EXPECT_FALSE(path.Checked(SetupField::ListLtps));
  EXPECT_TRUE(path.Checked(SetupField::ShowGridValues));
  EXPECT_TRUE(path.Checked(SetupField::IgnoreAdjacentSpan));
}

TEST_F(SetupFormTest, OpeningShowsTheUserLtpsOfTheMode) {
  // The four values are read as Eav, Eph, Up and Epv. Both modes read the same file, but only the
  // pathway form shows Epv.
  ASSERT_TRUE(WriteUserLtps(state.Files.UserLtpsFile, {2.0f, 0.5f, 10.0f, 1.5f}));
  SetupForm local(kLocal);
  local.Open(state);
  EXPECT_TRUE(local.Checked(SetupField::UserLtpsOn));
  // A stored 0.5 shows as " .5", without the leading zero.
  EXPECT_EQ(local.Text(SetupField::UserEav), " 2");
  EXPECT_EQ(local.Text(SetupField::UserEph), " .5");
  EXPECT_EQ(local.Text(SetupField::UserUp), " 10");
  EXPECT_EQ(local.Text(SetupField::UserEpv), "");
  EXPECT_FALSE(local.Visible(SetupField::UserEpv));
  SetupForm path(kPath);
  path.Open(state);
  EXPECT_EQ(path.Text(SetupField::UserEpv), " 1.5");
  EXPECT_TRUE(path.Visible(SetupField::UserEpv));
}

// One field changed on an otherwise valid form: the message and the focus.
struct CheckCase {
  const char* name;
  int16_t mode;
  std::vector<std::pair<SetupField, const char*>> texts;
  ValidationCode code;
  SetupField focus;
};

TEST_F(SetupFormTest, CalculateChecksEachFieldWithItsMessage) {
  using F = SetupField;
  // Local offsets pass at -12 and 30 and fail at -12.5 and 30.5. Pathways reject *, &, text, blank
  // and 31 with code 10. From 0.5 to 5.5 in steps of 0.1 is 51 heights and fails with 25, while
  // 5.4 gives 50 and passes.
  const CheckCase cases[] = {
      {"job of blanks", kLocal, {{F::JobName, "   "}}, 6, F::JobName},
      {"offset 30", kLocal, {{F::Offset, "30"}}, 0, F::None},
      {"offset 30.5", kLocal, {{F::Offset, "30.5"}}, 7, F::Offset},
      {"offset -12", kLocal, {{F::Offset, "-12"}}, 0, F::None},
      {"offset -12.5", kLocal, {{F::Offset, "-12.5"}}, 7, F::Offset},
      {"star after a number", kLocal, {{F::Offset, "5*"}}, 0, F::None},
      {"pathway star", kPath, {{F::Offset, "*"}}, 10, F::Offset},
      {"pathway ampersand", kPath, {{F::Offset, "&"}}, 10, F::Offset},
      {"pathway text", kPath, {{F::Offset, "2m"}}, 10, F::Offset},
      {"pathway empty offset", kPath, {{F::Offset, " "}}, 10, F::Offset},
      {"pathway offset 31", kPath, {{F::Offset, "31"}}, 10, F::Offset},
      {"pathway offset -3", kPath, {{F::Offset, " -3 "}}, 0, F::None},
      {"height below .5", kLocal, {{F::HeightFrom, "0.4"}}, 5, F::HeightFrom},
      {"height to 21", kLocal, {{F::HeightTo, "21"}}, 5, F::HeightTo},
      {"height step 5", kLocal, {{F::HeightStep, "5"}}, 0, F::None},
      {"height step 5.5", kLocal, {{F::HeightStep, "5.5"}}, 22, F::HeightStep},
      {"height step .09", kLocal, {{F::HeightStep, ".09"}}, 22, F::HeightStep},
      {"heights reversed", kLocal, {{F::HeightFrom, "8"}}, 23, F::HeightFrom},
      {"51 heights", kLocal, {{F::HeightFrom, "0.5"}, {F::HeightTo, "5.5"}, {F::HeightStep, "0.1"}}, 25,
       F::HeightFrom},
      {"50 heights", kLocal, {{F::HeightFrom, "0.5"}, {F::HeightTo, "5.4"}, {F::HeightStep, "0.1"}}, 0, F::None},
      {"upcast with 1.5 m", kPath, {{F::HeightFrom, "1.5"}}, 18, F::HeightFrom},
      {"width below 1", kLocal, {{F::WidthFrom, "0.9"}}, 24, F::WidthFrom},
      {"path width below 1", kPath, {{F::WidthFrom, "0.9"}}, 21, F::WidthFrom},
      {"width to 40.5", kLocal, {{F::WidthTo, "40.5"}}, 24, F::WidthTo},
      {"width step 0", kLocal, {{F::WidthStep, "x"}}, 22, F::WidthStep},
      {"widths reversed", kPath, {{F::WidthFrom, "30"}}, 23, F::WidthFrom},
      // 49.5 steps round to the even 50, so 51 widths.
      {"49.5 steps", kLocal, {{F::WidthFrom, "1"}, {F::WidthTo, "25.75"}, {F::WidthStep, "0.5"}}, 25, F::WidthFrom},
      {"49.4 steps", kLocal, {{F::WidthFrom, "1"}, {F::WidthTo, "25.7"}, {F::WidthStep, "0.5"}}, 0, F::None},
      // The first failure in order wins.
      {"job before offset", kLocal, {{F::JobName, ""}, {F::Offset, "99"}}, 6, F::JobName},
      {"offset before heights", kLocal, {{F::Offset, "99"}, {F::HeightFrom, "0"}}, 7, F::Offset},
      {"heights before widths", kLocal, {{F::HeightTo, "0"}, {F::WidthFrom, "0"}}, 5, F::HeightTo},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Upcast 5 is reset for each case because the pathway height check depends on it.
    state.Luminaire.UpcastAngle = 5.0f;
    SetupForm form = ValidForm(c.mode);
    for (const auto& [field, text] : c.texts) form.SetText(field, text);
    host.Messages.clear();
    const SetupCheck check = form.CheckAndStore(state, host);
    EXPECT_EQ(check.Code, c.code);
    EXPECT_EQ(check.Field, c.focus);
    if (c.code != 0) {
      ASSERT_EQ(host.Messages.size(), 1u);
      // The message is the validation text for the code, shown under the data-validation title
      // with an error icon.
      EXPECT_EQ(host.Messages[0].Text, ValidationText(Validation(state), c.code));
      EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
      EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
    } else {
      EXPECT_TRUE(host.Messages.empty());
    }
  }
}

TEST_F(SetupFormTest, PathwayFromOneMetreNeedsAZeroUpcast) {
  // With no upcast a pathway height of 1 m passes, while 1.5 m with upcast 5 fails with code 18.
  state.Luminaire.UpcastAngle = 0.0f;
  SetupForm form = ValidForm(kPath);
  form.SetText(SetupField::HeightFrom, "1");
  EXPECT_TRUE(form.CheckAndStore(state, host).ok());
}

TEST_F(SetupFormTest, UserLtpChecksComeAfterTheJobAndBeforeTheArrangement) {
  using F = SetupField;
  // User LTP checks run after the job name and before the offset. Eph 25, Up 4 and Epv 21 fail
  // with code 30, Up 7.5 fails with 31, and an empty Epv is allowed on pathways.
  const CheckCase cases[] = {
      {"Eav empty", kLocal, {{F::UserEav, " "}}, 6, F::UserEav},
      {"Eph 25", kLocal, {{F::UserEph, "25"}}, 30, F::UserEph},
      {"Up 7.5", kLocal, {{F::UserUp, "7.5"}}, 31, F::UserUp},
      {"Up 4", kLocal, {{F::UserUp, "4"}}, 30, F::UserUp},
      {"Epv 21", kPath, {{F::UserEpv, "21"}}, 30, F::UserEpv},
      {"Epv empty", kPath, {{F::UserEpv, ""}}, 0, F::None},
      {"job first", kLocal, {{F::JobName, ""}, {F::UserUp, "4"}}, 6, F::JobName},
      {"user LTPs before offset", kLocal, {{F::UserUp, "4"}, {F::Offset, "99"}}, 30, F::UserUp},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetupForm form = ValidForm(c.mode);
    // Starts from a valid set of user values, so each case changes only one.
    form.SetChecked(F::UserLtpsOn, true);
    form.SetText(F::UserEav, "2");
    form.SetText(F::UserEph, "0.5");
    form.SetText(F::UserUp, "10");
    form.SetText(F::UserEpv, "1");
    for (const auto& [field, text] : c.texts) form.SetText(field, text);
    const SetupCheck check = form.CheckAndStore(state, host);
    EXPECT_EQ(check.Code, c.code);
    EXPECT_EQ(check.Field, c.focus);
  }
}

TEST_F(SetupFormTest, ArrangementMustBeSelected) {
  // Arrangement 9 is not an entry, so the opened form has nothing selected and Calculate stops
  // with code 9 until one is chosen.
  WriteSettingsRecord(state.Files.UserSettingsFile, 2, "d,l,s, 4, 9,-900, 6.5, 7.5, 1, 8, 28, 2,,,,");
  SetupForm form = ValidForm(kLocal);
  const SetupCheck check = form.CheckAndStore(state, host);
  EXPECT_EQ(check.Code, 9);
  EXPECT_EQ(check.Field, SetupField::Arrangement);
  form.SelectArrangement(1);
  EXPECT_TRUE(form.CheckAndStore(state, host).ok());
  // Arrangement 1 is stored as Staggered.
  EXPECT_EQ(state.Setup.ArrangementText, "Staggered");
}

TEST_F(SetupFormTest, JobNameIsWrittenAtOnceEvenWhenALaterCheckFails) {
  SetupForm form = ValidForm(kLocal);
  // Blanks round the name are trimmed before it goes to state and to the job name file, which is
  // written even though the width check then fails.
  form.SetText(SetupField::JobName, "  Oak Lane  ");
  form.SetText(SetupField::WidthFrom, "0");
  EXPECT_EQ(form.CheckAndStore(state, host).Code, 24);
  EXPECT_EQ(state.JobName, "Oak Lane");
  EXPECT_EQ(ReadBytes(state.Files.JobNameFile), "Oak Lane\r\n");
  EXPECT_EQ(Record(2), "");  // the set-up is stored only when every check passes

  // A job name of blanks writes nothing.
  DeleteFiles(state.Files.JobNameFile);
  // A name of blanks fails with code 6 and leaves both the file and state.JobName untouched.
  form.SetText(SetupField::JobName, "   ");
  EXPECT_EQ(form.CheckAndStore(state, host).Code, 6);
  EXPECT_FALSE(FileExists(state.Files.JobNameFile));
  EXPECT_EQ(state.JobName, "Oak Lane");
}

TEST_F(SetupFormTest, CategoryNoticesComeFirstAndTheChecksGoOn) {
  struct Case {
    int16_t mode;
    const char* category;
    const char* noticeStart;  // "" when no notice
  };
  const Case cases[] = {
      {kLocal, "P1", "Category P1 or P2 has been selected for a Local Road calculation."},
      {kLocal, "P2", "Category P1 or P2 has been selected for a Local Road calculation."},
      {kLocal, "P3", ""},
      {kPath, "P6", "Category P5, P6, P7 or P8 has been selected for a Pathway/Cycleway calculation."},
      {kPath, "P8", "Category P5, P6, P7 or P8 has been selected for a Pathway/Cycleway calculation."},
      {kPath, "P1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    SetupForm form = ValidForm(c.mode);
    // The blank job name makes Calculate fail at code 6. The case shows that an information notice
    // for P1 or P2 (local) or P5 to P8 (pathway) comes first and the checks still run.
    ASSERT_TRUE(form.AcceptListText(state, host, SetupField::Category, c.category));
    form.SetText(SetupField::JobName, "");
    host.Messages.clear();
    EXPECT_EQ(form.CheckAndStore(state, host).Code, 6);
    const std::string first = host.Messages.front().Text;
    if (*c.noticeStart) {
      ASSERT_EQ(host.Messages.size(), 2u);
      EXPECT_EQ(first.rfind(c.noticeStart, 0), 0u) << first;
      EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Information);
      EXPECT_EQ(host.Messages[1].Text, ValidationText(Validation(state), 6));
    } else {
      EXPECT_EQ(host.Messages.size(), 1u);
    }
  }
}

TEST_F(SetupFormTest, ListTextMustNameAnEntry) {
  SetupForm local(kLocal);
  local.Open(state);
  // List text is matched ignoring case and surrounding blanks; P3R is entry 5 and, with HPS, also
  // de-rates by 0.75.
  EXPECT_TRUE(local.AcceptListText(state, host, SetupField::Category, "  p3r "));
  EXPECT_EQ(local.Selected(SetupField::Category), 5);
  EXPECT_FLOAT_EQ(state.FluxDeratingFactor, 0.75f);
  EXPECT_TRUE(local.AcceptListText(state, host, SetupField::Arrangement, "OPPOSITE"));
  EXPECT_EQ(local.Selected(SetupField::Arrangement), 2);
  EXPECT_TRUE(host.Messages.empty());

  // P6 is not a local entry. Each rejected text gives its message and a beep and leaves the
  // selection as it was.
  EXPECT_FALSE(local.AcceptListText(state, host, SetupField::Category, "P6"));
  EXPECT_FALSE(local.AcceptListText(state, host, SetupField::Arrangement, "single"));
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{
                              "Invalid Lighting Category - select from Drop Down list box only",
                              "Invalid Arrangement - select from Drop Down list box only"}));
  EXPECT_EQ(host.Beeps, 2);
  EXPECT_EQ(local.Selected(SetupField::Category), 5);  // the selection stays
}

TEST_F(SetupFormTest, AcceptedSetupIsStoredInTheRecordOfItsMode) {
  SetupForm local = ValidForm(kLocal);
  local.SetChecked(SetupField::ListLtps, true);
  ASSERT_TRUE(local.CheckAndStore(state, host).ok());
  // The record starts with the description and lamp text, then category 4, arrangement 0, offset *
  // stored as -900, and the height and width ranges.
  EXPECT_EQ(Record(2), "Post top,150W HPS,, 4, 0,-900, 6.5, 7.5, 1, 8, 28, 2,,,Y,");
  EXPECT_EQ(state.Setup.OffsetText, "1/4 Road Reserve");
  EXPECT_EQ(state.Setup.ArrangementText, "Single Side");
  EXPECT_EQ(state.EpvSwitch, "N");

  SetupForm path = ValidForm(kPath);
  ASSERT_TRUE(path.AcceptListText(state, host, SetupField::Category, "P3"));
  path.SelectArrangement(1);
  path.SetText(SetupField::Offset, "-3");
  path.SetText(SetupField::WidthStep, ".5");
  path.SetChecked(SetupField::ListLtps, true);
  path.SetChecked(SetupField::ShowGridValues, false);
  path.SetChecked(SetupField::IgnoreAdjacentSpan, true);
  ASSERT_TRUE(path.CheckAndStore(state, host).ok());
  // The pathway writes record 3, while record 2 stays as the local form left it.
  EXPECT_EQ(Record(3), "Post top,150W HPS,, 3, 1,-3, 6.5, 7.5, 1, 8, 28, .5,,Y,,Y");
  EXPECT_EQ(state.Setup.OffsetText, "-3 m");
  // EpvSwitch is N after the local run and Y after the pathway run.
  EXPECT_EQ(state.EpvSwitch, "Y");
  EXPECT_EQ(Record(2), "Post top,150W HPS,, 4, 0,-900, 6.5, 7.5, 1, 8, 28, 2,,,Y,");

  // Each mode reopens from its own record.
  SetupForm again(kLocal);
  again.Open(state);
  EXPECT_EQ(again.Text(SetupField::Offset), " *");
  EXPECT_TRUE(again.Checked(SetupField::ListLtps));
  SetupForm againPath(kPath);
  againPath.Open(state);
  EXPECT_EQ(againPath.Text(SetupField::Offset), "-3");
  EXPECT_EQ(againPath.Text(SetupField::WidthStep), " .5");
  EXPECT_EQ(againPath.Selected(SetupField::Arrangement), 1);
  EXPECT_TRUE(againPath.Checked(SetupField::IgnoreAdjacentSpan));
}

TEST_F(SetupFormTest, OffsetTextOfEachKindOfOffset) {
  // * and & print as 1/4 and 1/2 Road Reserve; other offsets print as metres without a leading
  // zero, and an empty offset prints as 0 m.
  const std::pair<const char*, const char*> cases[] = {
      {"*", "1/4 Road Reserve"}, {" & ", "1/2 Road Reserve"}, {"2", "2 m"},
      {"-3", "-3 m"},            {"0.5", ".5 m"},             {"", "0 m"},
  };
  for (const auto& [typed, printed] : cases) {
    SCOPED_TRACE(typed);
    SetupForm form = ValidForm(kLocal);
    form.SetText(SetupField::Offset, typed);
    ASSERT_TRUE(form.CheckAndStore(state, host).ok());
    EXPECT_EQ(state.Setup.OffsetText, printed);
  }
}

TEST_F(SetupFormTest, LongOrCommaLuminaireTextsNeverCostTheSetup) {
  // Commas and over-long luminaire texts must neither add fields nor push the record past 128
  // characters. The record still splits into 16 fields and loads back.
  state.Luminaire.Description = "Decorative post top, opal bowl, 4m pole";  // 39 characters, commas
  state.Luminaire.LampText = std::string(40, 'L');
  state.Luminaire.StoresCode = std::string(10, 'S');
  SetupForm form = ValidForm(kLocal);
  form.SetChecked(SetupField::ListLtps, true);
  form.SetChecked(SetupField::ShowGridValues, true);
  ASSERT_TRUE(form.CheckAndStore(state, host).ok());
  const std::string record = Record(2);
  EXPECT_LE(record.size(), 128u);
  EXPECT_EQ(SplitFields(record).size(), 16u);
  DesignSetup loaded;
  loaded.HeightFrom = loaded.WidthStep = 0;
  LoadSetupRecord(kLocal, record, loaded);
  EXPECT_EQ(loaded.CategoryIndex, 4);
  EXPECT_FLOAT_EQ(loaded.WidthStep, 2.0f);
  EXPECT_EQ(loaded.ListLtps, "Y");
  EXPECT_EQ(loaded.ShowGridValues, "Y");
}

TEST_F(SetupFormTest, UserLtpFileFollowsTheBox) {
  SetupForm local = ValidForm(kLocal);
  local.SetChecked(SetupField::UserLtpsOn, true);
  local.SetText(SetupField::UserEav, "2");
  local.SetText(SetupField::UserEph, "0.5");
  local.SetText(SetupField::UserUp, "10");
  local.SetText(SetupField::UserEpv, "3");  // hidden on local roads: not taken
  ASSERT_TRUE(local.CheckAndStore(state, host).ok());
  EXPECT_TRUE(state.Setup.UserLtpsOn);
  EXPECT_EQ(ReadBytes(state.Files.UserLtpsFile),
            " 2" + std::string(12, ' ') + " .5" + std::string(11, ' ') + " 10 \r\n 0 \r\n");
  EXPECT_FLOAT_EQ(state.UserLtpValues.Epv, 0.0f);

  local.SetChecked(SetupField::UserLtpsOn, false);
  ASSERT_TRUE(local.CheckAndStore(state, host).ok());
  EXPECT_FALSE(state.Setup.UserLtpsOn);
  // Unchecking the box deletes the user LTP file.
  EXPECT_FALSE(FileExists(state.Files.UserLtpsFile));
}

TEST_F(SetupFormTest, SavedValuesComeBackWhole) {
  // A full-length job name and a six-character step come back with their
  // leading blank, one character past what can be typed, and lose nothing.
  const std::string job(50, 'J');
  SetupForm form = ValidForm(kLocal);
  form.SetText(SetupField::JobName, job);
  form.SetText(SetupField::HeightFrom, "12.375");
  form.SetText(SetupField::HeightTo, "12.375");
  ASSERT_TRUE(form.CheckAndStore(state, host).ok());

  SetupForm again(kLocal);
  again.Open(state);
  // A 50-character name comes back with its leading blank as 51 characters. Setting that text back
  // still stores the name without the blank.
  EXPECT_EQ(again.Text(SetupField::JobName), " " + job);
  EXPECT_EQ(again.Text(SetupField::HeightFrom), " 12.375");
  again.SetText(SetupField::HeightFrom, again.Text(SetupField::HeightFrom));  // written back by a front end
  ASSERT_TRUE(again.CheckAndStore(state, host).ok());
  EXPECT_EQ(state.JobName, job);
  EXPECT_FLOAT_EQ(state.Setup.HeightFrom, 12.375f);

  EXPECT_EQ(SetupForm::MaxLength(SetupField::JobName), 50u);
  EXPECT_EQ(SetupForm::MaxLength(SetupField::Offset), 6u);
  // Leaving a field trims its blanks and puts back a single leading blank.
  form.SetText(SetupField::HeightFrom, "  7 ");
  form.LeaveText(SetupField::HeightFrom);
  EXPECT_EQ(form.Text(SetupField::HeightFrom), " 7");
}

TEST_F(SetupFormTest, MultiFileModeNamesTheFolder) {
  state.MultiFileMode = true;
  state.MultiFileFolder = "/batch/";
  SetupForm form(kLocal);
  form.Open(state);
  // In multi-file mode the ItableName label names the folder instead of one file.
  EXPECT_EQ(form.Labels().ItableName, "Various files from /batch/");
}

}  // namespace
}  // namespace wayglow
