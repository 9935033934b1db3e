#include "app/multi_results_csv.h"

#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/spacing_calc.h"
#include "photometry/luminaire_data.h"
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

// A value in its shortest decimal form, with a zero before the point.
std::string Decimal(float value) {
  std::string text = TrimLeft(NumberText(value));
  if (text.starts_with('.')) text.insert(0, "0");
  if (text.starts_with("-.")) text.insert(1, "0");
  return text;
}

std::string Row(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + CsvField(fields[i]);
  return row + "\r\n";
}

std::string Decimals(float value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// The energy columns of one height and width of a file's table.
std::vector<std::string> EnergyFields(const BatchFileResult& f, size_t h, size_t w, const BatchEnergyBasis& basis) {
  const FileSpacingResult& r = f.Found;
  const float s = r.Spacing[h][w];
  const float eav = h < r.Eav.size() && w < r.Eav[h].size() ? r.Eav[h][w] : 0.0f;
  const std::string power = f.SystemPower > 0.0f ? TrimLeft(NumberText(f.SystemPower)) : "";
  if (s <= 0.0f) return {"", power, "", "", "", "", ""};
  const CellEnergy e = CellEnergyOf(f.SystemPower, basis.Profile, basis.LuminairesPerSpan, r.Heights[h], r.Widths[w], s, eav);
  if (!e.PowerKnown) return {Decimals(e.Eav, 2), "", Decimals(e.LuminairesPerKm, 2), "", "", "", kPowerUnknownReason};
  return {Decimals(e.Eav, 2), power, Decimals(e.LuminairesPerKm, 2), Decimals(e.Dp, 4), Decimals(e.De, 1),
          Decimals(e.KwhPerKmYear, 1), ""};
}

}  // namespace

namespace {

// "-12", "0.5", "-3.25": a number as the table's numeric columns write it.
bool IsPlainNumber(std::string_view text) {
  size_t i = text.starts_with('-') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::string CsvField(std::string_view text) {
  // A leading tab or carriage return is looked at before it becomes a blank.
  const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                       !IsPlainNumber(text);
  std::string field = (formula ? "'" : "") + PrintableText(text);
  if (field.find_first_of(",\"") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

// The fields of a file's row that name its luminaire and set-up.
std::vector<std::string> LuminaireFields(const BatchFileResult& f, const BatchSetupText& setup) {
  const bool ran = f.Problem.empty();
  const std::string flux = ran ? TrimLeft(NumberText(f.Flux)) : "";
  const bool source = f.LightSource >= kMV && f.LightSource <= kLED;
  return {f.File,
          f.Format,
          f.StreetSide,
          f.Description,
          flux,
          source ? LightSourceChoice(f.LightSource) : "",
          f.LightSourceFrom,
          source ? Decimal(f.Derating) : "",
          ran ? Decimal(f.MaintenanceFactor) : "",
          ran ? Decimal(f.Upcast) : "",
          setup.Category,
          setup.Arrangement};
}

// The row of a file without a table there: its luminaire, problem and warning.
std::vector<std::string> RowWithoutTable(const BatchFileResult& f, const BatchSetupText& setup) {
  std::vector<std::string> fields = LuminaireFields(f, setup);
  fields.insert(fields.end(), {"", "", "", "", "", f.Problem, f.Warning, "", "", "", "", "", "", ""});
  return fields;
}

// The row of height h and width w of a file's table.
std::vector<std::string> RowAt(const BatchFileResult& f, size_t h, size_t w, const BatchSetupText& setup,
                               const BatchEnergyBasis& energy) {
  const FileSpacingResult& r = f.Found;
  std::string spacing = ReportDecimal(r.Spacing[h][w]);
  if (spacing == "0.0") spacing.clear();  // the report's "-": none complies
  std::vector<std::string> fields = LuminaireFields(f, setup);
  fields.insert(fields.end(), {Decimal(ResolveOffset(setup.Offset, r.Widths[w])), ReportDecimal(r.Heights[h]),
                               ReportDecimal(r.Widths[w]), spacing, ReportDecimal(r.Uwlr), "", f.Warning});
  const std::vector<std::string> figures = EnergyFields(f, h, w, energy);
  fields.insert(fields.end(), figures.begin(), figures.end());
  return fields;
}

// The index of `value` among `values` (within 0.001), or npos.
size_t IndexOf(const std::vector<float>& values, float value) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::fabs(values[i] - value) < 0.001f) return i;
  }
  return std::string::npos;
}

}  // namespace

std::vector<std::string> MultiResultsFieldsAt(const BatchFileResult& f, float height, float width,
                                              const BatchSetupText& setup, const BatchEnergyBasis& energy) {
  const FileSpacingResult& r = f.Found;
  const size_t h = IndexOf(r.Heights, height), w = IndexOf(r.Widths, width);
  if (!f.Problem.empty() || h >= r.Spacing.size() || w >= r.Spacing[h].size()) return RowWithoutTable(f, setup);
  return RowAt(f, h, w, setup, energy);
}

std::string MultiResultsCsv(const std::vector<BatchFileResult>& files, const BatchSetupText& setup,
                            const BatchEnergyBasis& energy) {
  std::string csv = Row({std::begin(kMultiResultsColumns), std::end(kMultiResultsColumns)});
  for (const BatchFileResult& f : files) {
    const FileSpacingResult& r = f.Found;
    if (!f.Problem.empty() || r.Heights.empty()) {
      csv += Row(RowWithoutTable(f, setup));
      continue;
    }
    for (size_t h = 0; h < r.Heights.size(); ++h) {
      // A pathway height of 1.5 m is skipped: its row holds no widths.
      const size_t widths = h < r.Spacing.size() ? r.Spacing[h].size() : 0;
      for (size_t w = 0; w < widths && w < r.Widths.size(); ++w) csv += Row(RowAt(f, h, w, setup, energy));
    }
  }
  return "\xEF\xBB\xBF" + csv;
}

}  // namespace wayglow
