#pragma once
// The luminaire description dialog (FrmLumDesc) without its window: the texts
// and choices of its fields, what it shows on opening, the checks of "&Ok" in
// their order, and loading and remembering the I-table on success.
//
// The desktop dialog binds one widget to each LumDescField; quillon-cli fills
// the same fields from its options (FillFromOptions) and runs the same checks,
// so both give the same messages in the same order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "photometry/luminaire_data.h"

namespace wayglow {

struct AppState;
class Host;

// The check box of a multi file batch holding IES or EULUMDAT files.
inline constexpr const char* kOwnFluxCaption =
    "IES and EULUMDAT files: each with its own flux (the flux above for the I-tables and a file that gives none)";

// Beside it: each such file with the light source its lamp text names.
inline constexpr const char* kOwnLightSourceCaption =
    "IES and EULUMDAT files: each with the light source its lamp text names (the choice below for the I-tables and "
    "a file that names none)";

// Stable identifiers of the dialog's fields, named as its controls.
enum class LumDescField : int16_t {
  None = 0,
  Text11,    // luminaire description
  Text12,    // lamp wattage and type
  Text13,    // stores code (optional)
  Text2,     // initial lamp flux
  Text3,     // maintenance factor
  Text4,     // upcast angle
  Option11,  // IP5x
  Option12,  // IP6x
  Option1,   // the light source choices, index = light source code 0..7
  TextPower, // system power, watts (optional)
};

// The caption of the system power field and the message of a power it refuses.
inline constexpr const char* kSystemPowerCaption = "System Power (W):";
inline constexpr const char* kSystemPowerNote = "(Optional, driver included)";
inline constexpr const char* kSystemPowerRangeText =
    "System Power must be left empty (unknown) or lie between 0 and 100000 W, driver or control gear included.";

// Why "&Ok" stopped. The numbered ones are the validation codes they show.
enum class LumDescFailure : int16_t {
  None = 0,
  FluxRange = 2,            // flux outside 100..100000
  UpcastRange = 3,          // upcast outside 0..45
  Blank = 6,                // a required field is blank
  NoLightSource = 16,       // no light source chosen
  NoIpRating = 17,          // neither IP5x nor IP6x chosen
  MfTooSmall = 26,          // maintenance factor below 0.1
  MfAboveIp5xLimit = 100,   // above 0.7 for an IP5x luminaire (warning box)
  MfAboveIp6xLimit = 101,   // above 0.8 for an IP6x luminaire (warning box)
  Comma = 102,              // a text holds a comma (the comma message)
  ItableUnreadable = 103,   // the I-table failed preparation or loading (fatal I-table message)
  FluxNotConfirmed = 104,   // the designer did not confirm a flux the conversion doubts
  PowerRange = 105,         // system power negative or above 100000 W (warning box)
};

// The warning of a maintenance factor above the ceiling of an IP5x (0.7) or
// IP6x (0.8) luminaire.
std::string MaintenanceFactorCeilingText(int ipRating);

struct LumDescOutcome {
  LumDescFailure Failure = LumDescFailure::None;
  LumDescField Focus = LumDescField::None;  // the field that gets the focus after a failure
  bool Passed() const { return Failure == LumDescFailure::None; }
};

// A text box's content after it loses the focus: one blank, then the content
// trimmed of blanks. Every text field of the dialogs shows its value so.
std::string TextAfterFocusLost(std::string_view text);

// The light source code of a choice's caption ("hps", "Led"), any letter case.
std::optional<int16_t> LightSourceFromChoice(std::string_view caption);

// The notices of the dialog.
std::string DeratingNotice(int16_t lightSource);  // "" unless HPS or LPS
std::string MaxMaintenanceNotice(int16_t ipRating);  // "" unless 5 or 6

// The message of an I-table that failed preparation (status 1, 2 or 3) or
// loading (shown as status 1), shown with a beep in an error box titled with
// the product title.
std::string FatalItableText(int16_t prepareStatus);

// quillon-cli's luminaire options as typed; an option left out keeps what the
// opened form shows, except the lamp, which becomes "-".
struct LuminaireOptionTexts {
  std::optional<std::string> Flux, Mf, Upcast, LightSource, Ip, Description, Lamp, StoresCode, Power;
};

class LuminaireForm {
 public:
  LuminaireForm(AppState& state, Host& host) : state_(state), host_(host) {}

  // Opening (EditLuminaire): fills the labels and fields from the state. In
  // single mode the header line of the I-table gives the description, and a
  // remembered luminaire of the same path replaces all nine values; in multi
  // file mode the values come from the multi file mode file, or its defaults.
  void Open();

  // The text of a text field (Text11, Text12, Text13, Text2, Text3, Text4).
  const std::string& Text(LumDescField field) const;
  void SetText(LumDescField field, std::string text);
  // The field lost the focus: it shows TextAfterFocusLost of its text.
  void LeaveField(LumDescField field);
  // How many characters the text box takes from the keyboard.
  static int MaxLength(LumDescField field);

  // A click on IP5x (5) or IP6x (6): sets the luminaire's rating at once and
  // the maximum maintenance factor notice.
  void SelectIpRating(int16_t rating);
  // A click on a light source choice (0..7): sets the de-rating notice.
  void SelectLightSource(int16_t code);
  int16_t SelectedIpRating() const { return ipRating_; }       // 0 none, 5, 6
  int16_t SelectedLightSource() const { return lightSource_; }  // -1 none, 0..7

  const std::string& FileNameLabel() const { return fileNameLabel_; }  // Label9
  const std::string& HeaderLabel() const { return headerLabel_; }      // Label52
  const std::string& DeratingLabel() const { return deratingLabel_; }  // Label5
  const std::string& MaxMfLabel() const { return maxMfLabel_; }        // Label7
  // Beside the flux: the conversion's doubts about the flux it handed on
  // ("" when it has none). OK then asks before taking that flux unchanged.
  const std::string& FluxWarningLabel() const { return fluxWarning_; }
  // The question OK asks about it.
  std::string FluxQuestion() const;
  bool OkEnabled() const { return okEnabled_; }

  // Multi file mode with IES or EULUMDAT files among the selection: whether
  // they run with each file's own flux (the check box kOwnFluxCaption).
  bool OwnFluxOffered() const;
  bool OwnFlux() const;
  void SetOwnFlux(bool own);
  // Likewise whether they run with the light source their lamp text names.
  bool OwnLightSource() const;
  void SetOwnLightSource(bool own);

  // "MF": OK is disabled while the maintenance factor dialog is open; when it
  // closes the maintenance factor field and the IP choice show the luminaire's.
  void BeginMaintenanceFactor();
  void EndMaintenanceFactor();

  // "&Ok" in full: the checks, then in single mode loading and remembering the
  // I-table. Passed() means the dialog closes.
  LumDescOutcome Ok();
  // The checks of "&Ok" in their order, storing each value into the luminaire
  // as it is read (a number before its range check); each failure shows its
  // message. Touches no file.
  LumDescOutcome CheckFields();
  // Prepares the working copy of ItablePath and loads it; on failure shows the
  // fatal I-table message (focus Text11) and leaves CurrentItable as it was.
  LumDescOutcome LoadItableFile();
  // Remembers the luminaire against ItablePath; false when the file cannot be written.
  bool RememberCurrentLuminaire();

  // "<-- &Back".
  void Back();

  // quillon-cli: fills the opened form from its options. False, with a one-line
  // reason, for a light source or rating the dialog does not offer.
  bool FillFromOptions(const LuminaireOptionTexts& options, std::string& error);

 private:
  std::string* TextSlot(LumDescField field);  // nullptr for a field that is no text box
  LumDescOutcome Fail(LumDescFailure failure, LumDescField focus);
  LumDescOutcome Blank(LumDescField focus);
  LumDescOutcome CheckText(LumDescField field, size_t maxChars, bool required, std::string& into);
  void ShowValues();

  AppState& state_;
  Host& host_;
  std::string text11_, text12_, text13_, text2_, text3_, text4_, textPower_;
  std::string fileNameLabel_, headerLabel_, deratingLabel_, maxMfLabel_, fluxWarning_;
  std::string warning_;
  float handedFlux_ = 0.0f;  // the flux the conversion handed on with its warning
  int16_t ipRating_ = 0;
  int16_t lightSource_ = kLightSourceNone;
  bool okEnabled_ = true;
};

}  // namespace wayglow
