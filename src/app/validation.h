#pragma once
// The numbered catalogue of validation messages and the comma check.
#include <cstdint>
#include <string>

namespace wayglow {

struct AppState;
class Host;

using ValidationCode = int16_t;

// The catalogue text of a code; `joined` is used by codes 1, 14 and 29 only.
std::string ValidationText(const AppState& state, ValidationCode code, const std::string& joined = "");

// The title of validation message boxes: the product title + " - Data Validation".
std::string ValidationTitle(const AppState& state);

// Beeps, then shows the catalogue text in an error box with an OK button.
void ShowValidationMessage(const AppState& state, Host& host, ValidationCode code,
                           const std::string& joined = "");

// True when `text` holds a comma, after showing the comma message (no beep).
bool RejectComma(const AppState& state, Host& host, const std::string& text);

}  // namespace wayglow
