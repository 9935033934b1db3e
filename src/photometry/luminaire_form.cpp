/*
 * Keeps the luminaire description dialog's state without its window. Open fills state_.Luminaire
 * from one of three sources: a multi file batch record, values remembered for the I-table path, or
 * a conversion's hand-over. ShowValues then copies those values into the text fields and
 * selections, which SetText and LeaveField edit. Ok runs CheckFields, which parses and
 * range-checks each text back into state_.Luminaire and stops at the first failure with its
 * message and the field to focus. Outside multi file mode, Ok may then ask about a doubted flux,
 * loads the I-table and remembers the luminaire.
 */
#include "photometry/luminaire_form.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "exchange/conversion_handover.h"
#include "exchange/photometric_file.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "photometry/luminaires_used.h"

namespace wayglow {
namespace {

// CheckText cuts trimmed entries to these limits. MaxLength allows one character more for the
// leading blank each field shows.
constexpr size_t kDescriptionChars = 40;
constexpr size_t kLampChars = 40;
constexpr size_t kStoresCodeChars = 10;

// The luminaire a multi file batch starts from when nothing is remembered.
LuminaireData MultiFileDefaults() {
  // ShowValues puts this zero flux into the flux field, and CheckFields rejects anything below
  // kMinLampFlux until a flux is typed.
  LuminaireData lum;
  lum.LampFlux = 0.0f;
  lum.MaintenanceFactor = 0.7f;
  lum.UpcastAngle = 5.0f;
  return lum;
}

}  // namespace

// One blank, then the trimmed text: "  abc  " becomes " abc".
std::string TextAfterFocusLost(std::string_view text) { return " " + Trim(text); }

// Compares case-blind against each choice caption: " led" gives 7 (kLED), and an unknown caption
// gives std::nullopt.
std::optional<int16_t> LightSourceFromChoice(std::string_view caption) {
  const std::string wanted = UpperCase(Trim(caption));
  for (int16_t code = kMV; code <= kLED; ++code) {
    if (UpperCase(LightSourceChoice(code)) == wanted) return code;
  }
  return std::nullopt;
}

// Only HPS (0.75) and LPS (0.50) have a notice; every other code gives "", which clears the label.
std::string DeratingNotice(int16_t lightSource) {
  const char* factor = lightSource == kHPS ? "0.75" : lightSource == kLPS ? "0.50" : nullptr;
  if (factor == nullptr) return "";
  return std::string("[ If either Category P3(NZ), P3R, P4, P4R or P5 is used the Initial Lamp Flux will be "
                     "automatically de-rated by a factor of ") +
         factor + " ]";
}

// The ceilings match the ones CheckFields enforces; any rating other than 5 or 6 gives "".
std::string MaxMaintenanceNotice(int16_t ipRating) {
  if (ipRating == 5) return "[ Maximum Maintenance Factor = 0.7 ]";
  if (ipRating == 6) return "[ Maximum Maintenance Factor = 0.8 ]";
  return "";
}

// Only kPrepareIesna gets the IESNA text. Every other status, including the kPrepareNotCie used
// for a prepared table that fails to load, gets the CIE/SAASTAN advice.
std::string FatalItableText(int16_t prepareStatus) {
  return std::string("Fatal Error occurred in processing selected I-Table file.\r\r") +
         (prepareStatus == kPrepareIesna ? "Data in file is in the IESNA format not CIE/SAASTAN Format."
                                         : "Check that the data in file is in the CIE/SAASTAN Format.");
}

void LuminaireForm::Open() {
  state_.LuminaireBackPressed = false;
  deratingLabel_.clear();
  maxMfLabel_.clear();
  headerLabel_.clear();
  fluxWarning_.clear();
  warning_.clear();
  // Cleared before filling, so nothing from an earlier opening survives; with no IP rating or
  // light source selected, CheckFields fails until one is chosen.
  handedFlux_ = 0.0f;
  ipRating_ = 0;
  lightSource_ = kLightSourceNone;
  okEnabled_ = true;

  LuminaireData& lum = state_.Luminaire;
  // A missing batch record gives the defaults, with own flux and own light source both on.
  if (state_.MultiFileMode) {
    fileNameLabel_ = "Various files from " + state_.MultiFileFolder;
    const auto remembered = ReadMultiFileModeFile(state_.Files.MultiFileModeFile);
    lum = remembered ? remembered->Luminaire : MultiFileDefaults();
    state_.MultiFileOwnFlux = remembered ? remembered->OwnFlux : true;
    state_.MultiFileOwnLightSource = remembered ? remembered->OwnLightSource : true;
  } else {
    fileNameLabel_ = state_.ItablePath;
    // An unreadable first line leaves an empty header, so the description starts empty.
    state_.ItableHeaderLine = ReadFirstLine(state_.ItablePath).value_or("");
    headerLabel_ = ItableHeaderText(state_.ItableHeaderLine);
    // Flux, maintenance factor and upcast carry over from the previous luminaire.
    lum.Description = headerLabel_;
    lum.LampText.clear();
    lum.StoresCode.clear();
    lum.ClassificationType = 0;
    lum.IpRating = 0;
    lum.LightSource = kLightSourceNone;
    lum.SystemPower = 0.0f;  // a power belongs to its luminaire: it does not carry over
    // A remembered luminaire replaces every field set above, flux and system power included.
    if (auto remembered = FindRememberedLuminaire(state_.Files.LuminairesUsedFile, state_.ItablePath)) {
      lum = *remembered;
    }
    // A conversion that wrote this I-table is newer than anything remembered
    // for its path: its luminaire text, flux, lamp and LEDs come first.
    if (auto handOver = FindHandOver(state_.Files.ConversionsFile, state_.ItablePath)) {
      if (!handOver->Description.empty()) lum.Description = handOver->Description;
      if (handOver->LampFlux > 0.0f) lum.LampFlux = handOver->LampFlux;
      if (!handOver->LampText.empty()) lum.LampText = handOver->LampText;
      if (handOver->Led) lum.LightSource = kLED;
      // handedFlux_ is kept only with a warning, so Ok can ask while the flux field still holds
      // exactly that value.
      if (handOver->LampFlux > 0.0f && !handOver->FluxWarning.empty()) {
        warning_ = handOver->FluxWarning;
        fluxWarning_ = "[ Check this flux: " + warning_ + " ]";
        handedFlux_ = handOver->LampFlux;
      }
      if (handOver->SystemPower > 0.0f) lum.SystemPower = handOver->SystemPower;
    }
  }
  ShowValues();
}

void LuminaireForm::ShowValues() {
  const LuminaireData& lum = state_.Luminaire;
  // Texts show one leading blank as after a focus change; a system power of 0 (unknown) shows as
  // an empty field.
  text11_ = " " + lum.Description;
  text12_ = " " + lum.LampText;
  text13_ = " " + lum.StoresCode;
  text2_ = NumberText(lum.LampFlux);
  text3_ = NumberText(lum.MaintenanceFactor);
  text4_ = NumberText(lum.UpcastAngle);
  textPower_ = lum.SystemPower > 0.0f ? NumberText(lum.SystemPower) : "";
  // Both selectors ignore out-of-range values, so an IpRating of 0 or a LightSource of -1 leaves
  // the reset selection from Open.
  SelectIpRating(lum.IpRating);
  SelectLightSource(lum.LightSource);
}

// Returns nullptr for a field that is not text, which SetText and LeaveField then ignore.
std::string* LuminaireForm::TextSlot(LumDescField field) {
  switch (field) {
    case LumDescField::Text11: return &text11_;
    case LumDescField::Text12: return &text12_;
    case LumDescField::Text13: return &text13_;
    case LumDescField::TextPower: return &textPower_;
    case LumDescField::Text2: return &text2_;
    case LumDescField::Text3: return &text3_;
    case LumDescField::Text4: return &text4_;
    default: return nullptr;  // not a text field
  }
}

const std::string& LuminaireForm::Text(LumDescField field) const {
  static const std::string kNone;
  // TextSlot only picks a member, so the const_cast writes nothing; a non-text field reads as the
  // empty static string.
  const std::string* slot = const_cast<LuminaireForm*>(this)->TextSlot(field);
  return slot != nullptr ? *slot : kNone;
}

void LuminaireForm::SetText(LumDescField field, std::string text) {
  if (std::string* slot = TextSlot(field)) *slot = std::move(text);
}

void LuminaireForm::LeaveField(LumDescField field) {
  if (std::string* slot = TextSlot(field)) *slot = TextAfterFocusLost(*slot);
}

int LuminaireForm::MaxLength(LumDescField field) {
  switch (field) {
    case LumDescField::Text11:
    case LumDescField::Text12: return 41;
    case LumDescField::Text13: return 11;
    case LumDescField::Text2:
    case LumDescField::Text3:
    case LumDescField::Text4: return 6;
    case LumDescField::TextPower: return 7;
    // Zero for fields that are not text.
    default: return 0;
  }
}

void LuminaireForm::SelectIpRating(int16_t rating) {
  // Any value other than 5 or 6 keeps the earlier selection; a valid one is also written straight
  // into state_.Luminaire.
  if (rating != 5 && rating != 6) return;
  ipRating_ = rating;
  state_.Luminaire.IpRating = rating;
  maxMfLabel_ = MaxMaintenanceNotice(rating);
}

void LuminaireForm::SelectLightSource(int16_t code) {
  // The light source reaches state_.Luminaire only once CheckFields passes.
  if (code < kMV || code > kLED) return;
  lightSource_ = code;
  deratingLabel_ = DeratingNotice(code);
}

bool LuminaireForm::OwnFluxOffered() const {
  if (!state_.MultiFileMode) return false;
  // Bounded by the names held, so a count larger than the list never indexes past it.
  const int count = std::min<int>(state_.MultiFileCount, static_cast<int>(state_.MultiFileNames.size()));
  for (int k = 0; k < count; ++k) {
    if (IsPhotometricFile(state_.MultiFileFolder + state_.MultiFileNames[static_cast<size_t>(k)])) return true;
  }
  return false;
}

void LuminaireForm::SetOwnFlux(bool own) { state_.MultiFileOwnFlux = own; }

bool LuminaireForm::OwnFlux() const { return state_.MultiFileOwnFlux; }

void LuminaireForm::SetOwnLightSource(bool own) { state_.MultiFileOwnLightSource = own; }

bool LuminaireForm::OwnLightSource() const { return state_.MultiFileOwnLightSource; }

void LuminaireForm::BeginMaintenanceFactor() { okEnabled_ = false; }

// Refreshes the maintenance factor text and IP selection from state_.Luminaire, and enables OK
// again.
void LuminaireForm::EndMaintenanceFactor() {
  text3_ = NumberText(state_.Luminaire.MaintenanceFactor);
  SelectIpRating(state_.Luminaire.IpRating);
  okEnabled_ = true;
}

std::string MaintenanceFactorCeilingText(int ipRating) {
  // Every rating other than 5 gets the IP6x text; Fail passes only 5 or 6.
  return ipRating == 5 ? "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7, try again"
                       : "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8, try again.";
}

LumDescOutcome LuminaireForm::Fail(LumDescFailure failure, LumDescField focus) {
  switch (failure) {
    case LumDescFailure::MfAboveIp5xLimit:
      host_.ShowMessage(MsgIcon::Warning, ValidationTitle(state_.ProductTitle), MaintenanceFactorCeilingText(5));
      break;
    case LumDescFailure::MfAboveIp6xLimit:
      host_.ShowMessage(MsgIcon::Warning, ValidationTitle(state_.ProductTitle), MaintenanceFactorCeilingText(6));
      break;
    case LumDescFailure::PowerRange:
      host_.ShowMessage(MsgIcon::Warning, ValidationTitle(state_.ProductTitle), kSystemPowerRangeText);
      break;
    // The remaining failures are cast to a ValidationCode, so their numeric values pick the
    // validation message shown.
    default: ShowValidationMessage(Validation(state_), host_, static_cast<ValidationCode>(failure)); break;
  }
  return {failure, focus};
}

LumDescOutcome LuminaireForm::Blank(LumDescField focus) { return Fail(LumDescFailure::Blank, focus); }

LumDescOutcome LuminaireForm::CheckText(LumDescField field, size_t maxChars, bool required, std::string& into) {
  const std::string text = Trim(Text(field));
  if (required && text.empty()) return Blank(field);
  // RejectComma shows its own message, so Fail is not called here.
  if (RejectComma(state_.ProductTitle, host_, text)) return {LumDescFailure::Comma, field};
  into = CharLeft(text, maxChars);
  return {};
}

// The check order decides which failure is reported: flux, IP rating, maintenance factor, upcast,
// light source, texts, power. Values are written as they pass, so a failure leaves earlier fields
// already updated in state_.Luminaire.
LumDescOutcome LuminaireForm::CheckFields() {
  using F = LumDescField;
  LuminaireData& lum = state_.Luminaire;

  if (Trim(text2_).empty()) return Blank(F::Text2);
  lum.LampFlux = LeadingSingle(text2_);
  if (lum.LampFlux < kMinLampFlux || lum.LampFlux > kMaxLampFlux) return Fail(LumDescFailure::FluxRange, F::Text2);

  // A rating selected on the form wins; otherwise the luminaire's own stays. Having neither fails
  // with the focus on the flux field.
  if (ipRating_ == 5 || ipRating_ == 6) lum.IpRating = ipRating_;
  if (lum.IpRating != 5 && lum.IpRating != 6) return Fail(LumDescFailure::NoIpRating, F::Text2);

  if (Trim(text3_).empty()) return Blank(F::Text3);
  lum.MaintenanceFactor = LeadingSingle(text3_);
  // The factor must be at least 0.1; for example, IP5x with 0.75 fails the next check, but 0.7
  // passes.
  if (lum.MaintenanceFactor < 0.1f) return Fail(LumDescFailure::MfTooSmall, F::Text3);
  // Single-precision comparisons: an entry of exactly 0.7 or 0.8 passes.
  if (lum.IpRating == 5 && lum.MaintenanceFactor > 0.7f) return Fail(LumDescFailure::MfAboveIp5xLimit, F::Text3);
  if (lum.IpRating == 6 && lum.MaintenanceFactor > 0.8f) return Fail(LumDescFailure::MfAboveIp6xLimit, F::Text3);

  if (Trim(text4_).empty()) return Blank(F::Text4);
  lum.UpcastAngle = LeadingSingle(text4_);
  // The upcast range 0 to 45 degrees is inclusive at both ends.
  if (lum.UpcastAngle < 0.0f || lum.UpcastAngle > 45.0f) return Fail(LumDescFailure::UpcastRange, F::Text4);

  if (lightSource_ < kMV || lightSource_ > kLED) return Fail(LumDescFailure::NoLightSource, F::Text3);

  std::string description, lamp, storesCode;
  if (auto r = CheckText(F::Text11, kDescriptionChars, true, description); !r.Passed()) return r;
  lum.Description = description;
  if (auto r = CheckText(F::Text12, kLampChars, true, lamp); !r.Passed()) return r;
  lum.LampText = lamp;
  if (auto r = CheckText(F::Text13, kStoresCodeChars, false, storesCode); !r.Passed()) return r;
  lum.StoresCode = storesCode;

  // Optional: empty or 0 is an unknown power.
  lum.SystemPower = Trim(textPower_).empty() ? 0.0f : LeadingSingle(textPower_);
  // Written as a negation so that a NaN power also fails.
  if (!(lum.SystemPower >= 0.0f && lum.SystemPower <= kMaxSystemPower)) {
    return Fail(LumDescFailure::PowerRange, F::TextPower);
  }

  // Stored only after every check passes; ClassificationType is always reset to 0.
  lum.LightSource = lightSource_;
  lum.ClassificationType = 0;
  return {};
}

LumDescOutcome LuminaireForm::LoadItableFile() {
  // Prepares the working copy from ItablePath, then reads it into the session.
  PrepareStatus status = PrepareWorkingCopy(host_, state_.ItablePath, state_.Files.WorkingItableFile);
  // A table that cannot be read is reported as one not in the CIE layout.
  if (status == kPrepareOk && LoadItable(state_, host_) != LoadResult::Ok) status = kPrepareNotCie;
  if (status == kPrepareOk) {
    // The I-table now comes from its own file, no longer from a job's stored text.
    if (!state_.JobItableFile.empty()) DeleteFiles(state_.JobItableFile);
    state_.JobItableFile.clear();
    // The I-table counts as converted only when the last conversion wrote this very path.
    const bool converted = state_.LastConversion && state_.LastConversionTarget == state_.ItablePath;
    state_.ItableConvertedFrom = converted ? state_.LastConversion : std::nullopt;
    return {};
  }
  // Any failure beeps, shows the fatal text and returns with the focus on the description.
  host_.Beep();
  host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, FatalItableText(status));
  return {LumDescFailure::ItableUnreadable, LumDescField::Text11};
}

bool LuminaireForm::RememberCurrentLuminaire() {
  // The hand-over is forgotten only after remembering succeeds, so a failed write keeps it for the
  // next opening.
  if (!RememberLuminaire(state_.Files.LuminairesUsedFile, state_.ItablePath, state_.Luminaire)) return false;
  // The designer has accepted the values: the conversion's hand-over is used up.
  ForgetHandOver(state_.Files.ConversionsFile, state_.ItablePath);
  return true;
}

std::string LuminaireForm::FluxQuestion() const {
  return "The conversion of this I-table doubts the flux it handed on:\r\r" + warning_ +
         ".\r\rUse " + TrimLeft(NumberText(handedFlux_)) + " lm as the initial lamp flux?";
}

LumDescOutcome LuminaireForm::Ok() {
  LumDescOutcome outcome = CheckFields();
  // In multi file mode OK only checks: no flux question, I-table load or remembering.
  if (!outcome.Passed() || state_.MultiFileMode) return outcome;
  // A flux the conversion doubts is never taken without a look.
  if (!fluxWarning_.empty() && state_.Luminaire.LampFlux == handedFlux_ &&
      host_.ShowMessage(MsgIcon::Question, state_.ProductTitle, FluxQuestion(), MsgButtons::YesNo) != MsgResult::Yes) {
    return {LumDescFailure::FluxNotConfirmed, LumDescField::Text2};
  }
  outcome = LoadItableFile();
  // Whether remembering succeeded does not change the outcome.
  if (outcome.Passed()) RememberCurrentLuminaire();
  return outcome;
}

// Only sets the flag that ItableSelectionForm::LuminaireClosed reads.
void LuminaireForm::Back() { state_.LuminaireBackPressed = true; }

bool LuminaireForm::FillFromOptions(const LuminaireOptionTexts& options, std::string& error) {
  if (options.Flux) text2_ = *options.Flux;
  if (options.Mf) text3_ = *options.Mf;
  if (options.Upcast) text4_ = *options.Upcast;
  if (options.Description) text11_ = *options.Description;
  // The lamp text falls back to "-", so the required lamp check passes when no lamp option is
  // given.
  text12_ = options.Lamp.value_or("-");
  if (options.StoresCode) text13_ = *options.StoresCode;
  if (options.Power) textPower_ = *options.Power;
  if (options.LightSource) {
    const auto code = LightSourceFromChoice(*options.LightSource);
    // An unknown light source or an IP other than 5 or 6 stops with an error; fields filled before
    // it keep their new texts.
    if (!code) {
      error = "unknown light source '" + *options.LightSource + "' (MV, MH, HPS, LPS, Other, T5, CFL or LED)";
      return false;
    }
    SelectLightSource(*code);
  }
  if (options.Ip) {
    const std::string ip = Trim(*options.Ip);
    if (ip != "5" && ip != "6") {
      error = "--ip takes 5 (IP5x) or 6 (IP6x), not '" + *options.Ip + "'";
      return false;
    }
    SelectIpRating(ip == "5" ? 5 : 6);
  }
  return true;
}

}  // namespace wayglow
