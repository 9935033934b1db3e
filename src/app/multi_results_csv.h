#pragma once
// The results of a multi file batch as a table a spreadsheet opens: one row
// per file, mounting height and width. Fields as RFC 4180 quotes them, a '.'
// decimal point, CR LF line ends, and UTF-8 text after a byte-order mark (which
// spreadsheets take as the sign of UTF-8), so every name keeps its letters.
#include <string>
#include <string_view>
#include <vector>

#include "app/multi_file_mode.h"

namespace wayglow {

// The header row's column names, in order. A row stands alone: the
// luminaire and set-up it was calculated with are in it.
inline constexpr const char* kMultiResultsColumns[] = {
    "File",           "Format",              "Street side (file azimuth)", "Luminaire description",
    "Initial lamp flux (lm)", "Light source", "Light source from",     "De-rating",
    "Maintenance factor", "Upcast (degrees)", "Category",              "Arrangement",
    "Offset (m)",     "Mounting height (m)", "Width (m)",              "Maximum spacing (m)",
    "UWLR (%)",       "Problem",             "Warning"};

// What every row of a batch shares: the category as the table names it, the
// arrangement's text and the offset of the set-up (a code for a quarter or
// half of the reserve, resolved per width).
struct BatchSetupText {
  std::string Category, Arrangement;
  float Offset = 0;
};

// One field. Control characters become blanks (as in the reports). A text that
// a spreadsheet would take for a formula (its first character "=", "+", "-",
// "@", a tab or a carriage return) gets a leading apostrophe, which spreadsheets
// show as text; a plain decimal number ("-2.5") stays a number. Then quoted
// when it holds a comma or a quote (a quote inside doubled).
std::string CsvField(std::string_view text);

// The whole table: the header row, then for each file a row per height and
// width of its table (the spacing empty where none complies), or one row with
// its problem.
std::string MultiResultsCsv(const std::vector<BatchFileResult>& files, const BatchSetupText& setup);

}  // namespace wayglow
