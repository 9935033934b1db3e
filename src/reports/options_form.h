#pragma once
// The output options dialog (FrmOptions) as a form model: the texts of its
// four boxes, what they show when it opens, the checks of Ok in their order
// and what Ok saves.
#include <string>
#include <vector>

namespace wayglow {

struct AppState;
class Host;

inline constexpr int kCompanyBoxLength = 64;  // characters the company box takes
inline constexpr int kCompanyNameLength = 63;  // characters of it that are kept
inline constexpr int kNumberBoxLength = 6;     // margin and font size boxes
inline constexpr int kFontNameBoxLength = 64;

enum class OptionsField { None, TxtCompany, TxtLeftMargin, TxtFontName, TxtFontSize };

struct OptionsForm {
  std::string TxtCompany;
  std::string TxtLeftMargin;
  std::string TxtFontName;
  std::string TxtFontSize;
};

// The boxes as the dialog opens: each value after one leading blank.
OptionsForm OpenOptionsForm(const AppState& state);

// What a box shows when it loses the focus: one blank, then its text trimmed.
std::string LeftBoxText(const std::string& text);

// A font picked in the font dialog: its name and its size in points.
void ApplyFontChoice(OptionsForm& form, const std::string& fontName, float pointSize);

// True when `fontName` is one of the printer's fonts (both sides trimmed,
// letter case ignored).
bool IsPrinterFont(const std::vector<std::string>& printerFonts, const std::string& fontName);

// Ok: runs the checks in order; the first failure is shown and its box
// returned (the dialog stays open with the focus there). When all pass, the
// company name goes to record 1 of the settings file (the version to record
// 2), the printing settings to the output settings file, both into `state`,
// and OptionsField::None is returned.
OptionsField AcceptOptionsForm(AppState& state, Host& host, const OptionsForm& form,
                               const std::vector<std::string>& printerFonts);

// Cancel: true when the dialog may close (nothing is saved). An empty company
// box beeps, is refused with a message and keeps the dialog open.
bool CancelOptionsForm(const AppState& state, Host& host, const OptionsForm& form);

}  // namespace wayglow
