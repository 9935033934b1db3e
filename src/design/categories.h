#pragma once
// The P lighting categories with their light technical parameters (LTPs), the
// categories each calculation mode offers, the lamp flux de-rating, the user's
// own LTPs and the criteria a spacing table tests.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/validation.h"
#include "design/design_setup.h"

namespace wayglow {

class Host;

// Calculation modes, as held in AppState::CalcMode.
inline constexpr int16_t kCalcModeLocalRoads = 2;
inline constexpr int16_t kCalcModePathways = 3;

// One category. Every LTP is a maintained value: Eav and Eph (lux) and Epv
// (lux, 0 = no vertical illuminance value) are lower limits, Up an upper limit.
struct CategoryRow {
  std::string_view Name;
  float Eav, Eph, Up, Epv;
  bool DeRateFlux;     // HPS/LPS lamp flux de-rating applies (and its report notes)
  bool ForLocalRoads;  // offered in the local road set-up
  bool ForPathways;    // offered in the pathway set-up
  bool AssessEpv;      // a pathway calculation also tests Epv
};

inline constexpr int kCategoryCount = 17;

// The 17 rows, addressed by CategoryIndex 1..17 (see Category()). The row number
// is the category's identity in the set-up records: row 4 is P4, row 5 P5.
// Row 9 only keeps P10 onward on their own numbers; rows 10 to 14 are listed by
// no mode.
// clang-format off
inline constexpr std::array<CategoryRow, kCategoryCount> kCategoryTable{{
    //  Name      Eav    Eph    Up   Epv    DeRate Local  Path   AssessEpv
    {"P1",      7.0f,  2.0f,  10, 2.0f,   false, true,  true,  true},
    {"P2",      3.5f,  0.7f,  10, 0.7f,   false, true,  true,  true},
    {"P3",      1.75f, 0.3f,  10, 0.3f,   false, true,  true,  true},
    {"P4",      0.85f, 0.14f, 10, 0.0f,   true,  true,  true,  false},
    {"P5",      0.5f,  0.07f, 10, 0.0f,   true,  true,  false, false},
    {"P6",      21.0f, 7.0f,  10, 7.0f,   false, false, true,  true},
    {"P7",      14.0f, 4.0f,  10, 4.0f,   false, false, true,  true},
    {"P8",      7.0f,  2.0f,  10, 2.0f,   false, false, true,  true},
    {"P?",      0.0f,  0.0f,  0,  0.0f,   false, false, false, false},
    {"P10",     35.0f, 17.5f, 10, 17.5f,  false, false, false, false},
    {"P11a",    14.0f, 3.0f,  10, 3.0f,   false, false, false, false},
    {"P11b",    7.0f,  1.5f,  10, 1.5f,   false, false, false, false},
    {"P11c",    3.5f,  0.7f,  10, 99.0f,  false, false, false, false},
    {"P12",     35.0f, 7.0f,  10, 7.0f,   false, false, false, false},
    {"P3R",     0.9f,  0.11f, 10, 0.0f,   true,  true,  false, false},
    {"P4R",     0.7f,  0.07f, 10, 0.0f,   true,  true,  false, false},
    {"P3(NZ)",  1.3f,  0.22f, 10, 0.22f,  true,  true,  false, false},
}};
// clang-format on

// The row of a CategoryIndex (1..17). An index outside 1..17 gives row 9 ("P?",
// all zero), so a damaged set-up record cannot read past the table.
const CategoryRow& Category(int categoryIndex);

// The category names a mode offers, in row order: local roads P1, P2, P3, P4,
// P5, P3R, P4R, P3(NZ); pathways P1, P2, P3, P4, P6, P7, P8.
std::vector<std::string> CategoryNames(int16_t calcMode);
// The row numbers of CategoryNames, in the same order.
std::vector<int16_t> CategoryRowsOffered(int16_t calcMode);
// The 0-based list position of a row in the mode's list; 0 (the first entry)
// when the row is not offered.
int CategoryListPosition(int16_t calcMode, int categoryIndex);

// The first row whose name equals `name` exactly; 0 when there is none.
int16_t FindCategory(std::string_view name);

// 0.75 for HPS and 0.50 for LPS when the row de-rates the flux, else 1.0.
float FluxDeratingFactor(int categoryIndex, int16_t lightSource);
// True for the categories whose LTPs are the reduced ones of New Zealand
// reticulation pole installations (P3R, P4R, P3(NZ)); P4 and P5 de-rate the
// flux as they do but keep their own LTPs.
bool ReducedNzLtps(int categoryIndex);
// The set-up form's notice line for the same choice ("" when no de-rating).
std::string FluxDeratingNotice(int categoryIndex, int16_t lightSource);

// "Y" when a pathway calculation with this row tests Epv, else "N".
std::string EpvSwitchFor(int categoryIndex);

// The four limits a spacing table tests.
struct Criteria {
  float Eav = 0, Eph = 0, Up = 0, Epv = 0;
};
// The user's LTPs when they are switched on, else the row's.
Criteria EffectiveCriteria(int categoryIndex, bool userLtpsOn, const UserLtps& user);

// The information notice a calculation shows before its checks: P1 or P2 on a
// local road, a category named P5 to P8 on a pathway. std::nullopt otherwise.
std::optional<std::string> CategoryNoticeText(int16_t calcMode, int categoryIndex);
// Shows that notice (information icon, validation title) when there is one.
void ShowCategoryNotice(std::string_view productTitle, Host& host, int16_t calcMode, int categoryIndex);

// ------------------------------------------------------------ user LTPs

// The texts of the user LTP fields as typed (Epv is "" where it is not shown).
struct UserLtpTexts {
  std::string Eav, Eph, Up, Epv;
};
enum class UserLtpField { None, Eav, Eph, Up, Epv };
struct UserLtpCheck {
  UserLtpField Field = UserLtpField::None;  // the field to take the focus
  ValidationCode Code = 0;                  // 6, 30 or 31; 0 when all pass
  bool ok() const { return Code == 0; }
};
// Checks the fields in order Eav, Eph, Up and, for pathways only, Epv; the
// first failure is returned. Values are read by their leading number.
UserLtpCheck CheckUserLtps(const UserLtpTexts& texts, int16_t calcMode);
// The values of the fields (leading numbers, stored as singles; "" gives 0).
UserLtps UserLtpsFromTexts(const UserLtpTexts& texts);

// The user LTP file: it exists exactly when user LTPs are switched on.
// Reading gives std::nullopt when the file does not exist. Missing or
// unreadable numbers read as 0, which the set-up checks then refuse.
std::optional<UserLtps> ReadUserLtps(const std::string& path);
// Creates or replaces the file; false when it cannot be written.
bool WriteUserLtps(const std::string& path, const UserLtps& values);
void DeleteUserLtps(const std::string& path);

}  // namespace wayglow
