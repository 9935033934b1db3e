#pragma once
// The calculation set-up form (FrmLocalRoad) for both spacing tables: what its
// fields show when it opens, Calculate's checks in their order with the field
// that takes the focus, and what an accepted set-up stores. The desktop dialog
// and quillon-cli fill the same texts and run the same checks.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/host.h"
#include "base/validation.h"
#include "design/design_setup.h"

namespace wayglow {

struct AppState;
struct LuminaireData;
struct UserLtpTexts;

// Every field of the form, named by role; the control each stands for is noted.
enum class SetupField {
  None,
  JobName,             // Text1
  Category,            // Combo2
  UserLtpsOn,          // Check1
  UserEav,             // Text2
  UserEph,             // Text3
  UserUp,              // Text4
  UserEpv,             // Text5 (pathways)
  Arrangement,         // Combo1
  Offset,              // Text6
  HeightFrom,          // Text7
  HeightTo,            // Text8
  HeightStep,          // Text9
  WidthFrom,           // Text10
  WidthTo,             // Text11
  WidthStep,           // Text12
  ListLtps,            // Check2
  ShowGridValues,      // Check3
  IgnoreAdjacentSpan,  // Check4 (pathways)
};
inline constexpr size_t kSetupFieldCount = static_cast<size_t>(SetupField::IgnoreAdjacentSpan) + 1;

// The result of Calculate's checks: the validation message shown (0 when all
// passed) and the field that takes the focus.
struct SetupCheck {
  SetupField Field = SetupField::None;
  ValidationCode Code = 0;
  bool ok() const { return Code == 0; }
};

// The read-only captions of the form that depend on the mode and the luminaire.
struct SetupLabels {
  std::string ItableName;        // Label36
  std::string LuminaireLine;     // Label37: flux, maintenance factor, upcast angle
  std::string Description;       // Label32
  std::string LampText;          // Label30
  std::string StoresCode;        // Label28
  std::string LightSource;       // Label25
  std::string Heading;           // Label5
  std::string OffsetHint;        // Label15
  std::string WidthCaption;      // caption of Text10
  std::string DeratingNotice;    // Label2
};

class SetupForm {
 public:
  // `calcMode`: 2 local roads, 3 pathways.
  explicit SetupForm(int16_t calcMode);

  int16_t Mode() const { return mode_; }
  bool Pathways() const;

  // Opening: resets the de-rating factor to 1 and the offset to the quarter
  // reserve code, loads the saved set-up record of the mode into
  // state.Setup, and fills every field from the state and the user LTP file.
  void Open(AppState& state);

  const SetupLabels& Labels() const { return labels_; }

  // Text boxes (JobName, the user LTPs, Offset, the ranges).
  const std::string& Text(SetupField field) const;
  // The text of a box as it now stands. Not cut to MaxLength: the form fills
  // its boxes with a leading blank and saved values that may be longer than
  // what can be typed, and those must come back whole.
  void SetText(SetupField field, const std::string& text);
  // Losing the focus: one blank followed by the text trimmed.
  void LeaveText(SetupField field);
  // The most characters that can be typed into a box (0: no limit); the
  // limit applies to typing only.
  static size_t MaxLength(SetupField field);

  // Drop-down lists (Category, Arrangement): the entries and the 0-based
  // position selected (-1 none).
  const std::vector<std::string>& Entries(SetupField list) const;
  int Selected(SetupField list) const;
  // Picking a category sets the flux de-rating factor of the state and the
  // notice line. A position outside the list is ignored.
  void SelectCategory(AppState& state, int position);
  void SelectArrangement(int position);
  // A list losing the focus with `text` typed into it: selects the entry it
  // names (letter case and surrounding blanks ignored) and returns true, or
  // beeps and shows the list's message and returns false (focus back on it).
  bool AcceptListText(AppState& state, Host& host, SetupField list, const std::string& text);

  // Where the focus went when it left a list.
  enum class ListLeftFor {
    Field,         // another field of the form, or Calculate
    Cancel,        // the way out of the form
    OwnDropDown,   // the list's own drop-down, opened to pick an entry
    OtherWindow,   // a message or another program
  };
  // Whether the text of a list is checked (AcceptListText) as the focus
  // leaves it: only when another field takes the focus. Opening the list to
  // pick a valid entry and a window in front are no leaving, and Cancel (as
  // Escape) closes the form whatever the list holds.
  static bool ChecksListText(ListLeftFor leftFor) { return leftFor == ListLeftFor::Field; }

  // Check boxes (UserLtpsOn, ListLtps, ShowGridValues, IgnoreAdjacentSpan).
  bool Checked(SetupField box) const;
  void SetChecked(SetupField box, bool checked);

  // Whether a field is shown: the user LTP boxes while UserLtpsOn is ticked
  // (Epv in pathway mode only), IgnoreAdjacentSpan in pathway mode only.
  bool Visible(SetupField field) const;

  // The help topic of a field (0: the form's own).
  int HelpTopic(SetupField field) const;

  // Calculate, short of running the table: clears the progress labels, runs
  // the checks in order (showing the first failure's message) and, when they
  // all pass, stores the user LTPs (file written or deleted) and the set-up
  // record of the mode. The job name is written as soon as it passes.
  SetupCheck CheckAndStore(AppState& state, Host& host);

 private:
  std::string& TextRef(SetupField field);
  SetupCheck CheckCategoryAndJob(AppState& state, Host& host);
  SetupCheck CheckArrangementAndOffset(AppState& state, Host& host);
  SetupCheck CheckRanges(AppState& state, Host& host);
  UserLtpTexts UserTexts() const;
  void Store(AppState& state);

  int16_t mode_;
  SetupLabels labels_;
  std::array<std::string, kSetupFieldCount> texts_{};
  std::array<bool, kSetupFieldCount> checked_{};
  std::vector<std::string> categories_;
  std::vector<int16_t> categoryRows_;
  std::vector<std::string> arrangements_;
  int category_ = 0;
  int arrangement_ = -1;
};

// The caption of the processing frame before the first file.
inline constexpr const char* kProcessingCaption = "Processing...";

// Calculate's last step, after CheckAndStore passed: shows the processing
// frame with the bar at 0, lets window events run, runs `table` (TableLocal or
// TablePath) and hides the frame. Returns what the table returned.
template <typename Table>
auto RunSpacingTable(AppState& state, Host& host, Table&& table) {
  host.ProgressBegin(kProcessingCaption);
  host.ProgressValue(0);
  host.DoEvents();
  auto result = std::forward<Table>(table)(state, host);
  host.ProgressEnd();
  return result;
}

// The arrangement as the set-up stores and reports print it: "Single Side",
// "Staggered", "Opposite" (0, 1, 2); "" for any other.
std::string ArrangementText(int arrangement);

// The set-up record of a mode (record 2 local roads, 3 pathways): 16 fields.
int SetupRecordNumber(int16_t calcMode);
std::string SetupRecordText(int16_t calcMode, const DesignSetup& setup, const LuminaireData& luminaire);
// Loads the set-up fields of a record text into `setup`.
void LoadSetupRecord(int16_t calcMode, const std::string& text, DesignSetup& setup);

// The set-up a mode's table last calculated or took from a design job.
std::optional<TableSetup>& KeptTableSetup(AppState& state, int16_t calcMode);

// The offset as reports print it: "1/4 Road Reserve", "1/2 Road Reserve", or
// the metres followed by " m" ("2 m", "-3 m").
std::string OffsetReportText(float offset);

}  // namespace wayglow
