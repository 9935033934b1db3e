// Damaged and hostile photometric files: each is refused with a message that
// names the line and the field (or the value), never a crash, a hang, a huge
// allocation or a number out of range used.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>

#include "exchange/eulumdat_reader.h"
#include "exchange/ies_reader.h"
#include "exchange/itable_conversion.h"
#include "exchange/photometric_file.h"
#include "exchange/source_distribution.h"
#include "exchange/source_files.h"
#include "photometry/itable_reader.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

const std::string kIes =
    "IESNA:LM-63-2002\n"       // 1
    "[TEST] T1\n"              // 2
    "[LUMINAIRE] ROAD\n"       // 3
    "TILT=NONE\n"              // 4
    "1 1000 1 3 2 1 2 0 0 0\n" // 5
    "1 1 50\n"                 // 6
    "0 45 90\n"                // 7
    "0 180\n"                  // 8
    "100 80 10\n"              // 9
    "100 60 5\n";              // 10

// The base text with line `number` (1-based) replaced; an empty replacement
// with `drop` removes it.
std::string WithLine(const std::string& text, size_t number, const std::string& replacement, const char* end = "\n") {
  // Rebuilds the text line by line, re-ending every kept line with `end`. A base file with LF or
  // CRLF endings therefore comes back uniformly ended. The sentinel "<drop>" removes line
  // `number`. A `number` of 0 or past the last line changes nothing but the endings.
  std::string out, line;
  std::istringstream in(text);
  const std::string ending(end);
  size_t n = 0;
  while (std::getline(in, line)) {
    // getline splits on '\n' only, so a CRLF base would otherwise keep its '\r' and gain a second
    // ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (++n == number) {
      if (replacement != "<drop>") out += replacement + ending;
    } else {
      out += line + ending;
    }
  }
  return out;
}

std::string Ldt() {
  // The intensity rises with the C angle and falls with gamma: C 90, gamma 180 gives 100 + 90 - 90
  // = 100, never negative over the angles used.
  return testing::LdtFile(2, 90, {0, 90, 180}, [](double c, double g) { return 100 + c - g / 2; });
}
// EULUMDAT fixtures are CRLF text, so a replaced line is rejoined with "\r\n" to keep the file's
// own ending style.
std::string LdtWith(size_t number, const std::string& replacement) { return WithLine(Ldt(), number, replacement, "\r\n"); }
// The base EULUMDAT file with its sets of lamps (line 26 on) as given.
std::string LdtSets(const std::string& sets) {
  // Same distribution as Ldt(), with `sets` spliced in as the lamp-set block so the declared set
  // count and the given sets can disagree.
  return testing::LdtFile(2, 90, {0, 90, 180}, [](double c, double g) { return 100 + c - g / 2; }, 1, 1, sets);
}
// Each set is six CRLF lines: the number of lamps, type, total luminous flux, colour appearance,
// colour rendering and wattage. A holds 2 lamps of 5000 lm at 45 W; B holds 1 lamp of 1200 lm at
// 12 W.
const std::string kSetA = "2\r\nLED A\r\n5000\r\n3000\r\n80\r\n45\r\n", kSetB = "1\r\nLED B\r\n1200\r\n4000\r\n90\r\n12\r\n";
// The first `count` lines of a text.
std::string FirstLines(const std::string& text, size_t count) {
  // The end index moves past each newline in turn, so the result keeps the newline of line
  // `count`. FirstLines(kSetB, 5) leaves out only the wattage line.
  size_t end = 0;
  for (size_t i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// One refused file and the parts of its diagnostic the test expects. A line of 0 means the error
// concerns the whole file. An empty field matches any field, because find("") is 0.
struct BadCase {
  const char* what;
  bool ies;
  std::string text;
  long line;
  const char* field;    // part of the field named
  const char* problem;  // part of the problem told
};

TEST(BadPhotometricInput, EachIsRefusedNamingLineAndField) {
  const BadCase cases[] = {
      {"empty", true, "", 0, "", "the file is empty"},
      {"empty ldt", false, "", 0, "", "the file is empty"},
      {"binary", true, std::string("IESNA:LM-63-2002\n\x7f" "ELF\x02\x01\x00\x00", 25), 2, "", "binary data"},
      {"binary ldt", false, std::string("\x89PNG\r\n\x00\x00\x00\x0dIHDR", 14), 2, "", "binary data"},
      {"UTF-16 little-endian", true, std::string("\xFF\xFEI\0E\0S\0", 8), 1, "", "the file is UTF-16 text"},
      {"UTF-16 big-endian ldt", false, std::string("\xFE\xFF\0L\0E\0D", 8), 1, "", "the file is UTF-16 text"},
      {"line without end", true, std::string(70000, 'x'), 1, "", "longer than"},
      {"no TILT line", true, "IESNA:LM-63-2002\n[TEST] 1\n", 2, "TILT", "ends before its TILT= line"},
      {"tilt in another file", true, WithLine(kIes, 4, "TILT=lamp.tlt"), 4, "TILT", "another file (TILT=lamp.tlt)"},
      {"truncated", true, WithLine(kIes, 10, "<drop>"), 9, "intensity at horizontal angle 180, vertical angle 0",
       "found 3 intensities, the header declares 6"},
      {"values left over", true, kIes + "7\n", 11, "intensities", "left over after the 6"},
      {"count larger than the angles", true, WithLine(kIes, 5, "1 1000 1 4 2 1 2 0 0 0"), 8, "vertical angle 4 of 4",
       "0 does not follow 90"},
      {"non-numeric", true, WithLine(kIes, 5, "1 lots 1 3 2 1 2 0 0 0"), 5, "lumens per lamp", "'lots' is not a number"},
      {"NaN", true, WithLine(kIes, 10, "100 nan 5"), 10, "horizontal angle 180, vertical angle 45", "'nan' is not a number"},
      {"infinite", true, WithLine(kIes, 10, "100 1e999 5"), 10, "vertical angle 45", "'1e999' is not a number"},
      {"negative intensity", true, WithLine(kIes, 9, "100 -80 10"), 9, "horizontal angle 0, vertical angle 45",
       "-80 is negative"},
      {"negative count", true, WithLine(kIes, 5, "1 1000 1 -3 2 1 2 0 0 0"), 5, "number of vertical angles",
       "-3 is outside 2 to 721"},
      {"absurd count", true, WithLine(kIes, 5, "1 1000 1 3 1000000000 1 2 0 0 0"), 5, "number of horizontal angles",
       "1000000000 is outside 1 to 1441"},
      {"absurd product", true, WithLine(kIes, 5, "1 1000 1 700 1400 1 2 0 0 0"), 5, "number of horizontal angles",
       "more than the 200000"},
      {"zero lumens", true, WithLine(kIes, 5, "1 0 1 3 2 1 2 0 0 0"), 5, "lumens per lamp", "-1 for absolute"},
      {"minus two lumens", true, WithLine(kIes, 5, "1 -2 1 3 2 1 2 0 0 0"), 5, "lumens per lamp", "-2 must be above 0"},
      {"type B", true, WithLine(kIes, 5, "1 1000 1 3 2 2 2 0 0 0"), 5, "photometric type", "type B photometry"},
      {"type A", true, WithLine(kIes, 5, "1 1000 1 3 2 3 2 0 0 0"), 5, "photometric type", "type A photometry"},
      {"angles out of order", true, WithLine(kIes, 7, "0 90 45"), 7, "vertical angle 3 of 3", "45 does not follow 90"},
      {"vertical range", true, WithLine(kIes, 7, "10 45 80"), 7, "vertical angles", "from 10 to 80; type C starts at 0"},
      {"vertical range above", true, WithLine(kIes, 7, "45 90 180"), 7, "vertical angles", "from 45 to 180"},
      {"neither UTF-8 nor Windows-1252", true, WithLine(kIes, 3, "[LUMINAIRE] ROAD \x81"), 3, "",
       "neither UTF-8 nor Windows-1252 (byte 0x81"},
      {"mark, then undefined", true, "\xEF\xBB\xBF" + WithLine(kIes, 2, "[TEST] \x9D"), 2, "", "byte 0x9D"},
      {"horizontal range", true, WithLine(kIes, 8, "0 170"), 8, "horizontal angles", "from 0 to 170"},
      {"angle beyond a circle", true, WithLine(kIes, 8, "0 400"), 8, "horizontal angle 2 of 2", "outside 0 to 360"},
      {"ldt unknown symmetry", false, LdtWith(3, "7"), 3, "symmetry indicator", "7 is not a whole number from 0 to 4"},
      {"ldt absurd count", false, LdtWith(4, "1000000000"), 4, "number of C planes", "from 1 to 1441"},
      {"ldt non-numeric count", false, LdtWith(6, "three"), 6, "number of intensities per C plane",
       "'three' is not a number"},
      {"ldt planes not halved", false, LdtWith(4, "5"), 4, "number of C planes", "cannot be halved"},
      {"ldt truncated", false, LdtWith(58, "<drop>"), 57, "intensity at C 180, gamma 180",
       "found 8 intensities, the header declares 9"},
      {"ldt truncated header", false, Ldt().substr(0, 44), 8, "luminaire name", "ends before this line"},
      {"ldt C angles out of order", false, LdtWith(44, "200"), 45, "C angle 3 of 4", "180 does not follow 200"},
      {"ldt negative intensity", false, LdtWith(50, "-1"), 50, "intensity at C 0, gamma 0", "negative"},
      {"ldt negative flux", false, LdtWith(29, "-500"), 29, "total luminous flux of set 1", "negative"},
      {"ldt huge lamp count", false, LdtWith(27, "1.1e32"), 27, "number of lamps of set 1", "out of range"},
      {"ldt gamma range", false, testing::LdtFile(2, 90, {10, 30, 50}, [](double, double) { return 5; }), 49,
       "gamma angles", "from 10 to 50; type C starts at 0"},
      {"ldt fewer sets declared than given", false, LdtSets("1\r\n" + kSetA + kSetB), 34, "direct ratio 2",
       "'LED B' is not a number (line 26 declares 1 set of lamps, each of six lines"},
      {"ldt more sets declared than given", false, LdtSets("3\r\n" + kSetA + kSetB), 39, "number of lamps of set 3",
       "0.5 is not a whole number (line 26 declares 3 sets"},
      {"ldt set cut short", false, LdtSets("2\r\n" + kSetA + FirstLines(kSetB, 5)), 52, "C angle 4 of 4",
       "0 does not follow 270 in ascending order (angles out of order, or a count that does not match them) "
       "(line 26 declares 2 sets"},
      {"ldt file ends in a set", false, FirstLines(Ldt(), 30), 30, "colour rendering of set 1", "ends before this line"},
      {"ldt set flux not a number", false, LdtSets("2\r\n" + kSetA + "1\r\nLED B\r\nmany\r\n"), 35,
       "total luminous flux of set 2", "'many' is not a number"},
  };
  // Every case goes through the reader alone; none of these may reach conversion.
  for (const BadCase& c : cases) {
    // Labels any failure below with the case's name, since all cases share one loop.
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    const SourceReadResult r = c.ies ? ReadIes(in, "bad.ies") : ReadEulumdat(in, "bad.ldt");
    // ASSERT returns from the whole test, so a case that unexpectedly reads stops the remaining
    // cases from being checked.
    ASSERT_FALSE(r.Source);
    EXPECT_EQ(r.Error.Source, c.ies ? "bad.ies" : "bad.ldt");
    // The formatted diagnostic is streamed on failure so the whole message shows, not just the
    // mismatched line number.
    EXPECT_EQ(r.Error.Line, c.line) << FormatDiagnostic(r.Error);
    // Field and problem are matched as substrings, letting a case pin the telling part of a long
    // message.
    EXPECT_NE(r.Error.Field.find(c.field), std::string::npos) << FormatDiagnostic(r.Error);
    EXPECT_NE(r.Error.Problem.find(c.problem), std::string::npos) << FormatDiagnostic(r.Error);
  }
}

// Numbers that are finite in the file but not usable as scale factors or
// angles: each refused before use, the message quoting the file's value
// (never a clamp, never "no light" for a number out of range).
TEST(BadPhotometricInput, ScaleFactorsAndAnglesAreCheckedBeforeUse) {
  // Lumens per lamp of -1 marks absolute photometry, which makes the converter integrate the flux
  // from the intensities themselves.
  const std::string absolute = WithLine(kIes, 5, "1 -1 1 3 2 1 2 0 0 0");
  struct Case {
    const char* what;
    bool ies;
    std::string text;
    // Passed to ConvertToItable as the file azimuth that becomes the I-table's front. Only the
    // street-side cases vary it from 90.
    float streetSide;
    // Substring of the full FormatDiagnostic text, so it may include the file name and line
    // prefix.
    const char* message;  // part of the formatted diagnostic
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // 2 lamps x 6e8 lm = 1.2e9 lm, above the 1e9 ceiling, though each factor alone is in range. A
  // lumen value of 0.001 scales to 1000 lm by 1e6, so a 3e38 cd peak becomes about 3e44 cd, past
  // float. Hence the "e+44" in that message.
  const Case cases[] = {
      {"lumens underflowing", true, WithLine(kIes, 5, "1 1e-40 1 3 2 1 2 0 0 0"), 90,
       "bad.ies, line 5, lumens per lamp: 1e-40 lm is not a flux from 0.001 to 1000000000 lm, the range the "
       "intensities can be scaled by"},
      {"lumens beyond float", true, WithLine(kIes, 5, "1 1e-300 1 3 2 1 2 0 0 0"), 90,
       "line 5, lumens per lamp: 1e-300 lm is not a flux"},
      {"lumens huge", true, WithLine(kIes, 5, "1 1e308 1 3 2 1 2 0 0 0"), 90,
       "line 5, lumens per lamp: 1e+308 lm is not a flux"},
      {"lamps times lumens", true, WithLine(kIes, 5, "2 6e8 1 3 2 1 2 0 0 0"), 90,
       "line 5, lumens per lamp: 600000000 lm x 2 lamps is not a flux"},
      {"candela multiplier underflowing", true, WithLine(kIes, 5, "1 1000 1e-300 3 2 1 2 0 0 0"), 90,
       "line 6, candela multiplier: the factors 1e-300 x 1 multiply to a value too small"},
      {"ldt conversion factor", false, LdtWith(24, "1e308"), 90,
       "bad.ldt, line 24, conversion factor for luminous intensities: 1e+308 is too large a factor"},
      {"ldt conversion factor underflowing", false, LdtWith(24, "1e-300"), 90,
       "line 24, conversion factor for luminous intensities: 1e-300 is too small a factor"},
      {"absolute values beyond float when integrated", true, WithLine(WithLine(absolute, 9, "3e38 3e38 3e38"), 10, "3e38 3e38 3e38"), 90,
       "bad.ies, intensities: the flux integrated from the intensities (the largest 3e+38 cd), more than "
       "3.402823e+38 lm is not a flux from 0.001"},
      {"absolute values integrating to almost nothing", true, WithLine(WithLine(absolute, 9, "1e-20 1e-20 0"), 10, "1e-20 0 0"), 90,
       "bad.ies, intensities: the flux integrated from the intensities (the largest 1e-20 cd), "},
      {"peak beyond float after scaling", true, WithLine(WithLine(kIes, 5, "1 0.001 1 3 2 1 2 0 0 0"), 9, "3e38 80 10"), 90,
       "e+44 cd per 1000 lm at C 90 (file azimuth 0), gamma 0 is above 9999"},
      {"values that round to nothing", true, WithLine(WithLine(kIes, 9, "0.0001 0 0"), 10, "0.0001 0 0"), 90,
       "bad.ies, intensities: the largest intensity, 0.0001 cd per 1000 lm, rounds to 0"},
      {"street side NaN", true, kIes, nan, "bad.ies, street side: nan is not a C angle from -360 to 360 degrees"},
      {"street side infinite", true, kIes, inf, "bad.ies, street side: inf is not a C angle"},
      {"street side beyond a turn", true, kIes, 400, "bad.ies, street side: 400 is not a C angle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    const SourceReadResult r = c.ies ? ReadIes(in, "bad.ies") : ReadEulumdat(in, "bad.ldt");
    std::string message;
    // Some values are refused by the reader and others only by the conversion. Either path must
    // yield a diagnostic, and a file that reads must then fail to convert.
    if (!r.Source) {
      message = FormatDiagnostic(r.Error);
    } else {
      const ConversionResult converted = ConvertToItable(*r.Source, c.streetSide, "", c.ies ? "bad.ies" : "bad.ldt");
      ASSERT_FALSE(converted.Table);
      message = FormatDiagnostic(converted.Error);
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // A number out of range must be named as such rather than reported as a luminaire giving no
    // light.
    EXPECT_EQ(message.find("no light"), std::string::npos) << message;
  }
}

TEST(BadPhotometricInput, StreetSideOptionIsAFiniteAngle) {
  struct Case {
    const char* text;
    std::optional<float> degrees;
  };
  const Case cases[] = {
      {"90", 90.0f}, {" -0 ", 0.0f}, {"-360", -360.0f}, {"359.5", 359.5f}, {"1e308", {}}, {"3.5e38", {}},
      {"nan", {}},   {"inf", {}},    {"-inf", {}},      {"east", {}},      {"400", {}},   {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_EQ(StreetSideFromText(c.text, error), c.degrees);
    // On refusal the message quotes the text exactly as given, surrounding blanks included. On
    // success the error string stays empty.
    EXPECT_EQ(error, c.degrees ? "" : "--street-side must be a C angle from -360 to 360 degrees, not '" +
                                          std::string(c.text) + "'");
  }
  // Nor does any angle that is not a number find a place past the stored ones.
  std::istringstream in(kIes);
  const SourceReadResult r = ReadIes(in, "a.ies");
  ASSERT_TRUE(r.Source);
  // Non-finite angles must give 0 from the distribution rather than a lookup past its stored
  // angles.
  const SourceDistribution d(*r.Source);
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(d.At(bad, 10.0f), 0.0f);
    EXPECT_EQ(d.At(10.0f, bad), 0.0f);
  }
}

// A description of nothing but blanks (or commas) gives way to the file's own
// text: the header of an I-table never lacks its text.
TEST(BadPhotometricInput, BlankDescriptionKeepsTheHeaderText) {
  std::istringstream in(kIes);
  const SourceReadResult r = ReadIes(in, "a.ies");
  ASSERT_TRUE(r.Source);
  // Each of these contains no usable text once blanks, tabs and commas are set aside.
  for (const char* description : {"", "   ", ",,,", "\t"}) {
    const ConversionResult converted = ConvertToItable(*r.Source, 90.0f, description, "a.ies");
    ASSERT_TRUE(converted.Table);
    // "ROAD" comes from the [LUMINAIRE] line of kIes, which fills in for the blank description.
    EXPECT_EQ(ItableHeaderText(converted.Table->HeaderLine), "ROAD") << description;
  }
}

// The content is told before the name is believed: an I-table or an IES file
// under another format's name gets what it is, not that format's errors.
TEST(BadPhotometricInput, ContentBeforeName) {
  testing::TempFolder folder;
  // An I-table is recognised by its layout: a header line of numbers and text, then a line of 68
  // blanks, CRLF ended.
  const std::string itable = "   0   1   0   POST TOP\r\n" + std::string(68, ' ') + "\r\n";
  const struct {
    const char* name;
    std::string text;
    const char* problem;  // "" when the file reads
  } cases[] = {
      {"post-top.cie", itable, "this is an I-table (CIE/SAASTAN layout), not an IES or EULUMDAT file"},
      {"post-top.ies", "\xEF\xBB\xBF" + itable, "this is an I-table"},
      {"road.ldt", kIes, "this is an IES file (it names its tilt data, TILT=), not a EULUMDAT file"},
      {"road-1986.ldt", "ROAD LIGHT\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 50\n0 90\n0\n10 5\n", "this is an IES file"},
      {"road.dat", kIes, ""},
      {"street.dat", Ldt(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceReadResult r = ReadPhotometricFile(folder.Write(c.name, c.text));
    // An empty problem text marks a case expected to read.
    if (*c.problem) {
      ASSERT_FALSE(r.Source);
      EXPECT_EQ(r.Error.Source, c.name);
      EXPECT_NE(r.Error.Problem.find(c.problem), std::string::npos) << FormatDiagnostic(r.Error);
    } else {
      EXPECT_TRUE(r.Source) << FormatDiagnostic(r.Error);
    }
  }
}

TEST(BadPhotometricInput, MessageNamesFileLineAndField) {
  // Source, line and field are joined as "source, line N, field: problem".
  EXPECT_EQ(FormatDiagnostic({"lamp.ies", 12, "number of vertical angles", "'x' is not a number"}),
            "lamp.ies, line 12, number of vertical angles: 'x' is not a number");
  // A line of 0 and an empty field are both left out, leaving "source: problem".
  EXPECT_EQ(FormatDiagnostic({"lamp.ies", 0, "", "the file is empty"}), "lamp.ies: the file is empty");
}

}  // namespace
}  // namespace wayglow
