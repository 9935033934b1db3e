#pragma once
// The results of a multi file batch as a table a spreadsheet opens: one row
// per file, mounting height and width. Fields as RFC 4180 quotes them, a '.'
// decimal point, CR LF line ends, and UTF-8 text after a byte-order mark (which
// spreadsheets take as the sign of UTF-8), so every name keeps its letters.
#include <string>
#include <string_view>
#include <vector>

#include "app/multi_file_mode.h"
#include "design/energy.h"

namespace wayglow {

// The header row's column names, in order. A row stands alone: the
// luminaire and set-up it was calculated with are in it.
inline constexpr const char* kMultiResultsColumns[] = {
    "File",           "Format",              "Street side (file azimuth)", "Luminaire description",
    "Initial lamp flux (lm)", "Light source", "Light source from",     "De-rating",
    "Maintenance factor", "Upcast (degrees)", "Category",              "Arrangement",
    "Offset (m)",     "Mounting height (m)", "Width (m)",              "Maximum spacing (m)",
    "UWLR (%)",       "Problem",             "Warning",                "Eav at maximum spacing (lx)",
    "System power (W)", "Luminaires/km",     "D_P (W/(lx·m²))",        "D_E (Wh/m² a year)",
    "kWh/km a year",  "Energy note"};

// What every row of a batch shares: the category as the table names it, the
// arrangement's text and the offset of the set-up (a code for a quarter or
// half of the reserve, resolved per width).
struct BatchSetupText {
  std::string Category, Arrangement;
  float Offset = 0;
};

// What the energy columns of every row rest on: the luminaires per span of
// the run's arrangement and its operating profile.
struct BatchEnergyBasis {
  float LuminairesPerSpan = 1.0f;
  OperatingProfile Profile;
};

// One field. Control characters become blanks (as in the reports). A text that
// a spreadsheet would take for a formula (its first character "=", "+", "-",
// "@", a tab or a carriage return) gets a leading apostrophe, which spreadsheets
// show as text; a plain decimal number ("-2.5") stays a number. Then quoted
// when it holds a comma or a quote (a quote inside doubled).
std::string CsvField(std::string_view text);

// The whole table: the header row, then for each file a row per height and
// width of its table (the spacing empty where none complies), or one row with
// its problem. The energy columns of a row with a compliant spacing hold its
// figures; the power figures are empty where the file's power is unknown, and
// the energy note says so.
// The fields of a file's row at one height and width of its table, as the
// table writes them (in the order of kMultiResultsColumns); for a file that
// gave no table, or whose table has not that height and width, the row of its
// luminaire, problem and warning.
std::vector<std::string> MultiResultsFieldsAt(const BatchFileResult& file, float height, float width,
                                              const BatchSetupText& setup, const BatchEnergyBasis& energy);

std::string MultiResultsCsv(const std::vector<BatchFileResult>& files, const BatchSetupText& setup,
                            const BatchEnergyBasis& energy = {});

}  // namespace wayglow
