/*
 * Tests the options form from opening to OK or Cancel. OpenOptionsForm and ApplyFontChoice fill
 * four text boxes, each with one leading blank. AcceptOptionsForm checks the left margin, font
 * name, font size and company in that order and stops at the first failure with one error message.
 * Only after every check passes does it update AppState and write both the settings file and the
 * output settings file. CancelOptionsForm checks only the company and keeps nothing. RecordingHost
 * captures messages and events, and OptionsFixture gives each case fresh, empty settings paths.
 */
#include "reports/options_form.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "base/record_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

// These are the fonts AcceptOptionsForm may accept. The name is matched ignoring letter case and
// surrounding blanks, so "  courier NEW " passes and "Courier" fails.
const std::vector<std::string> kFonts = {"Liberation Mono", "Courier New", "DejaVu Sans"};

struct OptionsFixture {
  TempFolder dir;
  AppState state;
  RecordingHost host;
  OptionsFixture() {
    // Both paths point into an empty temp folder, so a file existing afterwards shows that the
    // form wrote it.
    state.Files.SettingsFile = dir / "Quillon.cfg";
    state.Files.OutputSettingsFile = dir / "Quillon-Output.cfg";
  }
};

// Fields are company, left margin, font name and font size, each with the leading blank the form
// opens with; this form passes every check.
OptionsForm Valid() { return OptionsForm{" Acme Lighting", " 0", " Courier New", " 10"}; }

TEST(OptionsForm, OpensWithTheCurrentValuesAfterOneBlank) {
  AppState state;
  state.CompanyName = "Acme";
  state.Output.Margin = 5;
  state.Output.FontName = "Liberation Mono";
  state.Output.FontSize = 12;
  const OptionsForm form = OpenOptionsForm(state);
  EXPECT_EQ(form.TxtCompany, " Acme");
  EXPECT_EQ(form.TxtLeftMargin, " 5");
  EXPECT_EQ(form.TxtFontName, " Liberation Mono");
  EXPECT_EQ(form.TxtFontSize, " 12");
  // Both ends are trimmed, inner blanks are kept, then one blank is put in front; empty text
  // becomes a single blank.
  EXPECT_EQ(LeftBoxText("  a  b  "), " a  b");
  EXPECT_EQ(LeftBoxText(""), " ");
}

TEST(OptionsForm, FontDialogChoiceFillsNameAndSize) {
  OptionsForm form = Valid();
  ApplyFontChoice(form, "DejaVu Sans", 12.0f);
  EXPECT_EQ(form.TxtFontName, " DejaVu Sans");
  EXPECT_EQ(form.TxtFontSize, " 12");
}

TEST(OptionsForm, ChecksInOrderWithTheirMessages) {
  const std::string blank = "Field cannot be blank, input a value.";
  const std::string range = "Data in field not within the allowable range.";
  const std::string font = "Font name selected not found or misspelt, try again";
  const std::string company = "Company name field cannot be blank";
  const std::string comma =
      "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the "
      "program.";
  struct Case {
    const char* name;
    OptionsForm form;
    OptionsField failed;
    std::string text, title;
  };
  const std::string check = "Validation Error";
  const std::string validation = "Wayglow - Data Validation";
  // Margin must lie in 0 to 30 before any rounding, so 30.4 fails. Size must lie in 8 to 72. Text
  // that is not a number counts as 0, which passes for margin but fails for size. When all fields
  // are blank the margin is reported, as it is checked first. The comma error alone carries the
  // "Data Validation" title.
  const Case cases[] = {
      {"all valid", Valid(), OptionsField::None, "", ""},
      {"margin 0 and 30, size 8 and 72", {" A", "30", "Courier New", "72"}, OptionsField::None, "", ""},
      {"size 8", {" A", "0", "Courier New", "8"}, OptionsField::None, "", ""},
      {"margin not a number counts as 0", {" A", "abc", "Courier New", "10"}, OptionsField::None, "", ""},
      {"font in another letter case", {" A", "0", "  courier NEW ", "10"}, OptionsField::None, "", ""},
      {"everything blank: margin first", {"", " ", "", ""}, OptionsField::TxtLeftMargin, blank, check},
      {"margin -1", {" A", "-1", "Courier New", "10"}, OptionsField::TxtLeftMargin, range, check},
      {"margin 31", {" A", "31", "Courier New", "10"}, OptionsField::TxtLeftMargin, range, check},
      {"margin 30.4", {" A", "30.4", "Courier New", "10"}, OptionsField::TxtLeftMargin, range, check},
      {"font blank", {" A", "0", "  ", ""}, OptionsField::TxtFontName, blank, check},
      {"font unknown", {" A", "0", "Courier", "10"}, OptionsField::TxtFontName, font, check},
      {"size blank", {" A", "0", "Courier New", " "}, OptionsField::TxtFontSize, blank, check},
      {"size 7", {" A", "0", "Courier New", "7"}, OptionsField::TxtFontSize, range, check},
      {"size 73", {" A", "0", "Courier New", "73"}, OptionsField::TxtFontSize, range, check},
      {"size not a number counts as 0", {" A", "0", "Courier New", "ten"}, OptionsField::TxtFontSize, range, check},
      {"company blank", {"  ", "0", "Courier New", "10"}, OptionsField::TxtCompany, company, check},
      {"company with a comma", {" Acme, Inc", "0", "Courier New", "10"}, OptionsField::TxtCompany, comma,
       validation},
  };
  for (const Case& c : cases) {
    OptionsFixture f;
    // A new fixture per case keeps files and state from leaking between cases.
    EXPECT_EQ(AcceptOptionsForm(f.state, f.host, c.form, kFonts), c.failed) << c.name;
    if (c.failed == OptionsField::None) {
      EXPECT_TRUE(f.host.Messages.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(f.host.Messages.size(), 1u) << c.name;
    EXPECT_EQ(f.host.Messages[0].Text, c.text) << c.name;
    EXPECT_EQ(f.host.Messages[0].Title, c.title) << c.name;
    EXPECT_EQ(f.host.Messages[0].Icon, MsgIcon::Error) << c.name;
    // Nothing is saved or changed until every check passes.
    EXPECT_FALSE(std::filesystem::exists(f.state.Files.SettingsFile)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(f.state.Files.OutputSettingsFile)) << c.name;
    EXPECT_EQ(f.state.CompanyName, "") << c.name;
  }
}

TEST(OptionsForm, OkSavesCompanyAndPrintingSettings) {
  OptionsFixture f;
  f.dir.Write("Quillon-Output.cfg", "Margin=9\r\nColour=red\r\n");
  // Trimmed, this is 62 'C's plus "xy"; the stored name keeps only the first 63 characters.
  const std::string longName = "  " + std::string(62, 'C') + "xy  ";  // 64 characters once trimmed
  const OptionsForm form{longName, " 2.5", " courier new ", " 10.4"};
  ASSERT_EQ(AcceptOptionsForm(f.state, f.host, form, kFonts), OptionsField::None);

  EXPECT_EQ(f.state.CompanyName, std::string(62, 'C') + "x");
  // 2.5 becomes 2 and 10.4 becomes 10.
  EXPECT_EQ(f.state.Output.Margin, 2);  // halves go to the even neighbour
  EXPECT_EQ(f.state.Output.FontName, "courier new");
  EXPECT_EQ(f.state.Output.FontSize, 10);
  EXPECT_EQ(ReadSettingsRecord(f.state.Files.SettingsFile, 1), f.state.CompanyName);
  // Record 1 holds the company name and record 2 the version text.
  EXPECT_EQ(ReadSettingsRecord(f.state.Files.SettingsFile, 2), "3.05");
  // The output file is rewritten whole, dropping the earlier Margin and Colour lines, with keys in
  // a fixed order ending in CRLF.
  EXPECT_EQ(ReadBytes(f.state.Files.OutputSettingsFile),
            "Margin=2\r\nFontName=courier new\r\nFontSize=10\r\nFontBold=0\r\n");
  EXPECT_TRUE(f.host.Messages.empty());
}

TEST(OptionsForm, CompanyNameCutAtABlankKeepsItForThisRun) {
  OptionsFixture f;
  // Cutting at 63 characters leaves a trailing blank in the state, while the record read back from
  // the file has none.
  const std::string name = std::string(62, 'C') + " Lighting";  // the 63rd character is the blank
  OptionsForm form = Valid();
  form.TxtCompany = " " + name;
  ASSERT_EQ(AcceptOptionsForm(f.state, f.host, form, kFonts), OptionsField::None);
  EXPECT_EQ(f.state.CompanyName, std::string(62, 'C') + " ");
  EXPECT_EQ(ReadSettingsRecord(f.state.Files.SettingsFile, 1), std::string(62, 'C'));
}

TEST(OptionsForm, SettingsThatCannotBeWrittenAreUsedAndReported) {
  OptionsFixture f;
  // The missing folder makes this write fail. The values are still applied, one warning is shown
  // and the output settings are still saved.
  f.state.Files.SettingsFile = f.dir / "missing-folder/Quillon.cfg";
  ASSERT_EQ(AcceptOptionsForm(f.state, f.host, Valid(), kFonts), OptionsField::None);
  EXPECT_EQ(f.state.CompanyName, "Acme Lighting");
  ASSERT_EQ(f.host.Messages.size(), 1u);
  EXPECT_EQ(f.host.Messages[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(f.host.Messages[0].Text, "The settings could not be saved in the file " + f.state.Files.SettingsFile +
                                         ".\r\rThey are used until the program ends.");
  EXPECT_TRUE(std::filesystem::exists(f.state.Files.OutputSettingsFile));
}

TEST(OptionsForm, CancelNeedsACompanyName) {
  OptionsFixture f;
  f.state.CompanyName = "Recorded Ltd";
  OptionsForm form = Valid();
  form.TxtCompany = "  ";
  EXPECT_FALSE(CancelOptionsForm(f.state, f.host, form));
  // A blank company beeps before the error message, in that order.
  EXPECT_EQ(f.host.Events, (std::vector<std::string>{"beep", "message:Company name field cannot be blank"}));
  EXPECT_EQ(f.host.Messages[0].Title, "Wayglow - Data Validation");
  EXPECT_EQ(f.host.Messages[0].Icon, MsgIcon::Error);

  form.TxtCompany = " Other";
  // An out-of-range margin does not stop Cancel; the state keeps its old company and no settings
  // file is written.
  form.TxtLeftMargin = "99";  // not checked: nothing is kept
  EXPECT_TRUE(CancelOptionsForm(f.state, f.host, form));
  EXPECT_EQ(f.state.CompanyName, "Recorded Ltd");
  EXPECT_FALSE(std::filesystem::exists(f.state.Files.SettingsFile));
}

}  // namespace
}  // namespace wayglow
