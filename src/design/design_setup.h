#pragma once
// The calculation set-up of a spacing table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wayglow {

inline constexpr float kOffsetQuarterReserve = -900.0f;  // offset code: W / 4
inline constexpr float kOffsetHalfReserve = -500.0f;     // offset code: W / 2

struct DesignSetup {
  int16_t CategoryIndex = 4;  // row of the category table (P4)
  int16_t Arrangement = 0;    // 0 single sided, 1 staggered, 2 opposite
  std::string ArrangementText;
  float Offset = kOffsetQuarterReserve;
  std::string OffsetText;
  float HeightFrom = 6.5f, HeightTo = 7.5f, HeightStep = 1.0f;
  float WidthFrom = 8.0f, WidthTo = 28.0f, WidthStep = 2.0f;
  bool UserLtpsOn = false;
  std::string ListLtps;            // "Y" or ""
  std::string ShowGridValues;      // "Y" or ""
  std::string IgnoreAdjacentSpan;  // "Y" or "" (pathways)
};

// User-defined light technical parameters.
struct UserLtps {
  float Eav = 0, Eph = 0, Up = 0, Epv = 0;
};

// A design the designer chose to build: one mounting height, width and the
// spacing between luminaires (metres), checked at that spacing.
inline constexpr float kMinChosenSpacing = 1.0f, kMaxChosenSpacing = 300.0f;  // the table's search range
inline constexpr size_t kMaxChosenDesigns = 50;  // per table
struct ChosenDesign {
  float Height = 0, Width = 0, Spacing = 0;
  bool operator==(const ChosenDesign&) const = default;
};

// The set-up of one spacing table as a design job keeps it: the form's fields,
// with the user LTPs when they replace the category's criteria, and the
// designs chosen from the table.
struct TableSetup {
  DesignSetup Setup;
  std::optional<UserLtps> UserLtpValues;
  std::vector<ChosenDesign> Designs;
};

}  // namespace wayglow
