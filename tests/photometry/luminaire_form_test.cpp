/*
 * Tests the luminaire description form by driving it through Open, field edits, CheckFields and Ok
 * as a user would. Each test works on a copy of a fixture I-table in a temporary folder, and the
 * fixture points every data file of the AppState into that folder. Records written by
 * RememberLuminaire, the multi file mode file and the conversion hand-overs are therefore what the
 * form reads on its next Open. A RecordingHost captures the messages, beeps and events the form
 * raises, and the tests compare them with exact texts, titles and icons.
 */
#include "photometry/luminaire_form.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "base/text_util.h"
#include "exchange/conversion_form.h"
#include "exchange/source_files.h"
#include "photometry/luminaires_used.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;
using F = LumDescField;

// The fixture is only read from here; the constructor and later tests copy its bytes into the
// temporary folder before the form opens or overwrites anything.
const std::string kPostTop = std::string(WAYGLOW_FIXTURES) + "/forms/post-top.cie";

class LuminaireFormTest : public ::testing::Test {
 protected:
  // Points each data file and the working I-table into this test's own folder, so the
  // luminaires-used, multi file mode and conversions files start out absent unless a test writes
  // them.
  LuminaireFormTest() {
    state.AppFolder = dir.path();
    state.Files.LuminairesUsedFile = dir / "Quillon-LuminairesUsed.dat";
    state.Files.MultiFileModeFile = dir / "Quillon-MultiFileMode.dat";
    state.Files.ConversionsFile = dir / "Quillon-Conversions.dat";
    state.Files.WorkingItableFile = dir / "tf-p1.tmp";
    // The copy is named with mixed case, so a record stored under "POST-TOP.CIE" matches it only
    // because the lookup ignores letter case.
    state.ItablePath = dir.Write("Post-Top.cie", ReadBytes(kPostTop));
  }

  // An opened form whose fields all pass the checks.
  LuminaireForm FilledForm() {
    // Every value passes each check in OkChecksInOrderWithMessageAndFocus. Flux 3800 lies within
    // 100 to 100000, the maintenance factor .7 equals the IP5x limit of 0.7, and upcast 5 lies
    // within 0 to 45. The leading spaces match the form's own " 5000" style of text.
    LuminaireForm form(state, host);
    form.Open();
    form.SetText(F::Text2, " 3800");
    form.SetText(F::Text3, " .7");
    form.SetText(F::Text4, " 5");
    form.SetText(F::Text11, " Post top");
    form.SetText(F::Text12, " 70W MH");
    form.SetText(F::Text13, " ST-1");
    form.SelectIpRating(5);
    form.SelectLightSource(kMH);
    return form;
  }

  TempFolder dir;
  AppState state;
  RecordingHost host;
};

// In single file mode Open keeps the three numbers from state.Luminaire, shown with a leading
// space and no leading zero (0.6 becomes " .6"). It clears the IP rating and light source in both
// the form and the state, and clears LuminaireBackPressed. The description defaults to the
// I-table's header text, while the lamp and stores code fields are left blank.
TEST_F(LuminaireFormTest, OpenSingleModeShowsHeaderTextAndKeepsNumbers) {
  state.Luminaire.LampFlux = 5000.0f;
  state.Luminaire.MaintenanceFactor = 0.6f;
  state.Luminaire.UpcastAngle = 10.0f;
  state.Luminaire.LampText = "old lamp";
  state.Luminaire.LightSource = kHPS;
  state.Luminaire.IpRating = 6;
  state.LuminaireBackPressed = true;

  LuminaireForm form(state, host);
  form.Open();

  EXPECT_EQ(form.FileNameLabel(), state.ItablePath);
  EXPECT_EQ(form.HeaderLabel(), "DEMO POST TOP 70W MH");
  // The stored header line keeps the leading fields of the file's first line, but the label and
  // description show only the text after them.
  EXPECT_EQ(state.ItableHeaderLine, "   1   1   0   DEMO POST TOP 70W MH");
  EXPECT_EQ(form.Text(F::Text11), " DEMO POST TOP 70W MH");
  EXPECT_EQ(form.Text(F::Text12), " ");
  EXPECT_EQ(form.Text(F::Text13), " ");
  EXPECT_EQ(form.Text(F::Text2), " 5000");
  EXPECT_EQ(form.Text(F::Text3), " .6");
  EXPECT_EQ(form.Text(F::Text4), " 10");
  EXPECT_EQ(form.SelectedIpRating(), 0);
  EXPECT_EQ(form.SelectedLightSource(), kLightSourceNone);
  EXPECT_EQ(form.DeratingLabel(), "");
  EXPECT_EQ(form.MaxMfLabel(), "");
  EXPECT_EQ(state.Luminaire.IpRating, 0);
  EXPECT_EQ(state.Luminaire.LightSource, kLightSourceNone);
  EXPECT_FALSE(state.LuminaireBackPressed);
  EXPECT_TRUE(host.Messages.empty());
}

// A remembered record for this path replaces every field, including the IP rating and light source
// that a fresh Open would clear. Its IP 6 sets the maximum-factor label to 0.8, and LPS sets a
// de-rating of 0.50.
TEST_F(LuminaireFormTest, OpenFindsRememberedLuminaireWhateverTheLetterCase) {
  LuminaireData remembered;
  remembered.Description = "Remembered";
  remembered.LampText = "55W LPS";
  remembered.StoresCode = "S9";
  remembered.LampFlux = 100000.0f;
  remembered.MaintenanceFactor = 0.8f;
  remembered.UpcastAngle = 15.0f;
  remembered.LightSource = kLPS;
  remembered.IpRating = 6;
  ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, dir / "POST-TOP.CIE", remembered));

  LuminaireForm form(state, host);
  form.Open();

  EXPECT_EQ(form.HeaderLabel(), "DEMO POST TOP 70W MH");
  EXPECT_EQ(form.Text(F::Text11), " Remembered");
  EXPECT_EQ(form.Text(F::Text12), " 55W LPS");
  EXPECT_EQ(form.Text(F::Text13), " S9");
  EXPECT_EQ(form.Text(F::Text2), " 100000");
  EXPECT_EQ(form.Text(F::Text3), " .8");
  EXPECT_EQ(form.Text(F::Text4), " 15");
  EXPECT_EQ(form.SelectedIpRating(), 6);
  EXPECT_EQ(form.MaxMfLabel(), "[ Maximum Maintenance Factor = 0.8 ]");
  EXPECT_EQ(form.SelectedLightSource(), kLPS);
  EXPECT_EQ(form.DeratingLabel(),
            "[ If either Category P3(NZ), P3R, P4, P4R or P5 is used the Initial Lamp Flux will be automatically "
            "de-rated by a factor of 0.50 ]");
}

// With no batch record the form shows flux 0, even though the state holds 5000, along with the
// defaults .7 and 5 and no header. Once a record for the same folder exists, the next Open takes
// its values.
TEST_F(LuminaireFormTest, OpenMultiFileModeUsesRememberedBatchOrDefaults) {
  state.MultiFileMode = true;
  state.MultiFileFolder = "/data/tables/";
  state.Luminaire.LampFlux = 5000.0f;

  LuminaireForm form(state, host);
  form.Open();
  EXPECT_EQ(form.FileNameLabel(), "Various files from /data/tables/");
  EXPECT_EQ(form.HeaderLabel(), "");
  EXPECT_EQ(form.Text(F::Text11), " ");
  EXPECT_EQ(form.Text(F::Text2), " 0");
  EXPECT_EQ(form.Text(F::Text3), " .7");
  EXPECT_EQ(form.Text(F::Text4), " 5");
  EXPECT_EQ(form.SelectedIpRating(), 0);
  EXPECT_EQ(form.SelectedLightSource(), kLightSourceNone);

  MultiFileModeRecord batch;
  batch.Folder = state.MultiFileFolder;
  batch.Luminaire.Description = "Batch, with commas";
  batch.Luminaire.LampText = "150W HPS";
  batch.Luminaire.LampFlux = 14500.0f;
  batch.Luminaire.LightSource = kHPS;
  batch.Luminaire.IpRating = 5;
  ASSERT_TRUE(WriteMultiFileModeFile(state.Files.MultiFileModeFile, batch));
  form.Open();
  // The description comes back with its commas intact.
  EXPECT_EQ(form.Text(F::Text11), " Batch, with commas");
  EXPECT_EQ(form.Text(F::Text2), " 14500");
  EXPECT_EQ(form.SelectedIpRating(), 5);
  EXPECT_EQ(form.SelectedLightSource(), kHPS);
  // HPS gives a de-rating of 0.75, unlike the 0.50 of LPS above.
  EXPECT_NE(form.DeratingLabel().find("de-rated by a factor of 0.75 ]"), std::string::npos);
}

// An absolute LED file of 5833 lm stated, converted as the conversion dialog
// does: every path into the description after it (Open I-Table with the file,
// quillon FILE, a hand-over from a second start, File > Convert then Open)
// opens the I-table it wrote.
std::string LedRoad() {
  // Intensity is 900 - 5 * gamma up to gamma 90 and zero above it, in the planes 0 to 180 at 45
  // degree steps; gamma 60 gives 600, for example. The test below relies on the conversion
  // reporting 5833 lm for this file.
  return testing::LdtFile(1, 90, {0, 45, 90, 135, 180}, [](double, double g) { return g > 90 ? 0.0 : 900 - 5 * g; },
                          -1, 5833);
}

// A relative IES file of two 2900 lm lamps.
const std::string kTwoLamps =
    "IESNA:LM-63-2002\n[LUMINAIRE] ROAD 2X70\n[LAMP] 70W HPS\nTILT=NONE\n"
    "2 2900 1 3 4 1 2 0 0 0\n1 1 140\n0 45 90\n0 90 180 270\n900 2400 40\n900 800 10\n900 400 0\n900 800 10\n";

// The hand-over left by the conversion is newer than the remembered record, so it supplies the
// description, lamp text, flux and light source. The remembered maintenance factor and IP rating
// still stay. Ok consumes the hand-over and remembers the accepted values.
TEST_F(LuminaireFormTest, ConversionHandsOnFluxLampAndLedsUntilAccepted) {
  const std::string ies = dir.Write("led-road.ldt", LedRoad());
  const std::string cie = dir / "led-road.cie";
  // Remembered from an earlier table of that name: the conversion is newer.
  LuminaireData old;
  old.Description = "Old luminaire";
  old.LampText = "150W HPS";
  old.LampFlux = 14500.0f;
  old.LightSource = kHPS;
  old.IpRating = 6;
  old.MaintenanceFactor = 0.8f;
  // Written before the conversion, so the hand-over is the later of the two sources.
  ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, cie, old));
  state.Luminaire.LampFlux = 3800.0f;

  ConversionForm conversion(state, host);
  ASSERT_TRUE(conversion.Open(ies));
  ASSERT_TRUE(conversion.Convert());
  EXPECT_EQ(conversion.WrittenText(), "The I-table was written:\r\r" + cie +
                                          "\r\rEnter 5833 lm as the initial lamp flux of this luminaire."
                                          "\r\rOpen the I-table now?");
  state.ItablePath = cie;
  LuminaireForm form(state, host);
  form.Open();
  // The luminaire name from the file is cut to the 40-character description width.
  EXPECT_EQ(form.Text(F::Text11), " STREET LUMINAIRE - SL-100 - ACME LIGHTIN");
  EXPECT_EQ(form.Text(F::Text12), " LED 4000K");
  EXPECT_EQ(form.Text(F::Text2), " 5833");
  EXPECT_EQ(form.SelectedLightSource(), kLED);
  EXPECT_EQ(form.Text(F::Text3), " .8");  // the designer's own choices stay
  EXPECT_EQ(form.SelectedIpRating(), 6);

  // The designer changes the flux and accepts: that is what opens next time.
  form.SetText(F::Text2, " 6000");
  // The count of host texts is printed only to help diagnose a failure.
  ASSERT_TRUE(form.Ok().Passed()) << host.Texts().size();
  // Once Ok has passed, the hand-over for this path is gone, so the next Open reads the remembered
  // 6000.
  EXPECT_FALSE(FindHandOver(state.Files.ConversionsFile, cie));
  form.Open();
  EXPECT_EQ(form.Text(F::Text2), " 6000");

  // Converted again, then the I-table replaced by other bytes: nothing handed on.
  ASSERT_TRUE(conversion.Convert());
  // The I-table bytes no longer match what the conversion wrote, so Open ignores the fresh
  // hand-over and keeps the values remembered on Ok.
  dir.Write("led-road.cie", ReadBytes(kPostTop));
  form.Open();
  EXPECT_EQ(form.Text(F::Text2), " 6000");
  EXPECT_EQ(form.Text(F::Text11), " STREET LUMINAIRE - SL-100 - ACME LIGHTIN");  // remembered on Ok
}

// A relative file hands on its lamps times their flux; in multi file mode the
// own-flux choice is offered only with a photometric file among the selection.
TEST_F(LuminaireFormTest, RelativeFluxAndTheBatchsOwnFluxChoice) {
  // A relative file gives two lamps of 2900 lm, so the flux is 5800. The [LAMP] line becomes the
  // lamp text, and no light source is chosen from it.
  ConversionForm conversion(state, host);
  ASSERT_TRUE(conversion.Open(dir.Write("hps.ies", kTwoLamps)));
  ASSERT_TRUE(conversion.Convert());
  state.ItablePath = dir / "hps.cie";
  LuminaireForm form(state, host);
  form.Open();
  EXPECT_EQ(form.Text(F::Text2), " 5800");
  EXPECT_EQ(form.Text(F::Text12), " 70W HPS");
  EXPECT_EQ(form.SelectedLightSource(), kLightSourceNone);

  state.MultiFileMode = true;
  state.MultiFileFolder = dir.path();
  // With only .cie files selected, the own-flux choice is not offered; adding an .ies file offers
  // it, switched on by default.
  state.MultiFileNames = {"Post-Top.cie", "hps.cie"};
  state.MultiFileCount = 2;
  form.Open();
  EXPECT_FALSE(form.OwnFluxOffered());
  state.MultiFileNames = {"Post-Top.cie", "hps.ies"};
  form.Open();
  EXPECT_TRUE(form.OwnFluxOffered());
  EXPECT_TRUE(form.OwnFlux());
  form.SetOwnFlux(false);
  // CompleteMultiFileMode saves the choice made on the form. The following Open shows that saved
  // false and ignores the true later set in state.MultiFileOwnFlux.
  ASSERT_TRUE(CompleteMultiFileMode(state));
  state.MultiFileOwnFlux = true;
  form.Open();
  EXPECT_FALSE(form.OwnFlux());
}

// One row of the check table. failure and focus are what CheckFields returns, and message is the
// only text the host must receive.
struct CheckCase {
  const char* name;
  std::string flux, mf, upcast;
  int16_t ip, source;
  std::string description, lamp, storesCode;
  LumDescFailure failure;
  LumDescField focus;
  std::string message;  // "" when the check passes
};

// Messages are compared character for character, including the doubled spaces inside kComma.
const std::string kBlank = "Field cannot be blank, input a value.";
const std::string kComma =
    "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the "
    "program.";

// The checks run in a fixed order and stop at the first failure: flux, then IP rating, maintenance
// factor, upcast and light source, then blank or comma tests on description, lamp and stores code.
// A missing IP rating puts focus on the flux field, and a missing light source puts it on the
// maintenance factor. The limits are inclusive: flux 100000, upcast 0 and 45, and maintenance
// factor 0.1 and 0.8 all pass. A flux that is not a number reports the flux range message.
TEST_F(LuminaireFormTest, OkChecksInOrderWithMessageAndFocus) {
  using Fl = LumDescFailure;
  // A blank stores code passes, since "all good" leaves it empty.
  const CheckCase cases[] = {
      {"all good", "3800", "0.7", "5", 5, kMH, "Post top", "70W MH", "", Fl::None, F::None, ""},
      // Each failure is the first one met, so later faults in the same case are not reported.
      {"blank flux", "  ", "0", "99", 0, -1, "", "", "", Fl::Blank, F::Text2, kBlank},
      {"flux low", "99.9", "0", "99", 0, -1, "", "", "", Fl::FluxRange, F::Text2,
       "Flux range is between 100 to 100000 lumens."},
      {"flux high", "100001", "0.7", "5", 5, kMH, "a", "b", "", Fl::FluxRange, F::Text2,
       "Flux range is between 100 to 100000 lumens."},
      {"flux not a number", "lots", "0.7", "5", 5, kMH, "a", "b", "", Fl::FluxRange, F::Text2,
       "Flux range is between 100 to 100000 lumens."},
      {"flux limits", "100000", "0.7", "45", 5, kMH, "a", "b", "", Fl::None, F::None, ""},
      {"no rating", "100", "", "", 0, -1, "", "", "", Fl::NoIpRating, F::Text2,
       "An IP Rating has not been selected for the luminaire."},
      {"blank mf", "3800", " ", "", 5, -1, "", "", "", Fl::Blank, F::Text3, kBlank},
      {"mf small", "3800", "0.09", "", 5, -1, "", "", "", Fl::MfTooSmall, F::Text3,
       "Maintenance factor must be greater than 0.1."},
      {"mf above IP5x", "3800", "0.75", "", 5, -1, "", "", "", Fl::MfAboveIp5xLimit, F::Text3,
       "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7, try again"},
      {"mf above IP6x", "3800", "0.81", "", 6, -1, "", "", "", Fl::MfAboveIp6xLimit, F::Text3,
       "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8, try again."},
      {"mf 0.75 IP6x, 0.1, upcast 0", "3800", "0.75", "0", 6, kLED, "a", "b", "", Fl::None, F::None, ""},
      {"mf at IP6x limit", "3800", "0.8", "0", 6, kLED, "a", "b", "", Fl::None, F::None, ""},
      {"mf at lower limit", "3800", "0.1", "0", 6, kLED, "a", "b", "", Fl::None, F::None, ""},
      {"blank upcast", "3800", "0.7", "", 5, -1, "", "", "", Fl::Blank, F::Text4, kBlank},
      {"upcast negative", "3800", "0.7", "-1", 5, -1, "", "", "", Fl::UpcastRange, F::Text4,
       "Upcast angle must be between 0 and 45 degrees."},
      {"upcast high", "3800", "0.7", "45.1", 5, -1, "", "", "", Fl::UpcastRange, F::Text4,
       "Upcast angle must be between 0 and 45 degrees."},
      {"no light source", "3800", "0.7", "5", 5, -1, "", "", "", Fl::NoLightSource, F::Text3,
       "Select a Light Source corresponding to that used in the luminaire."},
      {"blank description", "3800", "0.7", "5", 5, kMV, " ", "", "", Fl::Blank, F::Text11, kBlank},
      {"comma description", "3800", "0.7", "5", 5, kMV, "a,b", "", "", Fl::Comma, F::Text11, kComma},
      {"blank lamp", "3800", "0.7", "5", 5, kMV, "a", "", "", Fl::Blank, F::Text12, kBlank},
      {"comma lamp", "3800", "0.7", "5", 5, kMV, "a", ",b", "x,", Fl::Comma, F::Text12, kComma},
      {"comma stores code", "3800", "0.7", "5", 5, kMV, "a", "b", "x,", Fl::Comma, F::Text13, kComma},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost h;
    // Each case works on a copy of the state, because CheckFields writes numbers into it and a
    // later case must not start from an earlier case's values.
    AppState s = state;
    LuminaireForm form(s, h);
    form.Open();
    form.SetText(F::Text2, c.flux);
    form.SetText(F::Text3, c.mf);
    form.SetText(F::Text4, c.upcast);
    form.SetText(F::Text11, c.description);
    form.SetText(F::Text12, c.lamp);
    form.SetText(F::Text13, c.storesCode);
    form.SelectIpRating(c.ip);
    form.SelectLightSource(c.source);

    const LumDescOutcome outcome = form.CheckFields();
    EXPECT_EQ(outcome.Failure, c.failure);
    EXPECT_EQ(outcome.Focus, c.focus);
    if (c.message.empty()) {
      EXPECT_TRUE(h.Messages.empty());
      continue;
    }
    ASSERT_EQ(h.Messages.size(), 1u);
    EXPECT_EQ(h.Messages[0].Text, c.message);
    EXPECT_EQ(h.Messages[0].Title, "Wayglow - Data Validation");
    // Failures at the IP maintenance-factor limits use a warning icon and do not beep. Comma
    // failures use an error icon and also do not beep. Every other failure uses an error icon and
    // beeps once.
    const bool warning = c.failure == Fl::MfAboveIp5xLimit || c.failure == Fl::MfAboveIp6xLimit;
    const bool numbered = !warning && c.failure != Fl::Comma;
    EXPECT_EQ(h.Messages[0].Icon, warning ? MsgIcon::Warning : MsgIcon::Error);
    EXPECT_EQ(h.Beeps, numbered ? 1 : 0);
  }
}

// CheckFields writes each number into state.Luminaire before testing its range, so a rejected
// value such as 99.9 is left in the state. The texts are written only once every number has
// passed.
TEST_F(LuminaireFormTest, NumbersAreStoredBeforeTheirRangeCheck) {
  LuminaireForm form = FilledForm();
  form.SetText(F::Text2, "99.9");
  EXPECT_EQ(form.CheckFields().Failure, LumDescFailure::FluxRange);
  EXPECT_EQ(state.Luminaire.LampFlux, 99.9f);

  form.SetText(F::Text2, "4000");
  form.SetText(F::Text3, "0.75");
  EXPECT_EQ(form.CheckFields().Failure, LumDescFailure::MfAboveIp5xLimit);
  EXPECT_EQ(state.Luminaire.LampFlux, 4000.0f);
  EXPECT_EQ(state.Luminaire.MaintenanceFactor, 0.75f);
  // Already 5 from SelectIpRating in FilledForm, which stores the rating at once.
  EXPECT_EQ(state.Luminaire.IpRating, 5);

  form.SetText(F::Text3, "0.6");
  form.SetText(F::Text4, "46");
  EXPECT_EQ(form.CheckFields().Failure, LumDescFailure::UpcastRange);
  EXPECT_EQ(state.Luminaire.UpcastAngle, 46.0f);
  // Still the header text Open left there, since the upcast failure stopped the checks before any
  // text was stored.
  EXPECT_EQ(state.Luminaire.Description, "DEMO POST TOP 70W MH");  // texts only after their checks
}

// A passing check trims both ends of each text and cuts it to its width: 45 D's become 40, and 11
// digits become the 10-character stores code. It also sets the classification type back to 0 and
// stores the chosen light source.
TEST_F(LuminaireFormTest, PassingChecksStoreTrimmedTextsCutToTheirWidths) {
  LuminaireForm form = FilledForm();
  form.SetText(F::Text11, "  " + std::string(45, 'D') + " ");
  form.SetText(F::Text12, " Lämp 70W MH ");
  form.SetText(F::Text13, " 12345678901 ");
  form.SelectLightSource(kOther);
  state.Luminaire.ClassificationType = 3;

  ASSERT_TRUE(form.CheckFields().Passed());
  EXPECT_EQ(state.Luminaire.Description, std::string(40, 'D'));
  EXPECT_EQ(state.Luminaire.LampText, "Lämp 70W MH");
  EXPECT_EQ(state.Luminaire.StoresCode, "1234567890");
  EXPECT_EQ(state.Luminaire.LightSource, kOther);
  EXPECT_EQ(LightSourceName(state.Luminaire.LightSource), "Other - Non specified lamp type");
  EXPECT_EQ(state.Luminaire.ClassificationType, 0);
  EXPECT_EQ(state.Luminaire.LampFlux, 3800.0f);
  EXPECT_EQ(state.Luminaire.MaintenanceFactor, 0.7f);
  EXPECT_EQ(state.Luminaire.UpcastAngle, 5.0f);
}

// Ok loads the I-table into state.CurrentItable (27 planes for this fixture) and remembers the
// luminaire under its path. Record 1 holds the number of the last record, so a second Ok on the
// same path overwrites record 2. A different path appends record 3, and then record 1 reads "3".
TEST_F(LuminaireFormTest, OkLoadsTheItableAndRemembersOneRecordPerPath) {
  LuminaireForm form = FilledForm();
  ASSERT_TRUE(form.Ok().Passed());
  EXPECT_EQ(state.CurrentItable.PlaneCount, 27);
  EXPECT_EQ(state.CurrentItable.Intensity(27, 1), 300.0f);  // file position 1 of the gamma 0 row
  EXPECT_TRUE(host.Messages.empty());

  ASSERT_TRUE(FilledForm().Ok().Passed());  // the same I-table again
  EXPECT_EQ(LastLuminaireRecord(state.Files.LuminairesUsedFile), 2);

  const std::string first = state.ItablePath;
  state.ItablePath = dir.Write("second.cie", ReadBytes(kPostTop));
  LuminaireForm second = FilledForm();
  second.SetText(F::Text2, "100000");
  ASSERT_TRUE(second.Ok().Passed());
  EXPECT_EQ(Trim(ReadFixedRecord(state.Files.LuminairesUsedFile, kLuminaireRecordSize, 1)), "3");

  // Reopening either I-table brings its own luminaire back.
  LuminaireForm reopened(state, host);
  reopened.Open();
  EXPECT_EQ(reopened.Text(F::Text2), " 100000");
  state.ItablePath = first;
  reopened.Open();
  EXPECT_EQ(reopened.Text(F::Text2), " 3800");
  EXPECT_EQ(reopened.Text(F::Text12), " 70W MH");
  EXPECT_EQ(reopened.Text(F::Text13), " ST-1");
  EXPECT_EQ(reopened.SelectedLightSource(), kMH);
  EXPECT_EQ(reopened.SelectedIpRating(), 5);
}

// Each unreadable table makes Ok fail with ItableUnreadable and focus on the description. A beep
// comes before a single error message titled "Wayglow", and the message gives a detail that tells
// IESNA files apart from other bad data. Both the previously loaded table and the luminaires file
// are left untouched.
TEST_F(LuminaireFormTest, UnreadableItableShowsTheFatalMessageAndRemembersNothing) {
  std::string shortTable = ReadBytes(kPostTop);
  shortTable.resize(shortTable.size() - 20);  // a few values short of a table
  struct Case {
    const char* name;
    std::string bytes;
    std::string detail;
  };
  const std::string cie = "Check that the data in file is in the CIE/SAASTAN Format.";
  const Case cases[] = {
      {"IESNA", "IESNA:LM-63-1995\r\n[TEST] X\r\nTILT=NONE\r\n",
       "Data in file is in the IESNA format not CIE/SAASTAN Format."},
      {"not CIE", "just some text\r\n", cie},
      {"too few values", shortTable, cie},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost h;
    AppState s = state;
    s.CurrentItable.PlaneCount = 52;  // stands for the table loaded before
    s.ItablePath = dir.Write("bad.cie", c.bytes);
    LuminaireForm form(s, h);
    form.Open();
    form.SetText(F::Text11, " Something");
    form.SetText(F::Text12, " 70W MH");
    form.SelectIpRating(5);
    form.SelectLightSource(kMH);

    const LumDescOutcome outcome = form.Ok();
    EXPECT_EQ(outcome.Failure, LumDescFailure::ItableUnreadable);
    EXPECT_EQ(outcome.Focus, F::Text11);
    ASSERT_EQ(h.Messages.size(), 1u);
    EXPECT_EQ(h.Events.front(), "beep");
    EXPECT_EQ(h.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(h.Messages[0].Title, "Wayglow");
    EXPECT_EQ(h.Messages[0].Text, "Fatal Error occurred in processing selected I-Table file.\r\r" + c.detail);
    EXPECT_EQ(s.CurrentItable.PlaneCount, 52);
    EXPECT_FALSE(FileExists(s.Files.LuminairesUsedFile));
  }
}

// In multi file mode Ok still runs the checks and stores the texts, but it writes neither the
// working I-table nor a remembered record.
TEST_F(LuminaireFormTest, OkInMultiFileModeNeitherLoadsNorRemembers) {
  state.MultiFileMode = true;
  state.MultiFileFolder = dir.path();
  LuminaireForm form = FilledForm();
  ASSERT_TRUE(form.Ok().Passed());
  EXPECT_EQ(state.Luminaire.Description, "Post top");
  EXPECT_FALSE(FileExists(state.Files.WorkingItableFile));
  EXPECT_FALSE(FileExists(state.Files.LuminairesUsedFile));
}

// Leaving a text field trims trailing spaces and keeps one leading space, while inner double
// spaces stay. Choosing a light source updates the de-rating label at once, and choosing an IP
// rating updates both the state and the maximum-factor label.
TEST_F(LuminaireFormTest, FieldBehaviourBetweenTheChecks) {
  LuminaireForm form(state, host);
  form.Open();

  form.SetText(F::Text12, "   70W  MH   ");
  form.LeaveField(F::Text12);
  EXPECT_EQ(form.Text(F::Text12), " 70W  MH");

  form.SelectLightSource(kHPS);
  EXPECT_NE(form.DeratingLabel().find("by a factor of 0.75 ]"), std::string::npos);
  form.SelectLightSource(kMV);
  EXPECT_EQ(form.DeratingLabel(), "");

  form.SelectIpRating(5);
  EXPECT_EQ(state.Luminaire.IpRating, 5);  // at once, for the maintenance factor dialog
  EXPECT_EQ(form.MaxMfLabel(), "[ Maximum Maintenance Factor = 0.7 ]");

  // The maintenance factor dialog changed the luminaire while OK was disabled.
  form.BeginMaintenanceFactor();
  EXPECT_FALSE(form.OkEnabled());
  state.Luminaire.MaintenanceFactor = 0.69f;
  state.Luminaire.IpRating = 6;
  form.EndMaintenanceFactor();
  EXPECT_TRUE(form.OkEnabled());
  EXPECT_EQ(form.Text(F::Text3), " .69");
  EXPECT_EQ(form.SelectedIpRating(), 6);
  EXPECT_EQ(form.MaxMfLabel(), "[ Maximum Maintenance Factor = 0.8 ]");

  form.Back();
  EXPECT_TRUE(state.LuminaireBackPressed);
}

// FillFromOptions fills the same fields a user would. Given only a light source and an IP rating,
// the description takes the header text and the lamp takes "-", and the check then passes with a
// flux of 3800.
TEST_F(LuminaireFormTest, CommandLineOptionsFillTheSameFields) {
  LuminaireForm form(state, host);
  form.Open();
  std::string error;
  LuminaireOptionTexts options;
  options.LightSource = "hps";
  options.Ip = "6";
  ASSERT_TRUE(form.FillFromOptions(options, error)) << error;
  EXPECT_EQ(form.Text(F::Text11), " DEMO POST TOP 70W MH");  // the header text
  EXPECT_EQ(form.Text(F::Text12), "-");
  ASSERT_TRUE(form.CheckFields().Passed());
  EXPECT_EQ(state.Luminaire.LightSource, kHPS);
  EXPECT_EQ(state.Luminaire.IpRating, 6);
  EXPECT_EQ(state.Luminaire.LampFlux, 3800.0f);

  options.Mf = "0.85";
  ASSERT_TRUE(form.FillFromOptions(options, error));
  // Options are checked like typed fields, so 0.85 exceeds the 0.8 limit for IP6x.
  EXPECT_EQ(form.CheckFields().Failure, LumDescFailure::MfAboveIp6xLimit);

  // Light source names match whatever their letter case. An unknown name makes FillFromOptions
  // fail with an error naming it, and so does IP 7.
  for (const char* name : {"mv", "MH", "Hps", "lps", "OTHER", "t5", "cfl", "Led"}) {
    EXPECT_TRUE(LightSourceFromChoice(name).has_value()) << name;
  }
  EXPECT_EQ(LightSourceFromChoice("led"), kLED);
  EXPECT_FALSE(LightSourceFromChoice("sodium").has_value());
  options.LightSource = "sodium";
  EXPECT_FALSE(form.FillFromOptions(options, error));
  EXPECT_NE(error.find("sodium"), std::string::npos);
  options.LightSource = "LED";
  options.Ip = "7";
  EXPECT_FALSE(form.FillFromOptions(options, error));
}

}  // namespace
}  // namespace wayglow
