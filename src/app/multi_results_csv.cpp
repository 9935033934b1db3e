#include "app/multi_results_csv.h"

#include "base/text_codec.h"
#include "base/text_util.h"
#include "reports/report_file.h"

namespace wayglow {
namespace {

// A value as the spacing report prints it (its pattern's one decimal), with
// the zero before the point a spreadsheet expects.
std::string ReportDecimal(float value) {
  std::string text = TrimLeft(FormatRight("###.0", value));
  if (text.starts_with('.')) text.insert(0, "0");
  if (text.starts_with("-.")) text.insert(1, "0");
  return text;
}

std::string Row(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + CsvField(fields[i]);
  return row + "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string MultiResultsCsv(const std::vector<BatchFileResult>& files, const std::string& category) {
  std::string csv = Row({std::begin(kMultiResultsColumns), std::end(kMultiResultsColumns)});
  for (const BatchFileResult& f : files) {
    const std::string flux = f.Problem.empty() ? TrimLeft(NumberText(f.Flux)) : "";
    const std::vector<std::string> lead = {f.File, f.Format, f.StreetSide, f.Description, flux, category};
    const FileSpacingResult& r = f.Found;
    if (!f.Problem.empty() || r.Heights.empty()) {
      std::vector<std::string> fields = lead;
      fields.insert(fields.end(), {"", "", "", "", f.Problem});
      csv += Row(fields);
      continue;
    }
    for (size_t h = 0; h < r.Heights.size(); ++h) {
      // A pathway height of 1.5 m is skipped: its row holds no widths.
      const size_t widths = h < r.Spacing.size() ? r.Spacing[h].size() : 0;
      for (size_t w = 0; w < widths && w < r.Widths.size(); ++w) {
        const float s = r.Spacing[h][w];
        std::string spacing = ReportDecimal(s);
        if (spacing == "0.0") spacing.clear();  // the report's "-": none complies
        std::vector<std::string> fields = lead;
        fields.insert(fields.end(),
                      {ReportDecimal(r.Heights[h]), ReportDecimal(r.Widths[w]), spacing, ReportDecimal(r.Uwlr), ""});
        csv += Row(fields);
      }
    }
  }
  return Utf8ToCp1252(csv);
}

}  // namespace wayglow
