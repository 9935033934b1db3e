#pragma once
// The results of a multi file batch as a table a spreadsheet opens: one row
// per file, mounting height and width. Fields as RFC 4180 quotes them, a '.'
// decimal point, Windows-1252 text and CR LF line ends like every other file
// of the program.
#include <string>
#include <string_view>
#include <vector>

#include "app/multi_file_mode.h"

namespace wayglow {

// The header row's column names, in order.
inline constexpr const char* kMultiResultsColumns[] = {
    "File",     "Format",           "Street side (file azimuth)", "Luminaire description", "Initial lamp flux (lm)",
    "Category", "Mounting height (m)", "Width (m)",              "Maximum spacing (m)",   "UWLR (%)",
    "Problem"};

// One field: quoted when it holds a comma, a quote or a line break (a quote
// inside doubled).
std::string CsvField(std::string_view text);

// The whole table: the header row, then for each file a row per height and
// width of its table (the spacing empty where none complies), or one row with
// its problem.
std::string MultiResultsCsv(const std::vector<BatchFileResult>& files, const std::string& category);

}  // namespace wayglow
