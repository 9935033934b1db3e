#pragma once
// The maintenance factor dialog (FrmMaintFactor) without its window: the
// luminaire maintenance factor (LMF) looked up from the cleaning interval, the
// pollution category and the IP rating, times the lamp lumen maintenance
// factor (LLMF) typed by the user, gives the maintenance factor (MF).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wayglow {

struct AppState;
struct LuminaireData;
class Host;

// Stable identifiers of the dialog's fields, named as its controls.
enum class MfField : int16_t {
  None = 0,
  Combo1,    // cleaning interval
  Combo2,    // pollution category
  Option11,  // IP5x
  Option12,  // IP6x
  Text1,     // LLMF
  Label4,    // LMF display
  Label7,    // MF display
  Label10,   // the cleaning interval's figure
};

// The list entries, in list order; a selection is an index into them.
inline constexpr std::array<std::string_view, 5> kCleaningIntervals = {"12 months", "18 months", "24 months",
                                                                        "36 months", "48 months"};
inline constexpr std::array<std::string_view, 3> kPollutionCategories = {"High", "Medium", "Low"};

// The LMF of a rating (5 IP5x, 6 IP6x), pollution category and cleaning
// interval (list indexes); -1 when any of them is not given.
float LmfTableValue(int16_t ipRating, int pollution, int interval);

// The figure shown beside a cleaning interval: 4200 per year of interval.
int IntervalFigure(int interval);

// What the calculator was given when it found a maintenance factor.
struct MaintenanceFactorChoices {
  int CleaningInterval = -1;  // index into the cleaning intervals
  int Pollution = -1;         // index into the pollution categories
  int16_t IpRating = 0;       // 5 or 6
  std::string Llmf;           // the lamp lumen maintenance factor as typed
  float Mf = 0;               // the maintenance factor it gave
};

// The choices while they still describe the luminaire: a whole selection
// whose MF and IP rating are the luminaire's; nullptr otherwise (the MF was
// typed in afterwards, or the rating changed).
const MaintenanceFactorChoices* StandingMfChoices(const std::optional<MaintenanceFactorChoices>& choices,
                                                  const LuminaireData& luminaire);

// How the calculator found its MF: "LMF 0.86 (IP6x, Medium pollution,
// cleaned every 24 months) x LLMF 0.9"; "" for choices that are not a whole
// selection.
std::string MfCalculatorWorking(const MaintenanceFactorChoices& choices);

// Text of a value formatted with the pattern "0.##": at most two decimals,
// trailing zeros and a bare point dropped, a zero before the point. The value
// is taken at 15 significant digits and rounded half away from zero.
std::string FormatZeroPointTwo(double value);

// The MF display for the LMF and LLMF texts: L x P in "0.##" when L > 0 and
// 0 < P <= 1 (each read by its leading number), otherwise a single blank.
std::string MfDisplayText(std::string_view lmfText, std::string_view llmfText);

enum class MfFailure : int16_t {
  None = 0,
  AboveIp5xLimit,  // MF above 0.7 for an IP5x luminaire
  AboveIp6xLimit,  // MF above 0.8 otherwise
  NoValue,         // MF of 0.01 or less, or none
};

struct MfOutcome {
  MfFailure Failure = MfFailure::None;
  MfField Focus = MfField::None;
  bool Passed() const { return Failure == MfFailure::None; }
};

class MaintenanceFactorForm {
 public:
  // Opens the dialog: nothing selected, "0.0" as LMF, no MF; a luminaire
  // that already has a rating shows it, and the rating is then locked.
  MaintenanceFactorForm(AppState& state, Host& host);

  // Picking a list entry (index into the list).
  void SelectInterval(int index);
  void SelectPollution(int index);
  // Picking IP5x (5) or IP6x (6) sets the luminaire's rating at once; refused
  // (false) while the rating is locked.
  bool SelectIpRating(int16_t rating);
  // The LLMF text as the box now holds it: a text that differs from the last
  // one shows the MF anew. Losing the focus puts the text in its blank-led
  // form and leaves the MF display as it was.
  void SetLlmfText(std::string text);
  void LeaveLlmf();

  // The LMF of the current selection, or -1 when it is incomplete; shows the
  // interval's figure once an interval is chosen.
  float CalcLumMaintenance();

  // "&Accept": Passed() means the MF went into the luminaire and the dialog
  // closes; otherwise its message was shown and the focus goes to Text1.
  MfOutcome Accept();
  // "&Cancel" needs nothing: the dialog closes, the MF is unchanged.

  int IntervalIndex() const { return interval_; }   // -1 none
  int PollutionIndex() const { return pollution_; }  // -1 none
  int16_t SelectedIpRating() const { return ipRating_; }  // 0 none, 5, 6
  bool RatingLocked() const { return ratingLocked_; }
  const std::string& LlmfText() const { return llmfText_; }            // Text1
  const std::string& LmfText() const { return lmfText_; }              // Label4
  const std::string& MfText() const { return mfText_; }                // Label7
  const std::string& IntervalFigureText() const { return figureText_; }  // Label10
  static int MaxLength(MfField field) { return field == MfField::Text1 ? 6 : 0; }

 private:
  void SelectionChanged();
  void ShowMf() { mfText_ = MfDisplayText(lmfText_, llmfText_); }

  AppState& state_;
  Host& host_;
  int interval_ = -1;
  int pollution_ = -1;
  int16_t ipRating_ = 0;
  bool ratingLocked_ = false;
  std::string llmfText_;
  std::string lmfText_ = "0.0";
  std::string mfText_ = "=";
  std::string figureText_;
};

}  // namespace wayglow
