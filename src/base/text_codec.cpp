/*
 * Converts between UTF-8 and Windows-1252, and counts and slices UTF-8 text by code point.
 * NextCodePoint is the shared decoder: Utf8ToCp1252 uses the code points it returns, while
 * CharCount and CharMid only use it to step forward. Cp1252ToUtf8 goes the other way through
 * AppendUtf8. Bytes other than 0x80..0x9F stand for the code point of the same value, so only that
 * range needs kHighTable.
 */
#include "base/text_codec.h"

#include <array>

namespace wayglow {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point's range picks one to four bytes: U+00E9 is below 0x800, so it becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one code point at `i` and advances it; a malformed sequence yields
// U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length. A stray continuation byte, or a byte 0xF8 or
  // above, gets 0 and is treated as malformed.
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Only one byte is skipped, so the byte that broke the sequence is decoded again as a possible
    // new start.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return cp;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Both encodings share the same values below 0x80 and from 0xA0 to 0xFF. U+FFFD from malformed
    // input falls outside both ranges and is not in the table, so it becomes "?".
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = '?';
    for (size_t k = 0; k < kHighTable.size(); ++k) {
      if (kHighTable[k] != 0 && kHighTable[k] == cp) {
        // Table position k stands for byte 0x80+k.
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      const char32_t cp = kHighTable[b - 0x80];
      AppendUtf8(out, cp == 0 ? char32_t{0xFFFD} : cp);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

size_t CharCount(std::string_view utf8) {
  size_t n = 0;
  // Each malformed byte counts as one character, because NextCodePoint advances past it alone.
  for (size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
  return n;
}

std::string CharMid(std::string_view utf8, size_t start, size_t n) {
  size_t i = 0;
  // A start beyond the end leaves `from` at the end and gives "". The default n of npos takes the
  // rest of the text.
  for (size_t k = 0; k < start && i < utf8.size(); ++k) NextCodePoint(utf8, i);
  const size_t from = i;
  for (size_t k = 0; k < n && i < utf8.size(); ++k) NextCodePoint(utf8, i);
  return std::string(utf8.substr(from, i - from));
}

std::string CharLeft(std::string_view utf8, size_t n) { return CharMid(utf8, 0, n); }

}  // namespace wayglow
