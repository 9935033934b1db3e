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

}  // namespace wayglow
