#include "base/text_codec.h"

#include <gtest/gtest.h>

namespace wayglow {
namespace {

TEST(TextCodec, Windows1252RoundTrip) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE2\x82\xAC", "\x80"},          // euro sign
      {"caf\xC3\xA9", "caf\xE9"},        // e acute
      {"\xC2\xB0", "\xB0"},              // degree sign
      {"\xE2\x80\x93", "\x96"},          // en dash
      {"\xC5\xB8", "\x9F"},              // Y diaeresis
      {"\xC5\xBD", "\x8E"},              // Z caron
      {"\xE2\x80\x98", "\x91"},          // left single quote
      {"\xE2\x80\x99", "\x92"},          // right single quote
      {"\xC3\xBF", "\xFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
  }
}

TEST(TextCodec, CharactersWithoutAWindows1252FormAndBadBytes) {
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");      // a CJK character
  EXPECT_EQ(Utf8ToCp1252("a\xF0\x9F\x98\x80" "b"), "a?b");  // outside the basic plane
  EXPECT_EQ(Utf8ToCp1252("\xC2\x81"), "?");          // a control code the code page leaves unassigned
  EXPECT_EQ(Utf8ToCp1252("x\xFFy"), "x?y");          // malformed UTF-8
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");              // cut short
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");   // unassigned byte
  EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TextCodec, CountsAndCutsInCharacters) {
  const std::string text = "\xC3\xA9t\xE2\x82\xAC" "e";  // 4 characters, 7 bytes
  EXPECT_EQ(CharCount(text), 4u);
  EXPECT_EQ(CharLeft(text, 2), "\xC3\xA9t");
  EXPECT_EQ(CharLeft(text, 10), text);
  EXPECT_EQ(CharMid(text, 2), "\xE2\x82\xAC" "e");
  EXPECT_EQ(CharMid(text, 1, 2), "t\xE2\x82\xAC");
  EXPECT_EQ(CharMid(text, 9), "");
  EXPECT_EQ(CharCount(""), 0u);
}

}  // namespace
}  // namespace wayglow
