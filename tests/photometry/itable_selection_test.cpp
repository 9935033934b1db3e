/*
 * Tests for the I-table selection dialog. They cover opening it over the remembered I-tables,
 * validating the typed name on Next, returning from and accepting the luminaire form, browsing,
 * checking a given I-table file, and routing photometric files through conversion. The fixture
 * ties an AppState to a temporary application folder. A RecordingHost captures every message box
 * and beep instead of showing them. NextOn drives the usual sequence (Open, type a name, Next) and
 * keeps Next's result in `last`, so each test checks the failure code, the host's record and the
 * form's enabled state together.
 */
#include "photometry/itable_selection.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "photometry/luminaire_data.h"
#include "photometry/luminaire_form.h"
#include "photometry/luminaires_used.h"
#include "support/app_folder.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// A valid I-table in the fixed layout; tests copy its bytes under other names so each file they
// open has well-formed contents.
const std::string kPostTop = std::string(WAYGLOW_FIXTURES) + "/forms/post-top.cie";

class ItableSelectionTest : public ::testing::Test {
 protected:
  ItableSelectionTest() {
    // Points the state's application folder at the `app` temp folder, so bare names in these tests
    // resolve there.
    testing::UseAppFolder(state, app);
  }

  // A form opened after "Next" has been pressed on `typed`.
  ItableSelectionForm NextOn(const std::string& typed) {
    ItableSelectionForm form(state, host);
    form.Open();
    form.SetComboText(typed);
    // The form is returned by value, so Next's result is kept on the fixture for the caller to
    // check alongside the form.
    last = form.Next();
    return form;
  }

  void Remember(const std::string& path) {
    // A fatal assertion inside a helper only returns from the helper; the calling test keeps
    // running after a failed remember.
    ASSERT_TRUE(RememberLuminaire(state.Files.LuminairesUsedFile, path, LuminaireData{}));
  }

  TempFolder app, other;
  AppState state;
  RecordingHost host;
  GetFileFailure last = GetFileFailure::None;
};

TEST_F(ItableSelectionTest, ListsRememberedItablesSortedWithBareNamesForTheApplicationFolder) {
  Remember(other / "zeta.cie");
  Remember(app / "Lum.cie");
  // A drive-letter path has no folder on this system, so the dialog leaves it out of the list.
  Remember("C:\\TABLES\\OLD.CIE");            // no folder this system can use: not listed
  Remember(app / "sub/Area.dat");              // below the application folder
  // Starts with "/backup", so it contains the application folder's text without lying below it; it
  // must stay a full path.
  Remember("/backup" + app.path() + "b.cie");  // holds the folder's text, but lies elsewhere
  Remember(other / "alpha.CIE");

  state.ItablePath = other / "zeta.cie";
  ItableSelectionForm form(state, host);
  form.Open();

  // Combo text and every list entry carry one leading blank.
  EXPECT_EQ(form.ComboText(), " " + other / "zeta.cie");
  const std::vector<std::string> want = {
      " /backup" + app.path() + "b.cie",
      " " + other / "alpha.CIE",
      " " + other / "zeta.cie",
      " Lum.cie",
      " sub/Area.dat",
  };
  // The temp folders share their parent, so the full paths sort before the
  // bare names ("/" before letters).
  EXPECT_EQ(form.ComboList(), want);
  EXPECT_FALSE(state.ItableSelectionCancelled);
  EXPECT_TRUE(form.FieldsEnabled());
  EXPECT_TRUE(form.ButtonsEnabled());
}

TEST_F(ItableSelectionTest, NoRememberedFileGivesAnEmptyList) {
  ItableSelectionForm form(state, host);
  form.Open();
  EXPECT_TRUE(form.ComboList().empty());
  // With nothing remembered, the combo still holds its single leading blank.
  EXPECT_EQ(form.ComboText(), " ");
}

TEST_F(ItableSelectionTest, NextRefusesBadNamesAndKeepsTheDialogOpen) {
  struct Case {
    std::string typed;
    GetFileFailure failure;
    std::string message;
    std::string shown;  // the combo's text afterwards
    int beeps;
  };
  const std::string comma =
      "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the "
      "program.";
  // Each refused name fails Next differently: blank beeps and clears the text, a comma shows its
  // message without a beep, and a bare name is trimmed and shown joined to the application folder.
  const std::vector<Case> cases = {
      {"   ", GetFileFailure::Blank, "Field cannot be blank, input a value.", "", 1},
      {" " + other / "a,b.cie", GetFileFailure::Comma, comma, other / "a,b.cie", 0},
      // No folder: looked for in the application folder, and named so.
      {" LUM.CIE ", GetFileFailure::NotFound,
       "File '" + app / "LUM.CIE" + "' not found - Check name & re-input if necessary.", app / "LUM.CIE", 1},
      {other / "gone.cie", GetFileFailure::NotFound,
       "File '" + other / "gone.cie" + "' not found - Check name & re-input if necessary.", other / "gone.cie", 1},
      // A folder is no I-table.
      {other.path(), GetFileFailure::NotFound,
       "File '" + other.path() + "' not found - Check name & re-input if necessary.", other.path(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh host per case keeps the message and beep counts from adding up across cases.
    host = RecordingHost{};
    // Set beforehand so the check below shows that a refused name never overwrites the current
    // path.
    state.ItablePath = "/old/path.cie";
    ItableSelectionForm form = NextOn(c.typed);
    EXPECT_EQ(last, c.failure);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(host.Beeps, c.beeps);
    EXPECT_EQ(form.ComboText(), c.shown);
    EXPECT_EQ(state.ItablePath, "/old/path.cie");
    EXPECT_TRUE(form.FieldsEnabled());
  }
}

TEST_F(ItableSelectionTest, NextOnABareNameFindsItInTheApplicationFolder) {
  app.Write("LUM.CIE", ReadBytes(kPostTop));
  // Set first to show that a successful Next clears it.
  state.LuminaireBackPressed = true;
  ItableSelectionForm form = NextOn(" LUM.CIE");
  EXPECT_EQ(last, GetFileFailure::None);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(state.ItablePath, app / "LUM.CIE");
  EXPECT_EQ(form.ComboText(), app / "LUM.CIE");
  EXPECT_FALSE(state.LuminaireBackPressed);
  // After a good Next, fields and buttons stay disabled while the luminaire form is in front.
  EXPECT_FALSE(form.FieldsEnabled());
  EXPECT_FALSE(form.ButtonsEnabled());
}

TEST_F(ItableSelectionTest, BackReturnsWithEverythingEnabledAndTheNewPathThenCancelWritesNothing) {
  const std::string path = other.Write("x.cie", ReadBytes(kPostTop));
  ItableSelectionForm form = NextOn(path);
  ASSERT_EQ(last, GetFileFailure::None);

  LuminaireForm lum(state, host);
  lum.Open();
  // Back on the luminaire form re-enables the selection form, which still counts the luminaire
  // form as not closed and keeps the path from Next.
  lum.Back();
  EXPECT_FALSE(form.LuminaireClosed());
  EXPECT_TRUE(form.FieldsEnabled());
  EXPECT_TRUE(form.ButtonsEnabled());
  EXPECT_EQ(state.ItablePath, path);

  form.Cancel();
  EXPECT_TRUE(state.ItableSelectionCancelled);
  // Cancel after Back writes no user settings file at all.
  EXPECT_FALSE(FileExists(state.Files.UserSettingsFile));
}

TEST_F(ItableSelectionTest, AcceptedLuminaireWritesTheLastUsedRecord) {
  // Record 2 exists beforehand so the test shows that writing record 1 leaves it as it was.
  ASSERT_TRUE(WriteSettingsRecord(state.Files.UserSettingsFile, 2, "set-up record"));
  const std::string path = other.Write("Post-Top.cie", ReadBytes(kPostTop));
  // The padded path is trimmed before it is used and stored.
  ItableSelectionForm form = NextOn(" " + path + " ");
  ASSERT_EQ(last, GetFileFailure::None);

  using F = LumDescField;
  LuminaireForm lum(state, host);
  lum.Open();
  lum.SetText(F::Text2, " 100000");
  lum.SetText(F::Text3, " .65");
  lum.SetText(F::Text4, " 12.5");
  lum.SetText(F::Text11, " Post top");
  lum.SetText(F::Text12, " 70W MH");
  lum.SetText(F::Text13, "");
  lum.SelectIpRating(6);
  lum.SelectLightSource(kLED);
  ASSERT_TRUE(lum.Ok().Passed());
  EXPECT_TRUE(form.LuminaireClosed());

  // Traced: the path is trimmed, " 100000", " .65" and " 12.5" keep their typed blank, " Post top"
  // and " 70W MH" lose theirs, and the empty Text13 leaves ",," before the three selection
  // numbers.
  EXPECT_EQ(ReadSettingsRecord(state.Files.UserSettingsFile, 1),
            path + ", 100000, .65, 12.5,Post top,70W MH,, 7, 0, 6");
  EXPECT_EQ(ReadSettingsRecord(state.Files.UserSettingsFile, 2), "set-up record");
  EXPECT_FALSE(state.ItableSelectionCancelled);
}

TEST_F(ItableSelectionTest, BrowseTakesAChosenFileAndIgnoresACancel) {
  ItableSelectionForm form(state, host);
  state.ItablePath = "lum.cie";
  form.Open();
  // The start name is the state's ItablePath as it stands.
  EXPECT_EQ(form.BrowseStartName(), "lum.cie");
  EXPECT_EQ(form.BrowseStartFolder(), app.path());
  form.SetComboText(" sub/x.cie");
  // A relative name starts in its folder under the application folder; an absolute one (trimmed)
  // starts in its own folder, each ending in '/'.
  EXPECT_EQ(form.BrowseStartFolder(), app / "sub/");
  form.SetComboText(" /data/tables/x.cie ");
  EXPECT_EQ(form.BrowseStartFolder(), "/data/tables/");
  form.SetComboText(" lum.cie");

  form.BeginBrowse();
  // While browsing, only the buttons are disabled; the fields stay enabled.
  EXPECT_FALSE(form.ButtonsEnabled());
  EXPECT_TRUE(form.FieldsEnabled());
  // A cancelled browse restores the buttons and leaves the typed text alone.
  form.EndBrowse(std::nullopt);
  EXPECT_TRUE(form.ButtonsEnabled());
  EXPECT_EQ(form.ComboText(), " lum.cie");

  form.BeginBrowse();
  // A chosen file is trimmed and given the usual single leading blank.
  form.EndBrowse("  /data/tables/b.cie ");
  EXPECT_EQ(form.ComboText(), " /data/tables/b.cie");
  EXPECT_TRUE(form.ButtonsEnabled());

  form.SetComboText("   typed   ");
  // Leaving the combo applies the same normalising: "   typed   " becomes " typed".
  form.LeaveCombo();
  EXPECT_EQ(form.ComboText(), " typed");
}

TEST_F(ItableSelectionTest, GivenItableIsCheckedBeforeOpenItableShowsIt) {
  const std::string good = other.Write("Given.cie", ReadBytes(kPostTop));
  const std::string before = ReadBytes(state.Files.WorkingItableFile);
  const std::string tail = "Fatal Error occurred in processing selected I-Table file.\r\r";
  // The post-top table cut after its eleventh line: in the layout, most values missing.
  std::string cut = ReadBytes(kPostTop);
  size_t end = 0;
  // Each pass moves `end` just past the next '\n'; after eleven passes it is the length of the
  // first eleven lines, so resize keeps exactly those.
  for (int line = 0; line < 11; ++line) end = cut.find('\n', end) + 1;
  cut.resize(end);
  const struct {
    std::string path;
    std::string message;  // "" when it can be opened
  } cases[] = {
      {good, ""},
      {other / "missing.cie", "The file given to Wayglow does not exist:\r\r       " + (other / "missing.cie")},
      {other.path(), "The name given to Wayglow is not a file:\r\r       " + other.path()},
      // Photometric files go on to the conversion.
      {other.Write("Street.IES", "IESNA:LM-63-2002\nTILT=NONE\n"), ""},
      {other.Write("Street.ldt", "maker\n1\n"), ""},
      {other.Write("iesna.cie", "IESNA:LM-63-1995\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n"), ""},
      {other.Write("notes.cie", "Just some notes\nabout a luminaire\n"),
       "The file given to Wayglow cannot be opened as an I-table:\r\r       " + (other / "notes.cie") + "\r\r" + tail +
           "Check that the data in file is in the CIE/SAASTAN Format."},
      {other.Write("cut.cie", cut),
       "The file given to Wayglow cannot be opened as an I-table:\r\r       " + (other / "cut.cie") + "\r\r" + tail +
           "Check that the data in file is in the CIE/SAASTAN Format."},
      {other.Write("binary.cie", std::string("\x7f" "ELF\0\0\x01", 7)),
       "The file given to Wayglow cannot be opened as an I-table:\r\r       " + (other / "binary.cie") + "\r\r" + tail +
           "Check that the data in file is in the CIE/SAASTAN Format."},
  };
  for (const auto& c : cases) {
    host.Messages.clear();
    // The verdict comes back as an optional message, nullopt when the file can be opened, rather
    // than being shown through the host.
    const auto problem = GivenItableProblem(host, c.path, state.AppFolder);
    EXPECT_EQ(problem.value_or(""), c.message) << c.path;
    EXPECT_TRUE(host.Messages.empty()) << c.path;
    // Read into a working copy of its own, which goes again: the current
    // I-table and its working copy stay as they were.
    EXPECT_EQ(ReadBytes(state.Files.WorkingItableFile), before) << c.path;
    EXPECT_FALSE(FileExists(app / "Quillon-GivenItable.tmp")) << c.path;
  }

  // A TAB shows its usual message before the verdict.
  const std::string tabbed = other.Write("tabbed.cie", "Header\tline\n");
  // A TAB in the file both yields a problem and shows its own validation message through the host.
  EXPECT_TRUE(GivenItableProblem(host, tabbed, state.AppFolder).has_value());
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Title, "CIE File format validation");

  // Open I-Table then starts with the given file, the current one untouched.
  state.ItablePath = other / "current.cie";
  ItableSelectionForm form(state, host);
  // Open with a path puts that file in the combo but leaves the state's ItablePath unchanged.
  form.Open(good);
  EXPECT_EQ(form.ComboText(), " " + good);
  EXPECT_EQ(state.ItablePath, other / "current.cie");
}

}  // namespace
}  // namespace wayglow

namespace wayglow {
namespace {

// A photometric file from outside (by name, or an IES text under another name)
// goes to the conversion first; the I-table it writes goes on as if chosen, a
// cancelled conversion leaves the dialog open and the I-table path as it was.
// An I-table in the fixed layout is never taken for one, even with TILT= inside.
TEST_F(ItableSelectionTest, PhotometricFilesGoToTheConversionFirst) {
  const std::string ies = "IESNA:LM-63-2002\n[TEST] 1\nTILT=NONE\n";
  // The extensions match regardless of case ("lum.LDT"), and IES text under ".dat" goes to
  // conversion too.
  for (const std::string& name : {std::string("lum.ies"), std::string("lum.LDT"), std::string("lum.dat")}) {
    SCOPED_TRACE(name);
    // Starts from a known path to show it stays put until a conversion produces a file.
    state.ItablePath = kPostTop;
    const std::string path = other.Write(name, ies);
    ItableSelectionForm form = NextOn(path);
    EXPECT_EQ(last, GetFileFailure::None);
    ASSERT_TRUE(form.ConversionPending());
    EXPECT_EQ(form.PendingConversion(), path);
    EXPECT_EQ(state.ItablePath, kPostTop);
    EXPECT_FALSE(form.FieldsEnabled());
    // A cancelled conversion returns false, re-enables the fields and keeps the old path.
    EXPECT_FALSE(form.ConversionClosed(std::nullopt));
    EXPECT_TRUE(form.FieldsEnabled());
    EXPECT_EQ(state.ItablePath, kPostTop);
  }
  ItableSelectionForm form = NextOn(other.Write("lum.ies", ies));
  // A finished conversion returns true and takes its output as the chosen I-table, shown without
  // the leading blank, as after a successful Next.
  EXPECT_TRUE(form.ConversionClosed(other / "lum.cie"));
  EXPECT_FALSE(form.ConversionPending());
  EXPECT_EQ(state.ItablePath, other / "lum.cie");
  EXPECT_EQ(form.ComboText(), other / "lum.cie");

  // A fixed-layout header on the first line keeps this file out of the conversion despite the
  // TILT= line.
  const std::string tilted = other.Write("tilted.cie", "   1   1   0   HEADER\nTILT=NONE\n");
  EXPECT_FALSE(NextOn(tilted).ConversionPending());
  EXPECT_EQ(state.ItablePath, tilted);
}

}  // namespace
}  // namespace wayglow
