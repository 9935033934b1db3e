#pragma once
// Builders of I-table file text for the reader and listing tests.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wayglow::testing {

inline constexpr const char* kSymmetricHeader = "   1   1   0   TEST POST TOP";
inline constexpr const char* kAsymmetricHeader = "   7   0   0   TEST ASYMMETRIC";

// A value for every cell that tells its gamma row and file position apart.
inline int CellValue(int row, int position) { return row * 100 + position; }

// The 36 rows of `columns` values, row by row, in file order.
inline std::vector<std::string> TableValues(int columns,
                                            const std::function<std::string(int, int)>& value = {}) {
  std::vector<std::string> out;
  for (int row = 1; row <= 36; ++row)
    for (int position = 1; position <= columns; ++position)
      out.push_back(value ? value(row, position) : std::to_string(CellValue(row, position)));
  return out;
}

// The data lines of the fixed layout: values right-aligned in four columns, 17 to
// a line. The line with number `shortLine` (line 1 is the header) holds 16 values
// followed by `shortPad` blanks instead.
inline std::vector<std::string> DataLines(const std::vector<std::string>& values, int shortLine = 0,
                                          int shortPad = 0) {
  std::vector<std::string> lines;
  std::string line;
  int onLine = 0;
  for (const auto& v : values) {
    char field[16];
    std::snprintf(field, sizeof field, "%4s", v.c_str());
    line += field;
    const int perLine = static_cast<int>(lines.size()) + 2 == shortLine ? 16 : 17;
    if (++onLine == perLine) {
      if (perLine == 16) line += std::string(static_cast<size_t>(shortPad), ' ');
      lines.push_back(line);
      line.clear();
      onLine = 0;
    }
  }
  if (onLine > 0) lines.push_back(line);
  return lines;
}

// Lines joined with CR LF, each line ended.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// A whole I-table file: the header and the data lines.
inline std::string ItableText(const std::string& header, const std::vector<std::string>& dataLines) {
  std::vector<std::string> lines{header};
  lines.insert(lines.end(), dataLines.begin(), dataLines.end());
  return CrLf(lines);
}

inline std::string SymmetricItable() { return ItableText(kSymmetricHeader, DataLines(TableValues(27))); }
inline std::string AsymmetricItable() { return ItableText(kAsymmetricHeader, DataLines(TableValues(52))); }

}  // namespace wayglow::testing
