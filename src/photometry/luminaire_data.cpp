/*
 * Maps a light source code to its choice caption and report name through one table indexed by the
 * code. A code outside 0 to 7, such as -1 for none, gives "" or "Unspecified".
 */
#include "photometry/luminaire_data.h"

#include <array>

namespace wayglow {
namespace {
struct LightSourceRow {
  const char* choice;
  const char* name;
};
// Row order is code order: row 2 is HPS, matching kHPS = 2.
constexpr std::array<LightSourceRow, 8> kLightSources = {{
    {"MV", "MV - Mercury Vapour"},
    {"MH", "MH - Metal Halide"},
    {"HPS", "HPS - High Pressure Sodium"},
    {"LPS", "LPS - Low Pressure Sodium"},
    {"Other", "Other - Non specified lamp type"},
    {"T5", "T5 - T5 Fluorescent"},
    {"CFL", "CFL - Compact Fluorescent"},
    {"LED", "LED - Light Emitting Diode"},
}};
}  // namespace

std::string LightSourceChoice(int code) {
  return code >= 0 && code < 8 ? kLightSources[code].choice : "";
}

std::string LightSourceName(int code) {
  return code >= 0 && code < 8 ? kLightSources[code].name : "Unspecified";
}

}  // namespace wayglow
