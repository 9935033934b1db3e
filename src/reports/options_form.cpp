/*
 * Models the output options dialog without a window. OpenOptionsForm fills the four box texts from
 * AppState, and the dialog edits them through LeftBoxText and ApplyFontChoice. AcceptOptionsForm
 * checks the boxes in a fixed order, then stores them in AppState and in the two settings files.
 * Checking stops at the first failing box, which gets one error message and is returned so the
 * dialog can put the focus there. CancelOptionsForm refuses to close only while the company box is
 * blank.
 */
#include "reports/options_form.h"

#include "app/app_state.h"
#include "base/host.h"
#include "base/record_file.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "reports/output_settings.h"

namespace wayglow {

namespace {

constexpr const char* kCheckTitle = "Validation Error";
constexpr const char* kBlankText = "Field cannot be blank, input a value.";
constexpr const char* kRangeText = "Data in field not within the allowable range.";
constexpr const char* kFontText = "Font name selected not found or misspelt, try again";
constexpr const char* kCompanyText = "Company name field cannot be blank";

// Shows the error under the shared title and hands back the box, so each check in FirstFailure is
// a single return.
OptionsField Refuse(Host& host, const char* text, OptionsField field) {
  host.ShowMessage(MsgIcon::Error, kCheckTitle, text);
  return field;
}

bool OutOfRange(const std::string& text, double low, double high) {
  const double value = LeadingNumber(text);
  return value < low || value > high;
}

// The first failed check, in the order the dialog runs them.
OptionsField FirstFailure(const AppState& state, Host& host, const OptionsForm& form,
                          const std::vector<std::string>& printerFonts) {
  // The order is margin, font name, font size, company, so a form with several bad boxes reports
  // the margin first. The printer font list is searched only once the name is known to be
  // non-blank.
  if (Trim(form.TxtLeftMargin).empty()) return Refuse(host, kBlankText, OptionsField::TxtLeftMargin);
  if (OutOfRange(form.TxtLeftMargin, 0, 30)) return Refuse(host, kRangeText, OptionsField::TxtLeftMargin);
  if (Trim(form.TxtFontName).empty()) return Refuse(host, kBlankText, OptionsField::TxtFontName);
  if (!IsPrinterFont(printerFonts, form.TxtFontName)) return Refuse(host, kFontText, OptionsField::TxtFontName);
  if (Trim(form.TxtFontSize).empty()) return Refuse(host, kBlankText, OptionsField::TxtFontSize);
  if (OutOfRange(form.TxtFontSize, 8, 72)) return Refuse(host, kRangeText, OptionsField::TxtFontSize);
  if (Trim(form.TxtCompany).empty()) return Refuse(host, kCompanyText, OptionsField::TxtCompany);
  // RejectComma gets the host and the product title, and its result alone decides this check; no
  // Refuse message is added here.
  if (RejectComma(state.ProductTitle, host, form.TxtCompany)) return OptionsField::TxtCompany;
  return OptionsField::None;
}

}  // namespace

OptionsForm OpenOptionsForm(const AppState& state) {
  // The company and font name get one leading blank, the form LeftBoxText gives a box on leaving
  // it; the two numbers are shown through NumberText without one.
  return OptionsForm{" " + state.CompanyName, NumberText(state.Output.Margin), " " + state.Output.FontName,
                     NumberText(state.Output.FontSize)};
}

std::string LeftBoxText(const std::string& text) { return " " + Trim(text); }

void ApplyFontChoice(OptionsForm& form, const std::string& fontName, float pointSize) {
  form.TxtFontName = " " + fontName;
  form.TxtFontSize = NumberText(pointSize);
}

bool IsPrinterFont(const std::vector<std::string>& printerFonts, const std::string& fontName) {
  const std::string wanted = UpperCase(Trim(fontName));
  for (const std::string& font : printerFonts)
    if (UpperCase(Trim(font)) == wanted) return true;
  return false;
}

OptionsField AcceptOptionsForm(AppState& state, Host& host, const OptionsForm& form,
                               const std::vector<std::string>& printerFonts) {
  if (const OptionsField failed = FirstFailure(state, host, form, printerFonts); failed != OptionsField::None)
    return failed;

  // The cut may end in a blank; it stays for this run (the reports centre the
  // name as kept), while the record is read back trimmed at the next start.
  state.CompanyName = CharLeft(Trim(form.TxtCompany), kCompanyNameLength);
  state.Output.Margin = RoundToInt16(LeadingNumber(form.TxtLeftMargin));
  state.Output.FontName = Trim(form.TxtFontName);
  state.Output.FontSize = RoundToInt16(LeadingNumber(form.TxtFontSize));
  // Bold is forced off on every Ok, whatever the settings file held.
  state.Output.FontBold = 0;

  // The new values are in effect for this run even when they cannot be kept
  // for the next one; the user is told which file failed.
  const std::string& settings = state.Files.SettingsFile;
  // Because of &&, record 2 is not attempted once record 1 fails; either failure marks the
  // settings file as unsaved.
  const bool companySaved = WriteSettingsRecord(settings, 1, state.CompanyName) &&
                            WriteSettingsRecord(settings, 2, state.VersionText);
  const bool outputSaved = WriteOutputSettings(state.Files.OutputSettingsFile, state.Output);
  // Shows one warning per file that failed, so both may appear; the result is still None because
  // the values are already in state.
  for (const auto& [saved, path] : {std::pair{companySaved, settings},
                                    std::pair{outputSaved, state.Files.OutputSettingsFile}}) {
    if (!saved)
      host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                       "The settings could not be saved in the file " + path +
                           ".\r\rThey are used until the program ends.");
  }
  return OptionsField::None;
}

bool CancelOptionsForm(const AppState& state, Host& host, const OptionsForm& form) {
  if (!Trim(form.TxtCompany).empty()) return true;
  host.Beep();
  host.ShowMessage(MsgIcon::Error, ValidationTitle(state.ProductTitle), kCompanyText);
  return false;
}

}  // namespace wayglow
