/*
 * Backs the design set-up form, which serves either local area roads or pathways, and turns its
 * entries into the stored set-up. Open fills the texts, check boxes and list selections, taking
 * them either from the job's kept table set-up or from the saved settings record and the user LTP
 * file. The text, check and select methods apply the user's edits. CheckAndStore validates in
 * three stages and stops at the first failure, which shows a message and names the field to focus.
 * On success, Store writes the settings record, the user LTP file and the kept TableSetup.
 * SetupRecordText and LoadSetupRecord share one field layout, which depends on the mode.
 */
#include "design/setup_form.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/record_file.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/categories.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"

namespace wayglow {
namespace {

// The drop-down entries; kArrangementTexts holds the text stored for the same index, which is why
// "Single Sided" becomes "Single Side".
constexpr std::array<const char*, 3> kArrangementEntries = {"Single Sided", "Staggered", "Opposite"};
constexpr std::array<const char*, 3> kArrangementTexts = {"Single Side", "Staggered", "Opposite"};

// Offset codes are read in bands: below -600 the quarter reserve, from -600
// up to -100 the half reserve.
bool IsQuarterReserve(float offset) { return offset < -600.0f; }
// The bands are inclusive: -600 and -100 both count as the half reserve. For example, -700 is the
// quarter reserve, -300 the half reserve, and -50 is a plain offset in metres.
bool IsHalfReserve(float offset) { return offset >= -600.0f && offset <= -100.0f; }

// The enum's value is the slot of the field in texts_ and checked_.
size_t Index(SetupField field) { return static_cast<size_t>(field); }

// Only these fields accept text through SetText and LeaveText and get a MaxLength above 0.
bool IsTextBox(SetupField field) {
  switch (field) {
    case SetupField::JobName:
    case SetupField::UserEav:
    case SetupField::UserEph:
    case SetupField::UserUp:
    case SetupField::UserEpv:
    case SetupField::Offset:
    case SetupField::HeightFrom:
    case SetupField::HeightTo:
    case SetupField::HeightStep:
    case SetupField::WidthFrom:
    case SetupField::WidthTo:
    case SetupField::WidthStep: return true;
    default: return false;
  }
}

bool IsCheckBox(SetupField field) {
  return field == SetupField::UserLtpsOn || field == SetupField::ListLtps ||
         field == SetupField::ShowGridValues || field == SetupField::IgnoreAdjacentSpan;
}

// A range value as a text box shows it: empty for 0.
std::string RangeText(float value) { return value == 0.0f ? std::string() : NumberText(value); }

// A value typed into a box, read by its leading number and kept as a single.
float FieldValue(const std::string& text) { return static_cast<float>(LeadingNumber(text)); }

// True when the whole text (blanks around it aside) is one number: an
// optional sign, digits with an optional decimal point, an optional exponent.
bool WhollyNumeric(const std::string& text) {
  const std::string t = Trim(text);
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    return i - start;
  };
  // Worked examples: "-.5" and "1.5D3" pass, while ".", "3e" and "1,5" fail.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t count = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    count += digits();
  }
  // The count covers the digits on both sides of the point, so a lone sign or point is refused.
  if (count == 0) return false;
  if (i < t.size() && std::strchr("EeDd", t[i]) != nullptr) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// The number of values of a range: the whole number nearest (ties to even) to
// (to - from) / step, plus one, worked in single precision.
int RangeCount(float from, float to, float step) {
  const float span = to - from;
  const float steps = span / step;
  // Worked example: from 4 to 10.2 by 0.5 gives 12.4 steps, rounded to 12, so the range has 13
  // values.
  return RoundToInt16(steps) + 1;
}

// Both bounds are allowed: a value of exactly 30 is not outside -12 to 30.
bool Outside(float value, double low, double high) { return value < low || value > high; }

SetupCheck Fail(const AppState& state, Host& host, SetupField field, ValidationCode code) {
  // The message is shown first; the returned field tells the caller where to put the focus.
  ShowValidationMessage(Validation(state), host, code);
  return {field, code};
}

SetupField UserLtpFocus(UserLtpField field) {
  switch (field) {
    case UserLtpField::Eav: return SetupField::UserEav;
    case UserLtpField::Eph: return SetupField::UserEph;
    case UserLtpField::Up: return SetupField::UserUp;
    case UserLtpField::Epv: return SetupField::UserEpv;
    // A field that maps to no box gives None.
    default: return SetupField::None;
  }
}

}  // namespace

// ------------------------------------------------------------ records

std::string ArrangementText(int arrangement) {
  // An arrangement outside 0 to 2 gives an empty text.
  return arrangement >= 0 && arrangement < static_cast<int>(kArrangementTexts.size())
             ? kArrangementTexts[static_cast<size_t>(arrangement)]
             : "";
}

// Pathways use settings record 3; every other mode uses record 2.
int SetupRecordNumber(int16_t calcMode) { return calcMode == kCalcModePathways ? 3 : 2; }

std::string SetupRecordText(int16_t calcMode, const DesignSetup& setup, const LuminaireData& luminaire) {
  const bool pathways = calcMode == kCalcModePathways;
  std::string tail;
  // The tail fields follow the three luminaire texts. Field 4 is the category, 5 the arrangement,
  // 6 the offset, and 7 to 12 the height and width ranges. Field 13 is empty. For pathways, 14 to
  // 16 hold the list, grid and adjacent span flags; otherwise 14 is empty and 15 and 16 hold the
  // list and grid flags.
  for (const std::string& field : {
           NumberText(static_cast<int>(setup.CategoryIndex)), NumberText(static_cast<int>(setup.Arrangement)),
           NumberText(setup.Offset), NumberText(setup.HeightFrom), NumberText(setup.HeightTo),
           NumberText(setup.HeightStep), NumberText(setup.WidthFrom), NumberText(setup.WidthTo),
           NumberText(setup.WidthStep), std::string(), pathways ? setup.ListLtps : std::string(),
           pathways ? setup.ShowGridValues : setup.ListLtps,
           pathways ? setup.IgnoreAdjacentSpan : setup.ShowGridValues}) {
    tail += "," + field;
  }
  // The luminaire texts lead the record but are never read back. A comma in
  // one would shift every later field, and long texts would push the set-up
  // past the 128 characters a record keeps, so commas become blanks and the
  // longest text gives up characters until the whole record fits.
  std::array<std::string, 3> texts = {luminaire.Description, luminaire.LampText, luminaire.StoresCode};
  for (std::string& text : texts) std::replace(text.begin(), text.end(), ',', ' ');
  // The whole record is trimmed, so blanks at its ends never count against the limit.
  auto record = [&] { return Trim(texts[0] + "," + texts[1] + "," + texts[2] + tail); };
  // Each pass drops the last character of whichever text is longest, so the three texts shrink
  // towards equal lengths.
  while (CharCount(record()) > static_cast<size_t>(kSettingsTextLength)) {
    auto longest = std::max_element(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
      return CharCount(a) < CharCount(b);
    });
    // Once all three texts are empty, the tail alone is over the limit and the record is returned
    // at that length.
    if (longest->empty()) break;
    *longest = CharLeft(*longest, CharCount(*longest) - 1);
  }
  return record();
}

void LoadSetupRecord(int16_t calcMode, const std::string& text, DesignSetup& setup) {
  const std::vector<std::string> fields = SplitFields(text);
  // Fields are numbered from 1. A record with fewer fields reads the missing ones as empty, which
  // gives 0 for a number and no flag.
  auto field = [&](size_t n) { return n <= fields.size() ? Trim(fields[n - 1]) : std::string(); };
  auto number = [&](size_t n) { return FieldValue(field(n)); };
  // Only an exact "Y" (after trimming) counts as set.
  auto flag = [&](size_t n) { return field(n) == "Y" ? std::string("Y") : std::string(); };
  setup.CategoryIndex = RoundToInt16(LeadingNumber(field(4)));
  setup.Arrangement = RoundToInt16(LeadingNumber(field(5)));
  setup.Offset = number(6);
  setup.HeightFrom = number(7);
  setup.HeightTo = number(8);
  setup.HeightStep = number(9);
  setup.WidthFrom = number(10);
  setup.WidthTo = number(11);
  setup.WidthStep = number(12);
  // These positions match the layout SetupRecordText writes for each mode.
  if (calcMode == kCalcModePathways) {
    setup.ListLtps = flag(14);
    setup.ShowGridValues = flag(15);
    setup.IgnoreAdjacentSpan = flag(16);
  } else {
    setup.ListLtps = flag(15);
    setup.ShowGridValues = flag(16);
  }
}

std::optional<TableSetup>& KeptTableSetup(AppState& state, int16_t calcMode) {
  // Returns a reference into the state, so that Store can replace the kept set-up in place.
  return calcMode == kCalcModePathways ? state.PathwayTable : state.LocalTable;
}

std::string OffsetReportText(float offset) {
  if (IsQuarterReserve(offset)) return "1/4 Road Reserve";
  if (IsHalfReserve(offset)) return "1/2 Road Reserve";
  // Worked example: 2.5 gives "2.5 m", once NumberText's padding is trimmed.
  return Trim(NumberText(offset)) + " m";
}

// ------------------------------------------------------------ the form

SetupForm::SetupForm(int16_t calcMode)
    : mode_(calcMode), categories_(CategoryNames(calcMode)), categoryRows_(CategoryRowsOffered(calcMode)) {
  for (const char* entry : kArrangementEntries) arrangements_.emplace_back(entry);
}

bool SetupForm::Pathways() const { return mode_ == kCalcModePathways; }

void SetupForm::Open(AppState& state) {
  // These defaults stand unless a kept set-up or a saved record replaces them; SelectCategory
  // below resets the factor for a valid category.
  state.FluxDeratingFactor = 1.0f;
  state.Setup.Offset = kOffsetQuarterReserve;
  labels_ = SetupLabels{};

  const LuminaireData& lum = state.Luminaire;
  labels_.ItableName = state.MultiFileMode ? "Various files from " + state.MultiFileFolder : state.ItablePath;
  labels_.LuminaireLine = NumberText(lum.LampFlux) + " lms      Maintenance Factor:  " +
                          FormatNumber("0.0##", lum.MaintenanceFactor) + "      Upcast Angle: " +
                          NumberText(lum.UpcastAngle) + " \xC2\xB0";
  labels_.Description = lum.Description;
  labels_.LampText = lum.LampText;
  labels_.StoresCode = lum.StoresCode;
  const std::string source = LightSourceName(lum.LightSource);
  // Only the first word of the light source's name is kept.
  labels_.LightSource = source.substr(0, source.find(' '));

  texts_.fill(std::string());
  checked_.fill(false);
  // The leading blank matches the form LeaveText gives a box.
  TextRef(SetupField::JobName) = " " + state.JobName;

  // With a design job open, the table's own set-up in the job; otherwise (and
  // for a batch, which is no part of the job) the saved record of the mode
  // and the shared user LTP file.
  const std::optional<TableSetup>& kept = KeptTableSetup(state, mode_);
  // A batch run in multi-file mode, or a job with no kept set-up for this mode, falls back to the
  // saved record. An empty record leaves state.Setup as it was.
  const bool fromJob = state.JobOpen && !state.MultiFileMode && kept.has_value();
  if (fromJob) {
    state.Setup = kept->Setup;
  } else if (const std::string record = ReadSettingsRecord(state.Files.UserSettingsFile, SetupRecordNumber(mode_));
             !record.empty()) {
    LoadSetupRecord(mode_, record, state.Setup);
  }
  const DesignSetup& setup = state.Setup;

  // A position outside the offered list leaves the selection unchanged and the factor at the 1.0
  // set above.
  SelectCategory(state, CategoryListPosition(mode_, setup.CategoryIndex));

  // With no user LTPs the box stays unchecked and its value texts stay empty.
  if (const auto user = fromJob ? kept->UserLtpValues : ReadUserLtps(state.Files.UserLtpsFile)) {
    checked_[Index(SetupField::UserLtpsOn)] = true;
    TextRef(SetupField::UserEav) = NumberText(user->Eav);
    TextRef(SetupField::UserEph) = NumberText(user->Eph);
    TextRef(SetupField::UserUp) = NumberText(user->Up);
    if (Pathways()) TextRef(SetupField::UserEpv) = NumberText(user->Epv);
  }

  if (Pathways()) {
    labels_.Heading = "PATHWAYS (including Cycleways)";
    labels_.OffsetHint = "[ +ve for over Path, -ve for away from Path edge ]";
    labels_.WidthCaption = "Path Width Range:";
  } else {
    labels_.Heading = "LOCAL AREA ROADS";
    labels_.OffsetHint = "[* = 1/4 Road Reserve; & = 1/2 Road Reserve]";
    labels_.WidthCaption = "Road Reserve Range:";
  }
  checked_[Index(SetupField::ListLtps)] = setup.ListLtps == "Y";
  checked_[Index(SetupField::ShowGridValues)] = setup.ShowGridValues == "Y";
  // The adjacent span box is never checked on the local road form.
  checked_[Index(SetupField::IgnoreAdjacentSpan)] = Pathways() && setup.IgnoreAdjacentSpan == "Y";

  // -1 means nothing is selected; CheckArrangementAndOffset refuses that with code 9.
  arrangement_ = setup.Arrangement >= 0 && setup.Arrangement <= 2 ? setup.Arrangement : -1;

  std::string& offset = TextRef(SetupField::Offset);
  // Only the local road form shows the reserve markers; on the pathway form an offset of -100 or
  // less leaves the box empty.
  if (!Pathways() && IsHalfReserve(setup.Offset)) offset = " &";
  if (!Pathways() && IsQuarterReserve(setup.Offset)) offset = " *";
  // Any offset above -100 is a distance in metres and shows as a number, whatever came before.
  if (setup.Offset > -100.0f) offset = NumberText(setup.Offset);

  // A zero range value shows as an empty box.
  TextRef(SetupField::HeightFrom) = RangeText(setup.HeightFrom);
  TextRef(SetupField::HeightTo) = RangeText(setup.HeightTo);
  TextRef(SetupField::HeightStep) = RangeText(setup.HeightStep);
  TextRef(SetupField::WidthFrom) = RangeText(setup.WidthFrom);
  TextRef(SetupField::WidthTo) = RangeText(setup.WidthTo);
  TextRef(SetupField::WidthStep) = RangeText(setup.WidthStep);
}

std::string& SetupForm::TextRef(SetupField field) { return texts_[Index(field)]; }

const std::string& SetupForm::Text(SetupField field) const { return texts_[Index(field)]; }

void SetupForm::SetText(SetupField field, const std::string& text) {
  if (IsTextBox(field)) TextRef(field) = text;
}

void SetupForm::LeaveText(SetupField field) {
  // On leaving a box its text is trimmed and given one leading blank; a box holding only blanks
  // becomes " ".
  if (IsTextBox(field)) TextRef(field) = " " + Trim(Text(field));
}

size_t SetupForm::MaxLength(SetupField field) {
  switch (field) {
    case SetupField::JobName: return 50;
    case SetupField::UserEpv: return 0;
    // Other text boxes take six characters; fields that are not text boxes get 0.
    default: return IsTextBox(field) ? 6 : 0;
  }
}

const std::vector<std::string>& SetupForm::Entries(SetupField list) const {
  // Any list other than the category list gets the arrangement entries.
  return list == SetupField::Category ? categories_ : arrangements_;
}

int SetupForm::Selected(SetupField list) const {
  if (list == SetupField::Category) return category_;
  if (list == SetupField::Arrangement) return arrangement_;
  return -1;
}

void SetupForm::SelectCategory(AppState& state, int position) {
  if (position < 0 || position >= static_cast<int>(categoryRows_.size())) return;
  category_ = position;
  const int row = categoryRows_[static_cast<size_t>(position)];
  // The derating factor and notice depend on the category's row in the table, not on its position
  // in the list.
  state.FluxDeratingFactor = FluxDeratingFactor(row, state.Luminaire.LightSource);
  labels_.DeratingNotice = FluxDeratingNotice(row, state.Luminaire.LightSource);
}

void SetupForm::SelectArrangement(int position) {
  if (position >= 0 && position < static_cast<int>(arrangements_.size())) arrangement_ = position;
}

bool SetupForm::AcceptListText(AppState& state, Host& host, SetupField list, const std::string& text) {
  if (list != SetupField::Category && list != SetupField::Arrangement) return false;
  const std::vector<std::string>& entries = Entries(list);
  // Matching is exact after trimming, ignoring case. A list other than these two gives false with
  // no message.
  const std::string wanted = UpperCase(Trim(text));
  for (size_t i = 0; i < entries.size(); ++i) {
    if (UpperCase(entries[i]) != wanted) continue;
    if (list == SetupField::Category) {
      SelectCategory(state, static_cast<int>(i));
    } else {
      SelectArrangement(static_cast<int>(i));
    }
    return true;
  }
  host.Beep();
  host.ShowMessage(MsgIcon::Error, ValidationTitle(state.ProductTitle),
                   list == SetupField::Category ? "Invalid Lighting Category - select from Drop Down list box only"
                                                : "Invalid Arrangement - select from Drop Down list box only");
  return false;
}

bool SetupForm::Checked(SetupField box) const { return IsCheckBox(box) && checked_[Index(box)]; }

void SetupForm::SetChecked(SetupField box, bool checked) {
  if (!IsCheckBox(box)) return;
  // The adjacent span box can only be changed on the pathway form.
  if (box == SetupField::IgnoreAdjacentSpan && !Pathways()) return;
  checked_[Index(box)] = checked;
}

bool SetupForm::Visible(SetupField field) const {
  switch (field) {
    case SetupField::UserEav:
    case SetupField::UserEph:
    case SetupField::UserUp: return Checked(SetupField::UserLtpsOn);
    case SetupField::UserEpv: return Pathways() && Checked(SetupField::UserLtpsOn);
    case SetupField::IgnoreAdjacentSpan: return Pathways();
    default: return true;
  }
}

int SetupForm::HelpTopic(SetupField field) const {
  // Worked example: for pathways, the category is topic 51, the arrangement 52 and the offset 53;
  // for local roads these are 40, 41 and 42.
  const int base = Pathways() ? 51 : 40;
  switch (field) {
    case SetupField::Category: return base;
    case SetupField::Arrangement: return base + 1;
    case SetupField::Offset: return base + 2;
    case SetupField::WidthFrom:
    case SetupField::WidthTo:
    case SetupField::WidthStep: return Pathways() ? 54 : 46;
    // The box names the adjacent span; the pathway arrangement topic explains it.
    case SetupField::IgnoreAdjacentSpan: return Pathways() ? 52 : 0;
    default: return 0;
  }
}

// ------------------------------------------------------------ Calculate

SetupCheck SetupForm::CheckAndStore(AppState& state, Host& host) {
  host.ProgressLabels("", "");
  // Each stage writes into state.Setup as it passes, so a later failure leaves the earlier values
  // there. The settings file and the kept set-up change only in Store.
  SetupCheck check = CheckCategoryAndJob(state, host);
  if (check.ok()) check = CheckArrangementAndOffset(state, host);
  if (check.ok()) check = CheckRanges(state, host);
  if (check.ok()) Store(state);
  return check;
}

SetupCheck SetupForm::CheckCategoryAndJob(AppState& state, Host& host) {
  DesignSetup& setup = state.Setup;
  // category_ must index a valid entry in categories_.
  setup.CategoryIndex = FindCategory(categories_[static_cast<size_t>(category_)]);
  ShowCategoryNotice(state.ProductTitle, host, mode_, setup.CategoryIndex);
  state.EpvSwitch = EpvSwitchFor(setup.CategoryIndex);
  // The flags are copied before the job name check, so they are kept even when that check fails.
  setup.ListLtps = Checked(SetupField::ListLtps) ? "Y" : "";
  setup.ShowGridValues = Checked(SetupField::ShowGridValues) ? "Y" : "";
  if (Pathways()) setup.IgnoreAdjacentSpan = Checked(SetupField::IgnoreAdjacentSpan) ? "Y" : "";

  const std::string job = Trim(Text(SetupField::JobName));
  if (job.empty()) return Fail(state, host, SetupField::JobName, 6);
  state.JobName = job;
  // The job name file is written here, before the later checks run.
  WriteTextLines(state.Files.JobNameFile, {job});

  if (Checked(SetupField::UserLtpsOn)) {
    const UserLtpCheck user = CheckUserLtps(UserTexts(), mode_);
    // A user LTP error puts the focus on the box it names.
    if (!user.ok()) return Fail(state, host, UserLtpFocus(user.Field), user.Code);
  }
  return {};
}

SetupCheck SetupForm::CheckArrangementAndOffset(AppState& state, Host& host) {
  DesignSetup& setup = state.Setup;
  if (arrangement_ < 0) return Fail(state, host, SetupField::Arrangement, 9);
  setup.Arrangement = static_cast<int16_t>(arrangement_);
  setup.ArrangementText = kArrangementTexts[static_cast<size_t>(arrangement_)];

  const ValidationCode offsetCode = Pathways() ? 10 : 7;
  const std::string offset = Trim(Text(SetupField::Offset));
  // Only local road offsets can use the * and & markers; a pathway offset must be a plain number.
  if (Pathways() && !WhollyNumeric(offset)) return Fail(state, host, SetupField::Offset, offsetCode);
  // A * anywhere in the text selects the quarter reserve, and it takes precedence over &.
  if (offset.find('*') != std::string::npos) {
    setup.Offset = kOffsetQuarterReserve;
  } else if (offset.find('&') != std::string::npos) {
    setup.Offset = kOffsetHalfReserve;
  } else {
    setup.Offset = FieldValue(offset);
    // Numeric offsets must lie from -12 to 30 metres inclusive, for either form.
    if (Outside(setup.Offset, -12, 30)) return Fail(state, host, SetupField::Offset, offsetCode);
  }
  setup.OffsetText = OffsetReportText(setup.Offset);
  return {};
}

SetupCheck SetupForm::CheckRanges(AppState& state, Host& host) {
  DesignSetup& setup = state.Setup;
  setup.HeightFrom = FieldValue(Text(SetupField::HeightFrom));
  // Heights run from the minimum mounting height to 20 m, and the step from 0.1 to 5 m. From 4 to
  // 12 by 0.1 gives 81 values, which is more than 50 and fails with code 25.
  if (Outside(setup.HeightFrom, state.MinMountingHeight, 20)) return Fail(state, host, SetupField::HeightFrom, 5);
  setup.HeightTo = FieldValue(Text(SetupField::HeightTo));
  if (Outside(setup.HeightTo, state.MinMountingHeight, 20)) return Fail(state, host, SetupField::HeightTo, 5);
  setup.HeightStep = FieldValue(Text(SetupField::HeightStep));
  if (Outside(setup.HeightStep, 0.1, 5)) return Fail(state, host, SetupField::HeightStep, 22);
  if (setup.HeightFrom > setup.HeightTo) return Fail(state, host, SetupField::HeightFrom, 23);
  if (RangeCount(setup.HeightFrom, setup.HeightTo, setup.HeightStep) > 50) {
    return Fail(state, host, SetupField::HeightFrom, 25);
  }
  // Only the lowest height is tested: a pathway design starting at 1.5 m or lower is refused when
  // the luminaire has an upcast angle.
  if (Pathways() && setup.HeightFrom <= 1.5f && state.Luminaire.UpcastAngle > 0.0f) {
    return Fail(state, host, SetupField::HeightFrom, 18);
  }

  // The widths use the same step, order and count rules as the heights, but within 1 to 40 m.
  const ValidationCode widthCode = Pathways() ? 21 : 24;
  setup.WidthFrom = FieldValue(Text(SetupField::WidthFrom));
  if (Outside(setup.WidthFrom, 1, 40)) return Fail(state, host, SetupField::WidthFrom, widthCode);
  setup.WidthTo = FieldValue(Text(SetupField::WidthTo));
  if (Outside(setup.WidthTo, 1, 40)) return Fail(state, host, SetupField::WidthTo, widthCode);
  setup.WidthStep = FieldValue(Text(SetupField::WidthStep));
  if (Outside(setup.WidthStep, 0.1, 5)) return Fail(state, host, SetupField::WidthStep, 22);
  if (setup.WidthFrom > setup.WidthTo) return Fail(state, host, SetupField::WidthFrom, 23);
  if (RangeCount(setup.WidthFrom, setup.WidthTo, setup.WidthStep) > 50) {
    return Fail(state, host, SetupField::WidthFrom, 25);
  }
  return {};
}

UserLtpTexts SetupForm::UserTexts() const {
  // The local road form has no Epv box: its value is always empty.
  return {Text(SetupField::UserEav), Text(SetupField::UserEph), Text(SetupField::UserUp),
          Pathways() ? Text(SetupField::UserEpv) : std::string()};
}

void SetupForm::Store(AppState& state) {
  state.Setup.UserLtpsOn = Checked(SetupField::UserLtpsOn);
  if (state.Setup.UserLtpsOn) {
    // The typed values are written to the shared file; unchecking the box deletes that file.
    state.UserLtpValues = UserLtpsFromTexts(UserTexts());
    WriteUserLtps(state.Files.UserLtpsFile, state.UserLtpValues);
  } else {
    DeleteUserLtps(state.Files.UserLtpsFile);
  }
  WriteSettingsRecord(state.Files.UserSettingsFile, SetupRecordNumber(mode_),
                      SetupRecordText(mode_, state.Setup, state.Luminaire));
  // The designs chosen from the table stay with it.
  std::optional<TableSetup>& kept = KeptTableSetup(state, mode_);
  // The designs already chosen are moved into the new TableSetup, so a change of set-up keeps
  // them.
  std::vector<ChosenDesign> designs = kept ? std::move(kept->Designs) : std::vector<ChosenDesign>{};
  kept = TableSetup{state.Setup, state.Setup.UserLtpsOn ? std::optional<UserLtps>(state.UserLtpValues) : std::nullopt,
                    std::move(designs)};
}

}  // namespace wayglow
