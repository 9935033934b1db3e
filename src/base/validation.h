#pragma once
// The numbered catalogue of validation messages and the comma check.
#include <cstdint>
#include <string>
#include <string_view>

namespace wayglow {

class Host;

using ValidationCode = int16_t;

// What the catalogue's texts take from the running program.
struct ValidationContext {
  std::string_view ProductTitle;  // the title of its message boxes
  float MinMountingHeight = 0.5f;  // metres, named by code 5
};

// The catalogue text of a code; `joined` is used by codes 1, 14 and 29 only.
std::string ValidationText(const ValidationContext& context, ValidationCode code, const std::string& joined = "");

// The title of validation message boxes: the product title + " - Data Validation".
std::string ValidationTitle(std::string_view productTitle);

// Beeps, then shows the catalogue text in an error box with an OK button.
void ShowValidationMessage(const ValidationContext& context, Host& host, ValidationCode code,
                           const std::string& joined = "");

// True when `text` holds a comma, after showing the comma message (no beep).
bool RejectComma(std::string_view productTitle, Host& host, const std::string& text);

}  // namespace wayglow
