/*
 * Checks the text helpers: how numbers print and are read back, how a line splits into
 * comma-separated fields, rounding to 16 bits, trimming and padding, and the blanking of control
 * characters. Each test keeps its inputs and expected texts in a local table of cases and loops
 * over it, streaming the input into the failure message so that a failing row names itself.
 */
#include "base/text_util.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace wayglow {
namespace {

TEST(NumberText, SingleAndDoubleForms) {
  struct Case {
    float value;
    const char* text;
  };
  // A value that is not negative starts with a blank where a minus would stand, and a fraction has
  // no zero before its point: 0.7f gives ' .7', -0.25f gives '-.25'. 12345678.0f reaches 1E+07, so
  // it turns to exponent form rounded to seven significant digits, 1.234568E+07.
  const Case cases[] = {
      {0.7f, " .7"},         {3800.0f, " 3800"},     {-1.0f, "-1"},          {0.0f, " 0"},
      {0.5f, " .5"},         {-0.25f, "-.25"},       {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
      {0.0001f, " .0001"},   {0.00001f, " 1E-05"},   {2.675f, " 2.675"},     {100000.0f, " 100000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  EXPECT_EQ(NumberText(0.1), " .1");
  EXPECT_EQ(NumberText(1.0 / 3.0), " .333333333333333");
  EXPECT_EQ(NumberText(1e15), " 1E+15");
  EXPECT_EQ(NumberText(-7), "-7");
}

// Seven significant digits of the single's binary value, and where the text
// turns to exponent form: below 1E-04 and from 1E+07 on (1E+15 for doubles).
TEST(NumberText, SignificantDigitsAndExponentForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1.0f / 3.0f, " .3333333"},   {123456.7f, " 123456.7"},     {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},      {-12345678.0f, "-1.234568E+07"}, {0.00015f, " .00015"},
      {0.000015f, " 1.5E-05"},      {-0.00001f, "-1E-05"},         {0.1f, " .1"},
      {-0.0f, " 0"},                {57.29578f, " 57.29578"},      {1e-30f, " 1E-30"},
      {3.4e38f, " 3.4E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;

  struct DoubleCase {
    double value;
    const char* text;
  };
  // 0.1 + 0.2 is not exactly .3 in binary, yet it rounds to ' .3' at fifteen significant digits.
  // 1234567890123456.0 has sixteen digits and so goes to exponent form as 1.23456789012346E+15.
  const DoubleCase doubles[] = {
      {0.1 + 0.2, " .3"},
      {123456789012345.0, " 123456789012345"},
      {1234567890123456.0, " 1.23456789012346E+15"},
      {0.8009999999999999, " .801"},
      {1e-5, " 1E-05"},
      {1e100, " 1E+100"},
      {-2.5, "-2.5"},
  };
  for (const auto& c : doubles) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(SplitFields, CommasBlanksAndEmptyFields) {
  using Fields = std::vector<std::string>;
  struct Case {
    const char* text;
    Fields fields;
  };
  // Every comma splits, so n commas give n + 1 fields, empty ones kept (',' gives two). Blanks are
  // trimmed only from the two ends of the whole text, not around a comma: ' 1234, 567 ' gives
  // '1234' and ' 567'. An empty or blank text is one empty field.
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"", {""}},
      {"   ", {""}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {"  one field  ", {"one field"}},
      {" 1234, 567 ", {"1234", " 567"}},
      {"x , y", {"x ", " y"}},
      {",", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFields(c.text), c.fields) << '"' << c.text << '"';
}

TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading blanks and tabs are skipped. Then a sign, digits, a point and an exponent marked E, e
  // or D are read up to the first character that does not fit, and a text with no digit there
  // gives 0. A dangling exponent such as '1e+' leaves the mantissa, and '0x1A' reads only its 0.
  const Case cases[] = {
      {" 3800", 3800},      {".7", 0.7},          {" -12.5m", -12.5},   {"+4", 4},
      {"1,5", 1},           {"12abc", 12},        {"abc", 0},           {"", 0},
      {"   ", 0},           {"-", 0},             {".", 0},             {"-.5", -0.5},
      {"5.", 5},            {"1E3", 1000},        {"2.5e-1", 0.25},     {"1D2", 100},
      {"1e", 1},            {"1e+", 1},           {"3E+x", 3},          {"\t 7", 7},
      {"0x1A", 0},          {"inf", 0},           {"nan", 0},           {"1 000", 1},
      {"- 5", 0},           {"00012", 12},        {"6.5.4", 6.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// A value too large clamps to the largest finite value with its sign, and one too small gives 0,
// for doubles and for LeadingSingle's floats alike.
TEST(LeadingNumber, HugeNumbersStayFiniteAndKeepTheirSign) {
  EXPECT_EQ(LeadingNumber("1e400"), std::numeric_limits<double>::max());
  EXPECT_EQ(LeadingNumber("-1e400"), -std::numeric_limits<double>::max());
  EXPECT_EQ(LeadingNumber("1e-400"), 0.0);
  EXPECT_EQ(LeadingNumber(std::string(500, '9')), std::numeric_limits<double>::max());

  EXPECT_EQ(LeadingSingle("1e39"), FLT_MAX);
  EXPECT_EQ(LeadingSingle("-1e39"), -FLT_MAX);
  EXPECT_EQ(LeadingSingle("0.7"), 0.7f);
  EXPECT_EQ(LeadingSingle("x"), 0.0f);
}

TEST(RoundToInt16, TiesToEvenAndClampsToSixteenBits) {
  struct Case {
    double value;
    int16_t rounded;
  };
  // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2). Values beyond the int16_t
  // range clamp to 32767 or -32768, and NaN gives 0.
  const Case cases[] = {
      {2.5, 2},         {3.5, 4},        {-2.5, -2},     {2.4999, 2},  {0.5, 0},   {1.5, 2},
      {-0.6, -1},       {32767.4, 32767}, {40000, 32767}, {-1e9, -32768}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
}

// PadRight counts characters, so a two-byte letter is one, and it cuts a longer text to the width.
TEST(TextHelpers, TrimUpperCaseAndPadRight) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\tx\t"), "\tx\t");  // blanks only
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(UpperCase("FontName=x1"), "FONTNAME=X1");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(PadRight("caf\xC3\xA9", 5), "caf\xC3\xA9 ");  // counted in characters, not bytes
}

// Every control character a text may bring (typed, or from a file) is a blank
// wherever it is printed; a note may keep its line breaks.
TEST(PrintableText, ControlCharactersBecomeBlanks) {
  EXPECT_EQ(PrintableText("150W\fHPS"), "150W HPS");
  EXPECT_EQ(PrintableText(std::string("a\0b\tc\rd\ne\x7F" "f", 11)), "a b c d e f");
  EXPECT_EQ(PrintableText("x\xC2\x85y\xC2\xA0z"), "x y\xC2\xA0z");  // NEL is a control, NBSP is not
  EXPECT_EQ(PrintableText("\xC5\x8Ct\xC4\x81huhu"), "\xC5\x8Ct\xC4\x81huhu");
  EXPECT_EQ(PrintableText("one\ftwo\nthree", true), "one two\nthree");
}

}  // namespace
}  // namespace wayglow
