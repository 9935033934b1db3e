/*
 * Checks two parts of the batch results export. CsvField turns one text value into a spreadsheet
 * cell, and MultiResultsCsv joins the per-file results and the shared design setup into a whole
 * CSV document. The first test runs a table of input and expected-cell pairs. The second builds
 * one full result and one refused result and searches the output for their exact rows.
 */
#include "app/multi_results_csv.h"

#include <gtest/gtest.h>

#include "design/design_setup.h"
#include "photometry/luminaire_data.h"

namespace wayglow {
namespace {

// Cells a spreadsheet would run as a formula get a leading apostrophe; a
// number stays a number; control characters are blanks; quoting as RFC 4180.
TEST(MultiResultsCsv, TextCellsCannotBecomeFormulas) {
  const std::pair<std::string, std::string> cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1+2", "'+1+2"},
      {"-1+2", "'-1+2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "' =1"},
      {"\r=1", "' =1"},
      {"-cmd|' /C calc'!A0", "'-cmd|' /C calc'!A0"},
      {"-", "'-"},
      {"-2.5", "-2.5"},
      {"12", "12"},
      {"0.5", "0.5"},
      {"Post top, 150W", "\"Post top, 150W\""},
      {"a=b", "a=b"},
      {"150W\fHPS", "150W HPS"},
      {"two\nlines", "two lines"},
      {"\xC5\x8Ct\xC4\x81huhu", "\xC5\x8Ct\xC4\x81huhu"},
      {"", ""},
  };
  // Streaming the input after the check names the failing case, since several expected cells look
  // alike.
  for (const auto& [text, cell] : cases) EXPECT_EQ(CsvField(text), cell) << text;
}

TEST(MultiResultsCsv, IsUtf8WithAByteOrderMarkAndKeepsEveryName) {
  BatchFileResult file;
  file.File = "\xC5\x8Ct\xC4\x81huhu.cie";
  file.Format = "I-table";
  file.Description = "=cmd";
  file.Flux = 3800;
  file.LightSource = kHPS;
  file.LightSourceFrom = "the luminaire description, for every file";
  file.Derating = 0.75f;
  file.MaintenanceFactor = 0.7f;
  file.Upcast = 5;
  file.Found = {2.5f, {6.5f}, {-3.0f}, {{21.0f}}};
  const std::string csv = MultiResultsCsv({file}, {"P4", "Single Side", kOffsetQuarterReserve});
  // rfind from position 0 can only match at the very start, so this proves the byte order mark
  // comes first and the header follows it directly.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" "File,Format,", 0), 0u);
  EXPECT_NE(csv.find("\r\n\xC5\x8Ct\xC4\x81huhu.cie,I-table,,'=cmd,3800,HPS,\"the luminaire description, for every "
                     "file\",0.75,0.7,5,P4,Single Side,-0.75,6.5,-3.0,21.0,2.5,,,0.00,,47.62,,,,system power unknown\r\n"),
            std::string::npos)
      << csv;

  // A file refused for want of a light source names none and no de-rating.
  BatchFileResult refused;
  refused.File = "b.ies";
  refused.Format = "IES";
  refused.LightSourceFrom = "the luminaire description (the file's lamp text names none)";
  refused.Problem = "its light source is not known";
  // The refused row keeps the file's name, format and light-source note. It leaves the
  // description, flux, light source, de-rating, maintenance and upcast fields empty, and still
  // carries the shared design columns.
  const std::string two = MultiResultsCsv({file, refused}, {"P4", "Single Side", kOffsetQuarterReserve});
  EXPECT_NE(two.find("\r\nb.ies,IES,,,,,the luminaire description (the file's lamp text names none),,,,P4,Single Side,"),
            std::string::npos)
      << two;
}

}  // namespace
}  // namespace wayglow
