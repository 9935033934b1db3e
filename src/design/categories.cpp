/*
 * Answers questions about the lighting categories from kCategoryTable, addressed by 1-based index,
 * with out-of-range indexes falling back to a placeholder row. The answers cover which rows each
 * calculation mode offers, flux de-rating by light source, the criteria in force, and the notices
 * shown through a Host. User-entered LTPs are checked field by field, converted from text, and
 * read from and written to a small text file whose layout the reader accepts back.
 */
#include "design/categories.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "base/file_util.h"
#include "base/host.h"
#include "base/text_util.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"

namespace wayglow {

namespace {
// An out-of-range index reads this row, so Category never indexes outside the table.
constexpr int kPlaceholderRow = 9;

bool Offered(const CategoryRow& row, int16_t calcMode) {
  // Any mode other than pathways is treated as local roads.
  return calcMode == kCalcModePathways ? row.ForPathways : row.ForLocalRoads;
}
}  // namespace

const CategoryRow& Category(int categoryIndex) {
  // For example, 0 or kCategoryCount + 1 both read the placeholder row.
  if (categoryIndex < 1 || categoryIndex > kCategoryCount) categoryIndex = kPlaceholderRow;
  return kCategoryTable[static_cast<size_t>(categoryIndex - 1)];
}

std::vector<int16_t> CategoryRowsOffered(int16_t calcMode) {
  std::vector<int16_t> rows;
  for (int i = 1; i <= kCategoryCount; ++i) {
    if (Offered(Category(i), calcMode)) rows.push_back(static_cast<int16_t>(i));
  }
  return rows;
}

// The names follow the order of CategoryRowsOffered, so names[i] belongs to rows[i].
std::vector<std::string> CategoryNames(int16_t calcMode) {
  std::vector<std::string> names;
  for (const int16_t row : CategoryRowsOffered(calcMode)) names.emplace_back(Category(row).Name);
  return names;
}

int CategoryListPosition(int16_t calcMode, int categoryIndex) {
  const std::vector<int16_t> rows = CategoryRowsOffered(calcMode);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == categoryIndex) return static_cast<int>(i);
  }
  // 0 is returned both for the first offered row and for a row not offered, so callers cannot tell
  // these apart.
  return 0;
}

// The match is exact and case-sensitive, and the first match wins. 0 means not found, because
// indexes start at 1.
int16_t FindCategory(std::string_view name) {
  for (int i = 1; i <= kCategoryCount; ++i) {
    if (Category(i).Name == name) return static_cast<int16_t>(i);
  }
  return 0;
}

float FluxDeratingFactor(int categoryIndex, int16_t lightSource) {
  if (!Category(categoryIndex).DeRateFlux) return 1.0f;
  if (lightSource == kHPS) return 0.75f;
  if (lightSource == kLPS) return 0.50f;
  return 1.0f;
}

bool ReducedNzLtps(int categoryIndex) {
  const std::string_view name = Category(categoryIndex).Name;
  return name == "P3R" || name == "P4R" || name == "P3(NZ)";
}

std::string FluxDeratingNotice(int categoryIndex, int16_t lightSource) {
  const float factor = FluxDeratingFactor(categoryIndex, lightSource);
  // A factor other than 1 implies HPS or LPS, so the source text below can only be one of those
  // two.
  if (factor == 1.0f) return "";
  const std::string source = lightSource == kHPS ? "HPS" : "LPS";
  const std::string text = lightSource == kHPS ? "0.75" : "0.50";
  return "[ " + source + " light source in use - Initial Lamp Flux will be de-rated by a factor of " + text +
         " and then other Maintenance factors applied. ]";
}

std::string EpvSwitchFor(int categoryIndex) { return Category(categoryIndex).AssessEpv ? "Y" : "N"; }

Criteria EffectiveCriteria(int categoryIndex, bool userLtpsOn, const UserLtps& user) {
  // User values replace all four criteria, including Epv, whatever the category's row says.
  if (userLtpsOn) return {user.Eav, user.Eph, user.Up, user.Epv};
  const CategoryRow& row = Category(categoryIndex);
  return {row.Eav, row.Eph, row.Up, row.Epv};
}

std::optional<std::string> CategoryNoticeText(int16_t calcMode, int categoryIndex) {
  // P1 and P2 are recognised by index, while the pathway case below is recognised by name. How
  // each "\r" shows is up to the host; ConsoleHost turns each into an indented new line.
  if (calcMode == kCalcModeLocalRoads && (categoryIndex == 1 || categoryIndex == 2)) {
    return "Category P1 or P2 has been selected for a Local Road calculation.  This is nominally not allowed "
           "for in the Code across the full road width (see third footnote on Table 2.1).\r\r"
           "Nevertheless, it is provided in this software but the VERTICAL ILLUMINANCE (Epv) light technical "
           "parameter is NOT assessed.";
  }
  if (calcMode == kCalcModePathways) {
    const std::string_view name = Category(categoryIndex).Name;
    if (name == "P5" || name == "P6" || name == "P7" || name == "P8") {
      return "Category P5, P6, P7 or P8 has been selected for a Pathway/Cycleway calculation.\r\r"
             "This is normally not allowed for in the Code, see Table 2.2, but is provided here as some Local "
             "Authorities have requested their use.  Care should be taken when applying either of these "
             "Categories.";
    }
  }
  return std::nullopt;
}

void ShowCategoryNotice(std::string_view productTitle, Host& host, int16_t calcMode, int categoryIndex) {
  if (const auto text = CategoryNoticeText(calcMode, categoryIndex)) {
    host.ShowMessage(MsgIcon::Information, ValidationTitle(productTitle), *text);
  }
}

// ------------------------------------------------------------ user LTPs

namespace {

// One field's check: empty gives 6 (unless empty counts as 0), outside
// [low, high] gives 30, a fraction (when whole numbers are wanted) gives 31.
ValidationCode CheckLtpField(const std::string& text, double low, double high, bool emptyIsZero,
                             bool wholeNumber) {
  // For example, Up "" gives 6, "4" gives 30, "12.5" gives 31 and "10" gives 0.
  const std::string trimmed = Trim(text);
  if (trimmed.empty() && !emptyIsZero) return 6;
  const double value = LeadingNumber(trimmed);
  if (value < low || value > high) return 30;
  if (wholeNumber && value != std::floor(value)) return 31;
  return 0;
}

}  // namespace

UserLtpCheck CheckUserLtps(const UserLtpTexts& texts, int16_t calcMode) {
  // Fields are checked in order and the first failure is returned. Epv is checked only for
  // pathways, and a default result means that every field passed.
  if (ValidationCode c = CheckLtpField(texts.Eav, 0.1, 50, false, false)) return {UserLtpField::Eav, c};
  if (ValidationCode c = CheckLtpField(texts.Eph, 0.01, 20, false, false)) return {UserLtpField::Eph, c};
  if (ValidationCode c = CheckLtpField(texts.Up, 5, 20, false, true)) return {UserLtpField::Up, c};
  if (calcMode == kCalcModePathways) {
    if (ValidationCode c = CheckLtpField(texts.Epv, 0, 20, true, false)) return {UserLtpField::Epv, c};
  }
  return {};
}

UserLtps UserLtpsFromTexts(const UserLtpTexts& texts) {
  // Nothing is checked here, so CheckUserLtps should pass the texts first.
  return {static_cast<float>(LeadingNumber(texts.Eav)), static_cast<float>(LeadingNumber(texts.Eph)),
          static_cast<float>(LeadingNumber(texts.Up)), static_cast<float>(LeadingNumber(texts.Epv))};
}

std::optional<UserLtps> ReadUserLtps(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The numbers are separated by blanks, commas or line ends.
  std::vector<std::string> items;
  std::string current;
  for (const char ch : data) {
    if (ch == ' ' || ch == ',' || ch == '\r' || ch == '\n' || ch == '\t') {
      // Runs of separators produce no empty items, because an empty current item is never pushed.
      if (!current.empty()) items.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) items.push_back(current);
  auto item = [&](size_t i) { return i < items.size() ? static_cast<float>(LeadingNumber(items[i])) : 0.0f; };
  // Missing items read as 0 and extra items are ignored: "10, 2\n5" gives Eav 10, Eph 2, Up 5, Epv
  // 0.
  return UserLtps{item(0), item(1), item(2), item(3)};
}

bool WriteUserLtps(const std::string& path, const UserLtps& values) {
  // Two lines in print zones of 14 columns, as numbers are printed.
  ReportFile file(path);
  if (!file.ok()) return false;
  // Eav, Eph and Up go on the first line and Epv on the second. Blanks and line ends both separate
  // items, so ReadUserLtps reads this layout back.
  file.Number(values.Eav).Zone().Number(values.Eph).Zone().Number(values.Up).EndLine();
  file.Number(values.Epv).EndLine();
  // Success depends on Close as well, not only on opening the file.
  return file.Close();
}

void DeleteUserLtps(const std::string& path) { DeleteFiles(path); }

}  // namespace wayglow
