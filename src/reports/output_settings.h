#pragma once
// Printing settings: left margin, printer font and size.
#include <cstdint>
#include <string>

namespace wayglow {

struct OutputSettings {
  int16_t Margin = 0;  // character columns, 0..30
  std::string FontName = "Courier New";
  int16_t FontSize = 10;  // points, 8..72
  int16_t FontBold = 0;   // always 0
};

// The settings of the output settings file laid over the defaults. Each line
// is a key, "=" and a value; the key is told by its first six characters in
// any letter case (MARGIN, FONTNA, FONTSI, FONTBO), other lines are ignored.
// Values are taken without range checks; a missing or unreadable file gives
// the defaults.
OutputSettings ReadOutputSettings(const std::string& path);

// Writes the file anew with exactly the four lines "Margin=", "FontName=",
// "FontSize=" and "FontBold=0"; false when it cannot be written.
bool WriteOutputSettings(const std::string& path, const OutputSettings& settings);

}  // namespace wayglow
