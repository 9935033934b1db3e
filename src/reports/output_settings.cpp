#include "reports/output_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/file_util.h"
#include "base/text_codec.h"
#include "base/text_util.h"

namespace wayglow {
namespace {

// A value read as a number and rounded to a whole number (halves to even);
// std::nullopt when it does not fit a 16-bit setting.
std::optional<int16_t> WholeValue(const std::string& value) {
  const double rounded = std::nearbyint(LeadingNumber(value));
  if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace

OutputSettings ReadOutputSettings(const std::string& path) {
  OutputSettings settings;
  const auto lines = ReadTextLines(path);
  if (!lines) return settings;
  for (const std::string& line : *lines) {
    const std::string key = UpperCase(CharLeft(line, 6));
    const size_t equals = line.find('=');
    const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
    if (key == "MARGIN") {
      if (const auto v = WholeValue(value)) settings.Margin = *v;
    } else if (key == "FONTNA") {
      settings.FontName = Trim(value);
    } else if (key == "FONTSI") {
      if (const auto v = WholeValue(value)) settings.FontSize = *v;
    } else if (key == "FONTBO") {
      settings.FontBold = 0;  // bold printing is not offered
    }
  }
  return settings;
}

bool WriteOutputSettings(const std::string& path, const OutputSettings& settings) {
  return WriteTextLines(path, {"Margin=" + std::to_string(settings.Margin), "FontName=" + settings.FontName,
                               "FontSize=" + std::to_string(settings.FontSize), "FontBold=0"});
}

}  // namespace wayglow
