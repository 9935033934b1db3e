/*
 * Text helpers: clearing control characters, trimming blanks, ASCII upper case, comma splitting,
 * number formatting and parsing, clamped rounding and padding by code point. Both NumberText forms
 * for floating point go through GeneralNumberText. LeadingNumber is the parsing side, and
 * LeadingSingle narrows its result to float. The formatting relies on "." as the C library's
 * decimal point, which KeepNumbersInTheCLocale sets for the process.
 */
#include "base/text_util.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/text_codec.h"

namespace wayglow {

void KeepNumbersInTheCLocale() { std::setlocale(LC_NUMERIC, "C"); }

std::string PrintableText(std::string_view utf8, bool keepLineBreaks) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Only the line feed is kept. A CR, like every other control byte, becomes a space.
    if (c == '\n' && keepLineBreaks) {
      out += '\n';
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      out += ' ';  // U+0080 to U+009F
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::vector<std::string> SplitFields(std::string_view text) {
  // Only the outer blanks go, so "a, b" gives "a" and " b". An empty text gives one empty field,
  // and "a,,b" gives three fields.
  const std::string t = Trim(text);
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = t.find(',', start);
    if (comma == std::string::npos) {
      fields.push_back(t.substr(start));
      return fields;
    }
    fields.push_back(t.substr(start, comma - start));
    start = comma + 1;
  }
}

namespace {

// Shared by the single and double forms: `digits` significant digits of the
// exact binary value, rounded to nearest.
std::string GeneralNumberText(double value, int digits) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0";
  char buf[64];
  // With 7 digits, 1234.5 prints as "1.234500e+03". That gives the mantissa "1234500", trimmed to
  // "12345", and the exponent 3.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
  // buf is d.ddddde[+-]xx
  std::string text(buf);
  const size_t epos = text.find('e');
  std::string mantissa = text.substr(0, epos);
  const int exponent = std::atoi(text.c_str() + epos + 1);
  mantissa.erase(1, 1);  // drop the decimal point: mantissa is now all digits
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  // Scientific form is used when the exponent is -5 or less, or at least `digits`. 0.00001 gives
  // mantissa "1" and exponent -5, hence " 1E-05".
  if (exponent <= -5 || exponent >= digits) {
    std::string out = sign + mantissa.substr(0, 1);
    if (mantissa.size() > 1) out += "." + mantissa.substr(1);
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + ebuf;
  }
  if (exponent < 0) {
    // A fraction has no leading zero: 0.0123 has mantissa "123" and exponent -2, giving " .0123".
    return sign + "." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  const size_t whole = static_cast<size_t>(exponent) + 1;
  // 1200 has mantissa "12" and whole 4, so zeros are padded to give " 1200". 1234.5 has whole 4,
  // so it gives " 1234.5".
  if (mantissa.size() <= whole) return sign + mantissa + std::string(whole - mantissa.size(), '0');
  return sign + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

}  // namespace

std::string NumberText(float value) { return GeneralNumberText(static_cast<double>(value), 7); }
std::string NumberText(double value) { return GeneralNumberText(value, 15); }
// A non-negative integer gets a leading blank where a sign would stand, like the floating forms.
std::string NumberText(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

double LeadingNumber(std::string_view text) {
  const auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  // The number is copied out digit by digit, so strtod never sees anything it
  // could read in a way of its own (hexadecimal, "inf", "nan", locale points).
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num += text[i++];
  bool any = false;
  for (; isDigit(i); ++i, any = true) num += text[i];
  if (i < text.size() && text[i] == '.') {
    num += text[i++];
    for (; isDigit(i); ++i, any = true) num += text[i];
  }
  // Text with no digit before or after the point (".", "-", "abc") reads as 0.
  if (!any) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    bool expDigits = false;
    for (; isDigit(j); ++j, expDigits = true) exp += text[j];
    // An exponent letter (E, e, D or d) counts only when digits follow it, so "1.5E" reads as 1.5.
    if (expDigits) num += exp;
  }
  const double v = std::strtod(num.c_str(), nullptr);
  // Overflow such as "1E999" is clamped to the largest finite double instead of infinity.
  if (std::isinf(v)) return v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  return v;
}

float LeadingSingle(std::string_view text) {
  const double v = LeadingNumber(text);
  constexpr double kMax = std::numeric_limits<float>::max();
  // Values beyond the float range clamp to its largest finite value rather than becoming infinite.
  if (v > kMax) return std::numeric_limits<float>::max();
  if (v < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

int16_t RoundToInt16(double value) {
  // NaN gives 0. Ties go to the even value, so 2.5 gives 2 and 3.5 gives 4. 40000 clamps to 32767.
  if (!(value == value)) return 0;
  const double r = std::nearbyint(value);  // default rounding mode: ties to even
  if (r > INT16_MAX) return INT16_MAX;
  if (r < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(r);
}

std::string PadRight(std::string_view s, size_t width) {
  const size_t n = CharCount(s);
  // Width counts code points, not bytes, so a longer text is cut after `width` characters.
  if (n >= width) return CharLeft(s, width);
  return std::string(s) + std::string(width - n, ' ');
}

}  // namespace wayglow
