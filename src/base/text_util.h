#pragma once
// Small text helpers every part of the program uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wayglow {

// Qt's application object hands the C library the user's locale, and under
// one that writes a decimal comma printf and strtod would print and read
// every figure of the reports and every typed value wrongly. Called right
// after the application object is made: numbers keep the C locale's point;
// everything else (text encoding, collation) stays the user's.
void KeepNumbersInTheCLocale();

// Trims blanks (spaces only) at both ends / the left / the right.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);  // ASCII letters only

// The fields of a comma-separated settings text: the text is trimmed, then cut
// at every comma; fields keep their inner blanks. "" gives one empty field.
std::vector<std::string> SplitFields(std::string_view text);

// The general number text: a blank before a value that is not negative, "-"
// before a negative one, at most 7 significant digits (15 for double), no
// trailing zeros, no decimal point for whole values, no zero before the
// decimal point of a value below 1. Values whose decimal exponent lies outside
// -5 < e < 7 (15 for double) are written in exponent form, " 1E-05",
// " 1.234568E+07".
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(int value);

// The leading number of a text, as typed values are read: leading blanks (and
// tabs, line ends) are skipped, then an optional sign, digits, a decimal point
// and digits, and an optional exponent ("E" or "D", optional sign, digits);
// whatever follows is ignored ("12.5m" gives 12.5, "1,5" gives 1). A text that
// does not start with a number gives 0. A number too large for a double gives
// the largest double of its sign, so range checks still refuse it.
double LeadingNumber(std::string_view text);

// The leading number as a single-precision value: as LeadingNumber, with a
// value beyond the single range held at the largest single of its sign.
float LeadingSingle(std::string_view text);

// Rounds to the nearest whole number, ties to even, as 16-bit codes are read;
// out-of-range values are clamped to the 16-bit range.
int16_t RoundToInt16(double value);

// A text as every report, table, PDF and job prints it: each control
// character (below U+0020, DEL, U+0080 to U+009F; a form feed, a tab and a
// line break among them) becomes a blank, so no typed or file-borne text can
// end a line or a page early. `keepLineBreaks` keeps "\n" (a job's note).
std::string PrintableText(std::string_view utf8, bool keepLineBreaks = false);

// Blank padding / cutting to exactly `width` characters.
std::string PadRight(std::string_view s, size_t width);

}  // namespace wayglow
