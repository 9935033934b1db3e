#pragma once
// Text is UTF-8 inside the program and Windows-1252 in every file it reads or
// writes. Conversion happens at the file boundary.
#include <string>
#include <string_view>

namespace wayglow {

// UTF-8 to Windows-1252; a character with no Windows-1252 form becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned bytes map to U+FFFD.
std::string Cp1252ToUtf8(std::string_view cp1252);
// Number of characters (code points) of a UTF-8 text.
size_t CharCount(std::string_view utf8);
// The first `n` characters (code points) of a UTF-8 text.
std::string CharLeft(std::string_view utf8, size_t n);
// The characters from index `start` (0-based, code points) on.
std::string CharMid(std::string_view utf8, size_t start, size_t n = std::string::npos);

}  // namespace wayglow
