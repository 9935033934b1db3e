/*
 * Builds the luminaire intensity report and its summary of the largest intensities.
 * IntensitySummary computes the upward waste light ratio, either from batch text held in memory or
 * from the assessed I-table file. When asked, it also reads the working copy in file order, lets
 * FindSummaryValues pick the largest values and writes them with WriteSummaryLines.
 * LuminaireIntensityReport writes the luminaire's heading lines and calls IntensitySummary once
 * for the ratio alone and once more for the summary. It then adds the footer and hands the file to
 * the viewer; a working copy that cannot be read closes the report and shows the unreadable
 * I-table message.
 */
#include "tools/intensity_report.h"

#include <cmath>

#include "app/app_state.h"
#include "base/host.h"
#include "base/text_util.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"
#include "tools/uwlr.h"

namespace wayglow {

namespace {

constexpr int kRow80 = 21;  // gamma 80 degrees
constexpr int kRow90 = 25;  // gamma 90 degrees

// A number's text without its leading blank.
std::string Bare(float value) { return TrimLeft(NumberText(value)); }

// A value per 1000 lamp lumens in candelas for the lamp, rounded half to even.
// Kept wider than 16 bits: a bright lamp on a high peak passes 32767 cd.
std::string Candelas(float lampFlux, float value) {
  // For example, 5000 lm and 250.5 cd/klm give 1252500 / 1000 = 1252.5, which rounds to 1252 under
  // the default rounding mode.
  const float scaled = lampFlux * value;
  const float candelas = scaled / 1000.0f;
  return TrimLeft(NumberText(static_cast<double>(std::nearbyint(candelas))));
}

std::string ValueLine(const std::string& label, float value, float lampFlux) {
  return label + NumberText(value) + " Cd/1000 lamp lumens (" + Candelas(lampFlux, value) + " Cds)";
}

// Column 0 means no value above 0 was found, so azimuth 0 is shown instead of reading the list.
float ColumnAzimuth(const FileOrderTable& table, int column) {
  return column == 0 ? 0.0f : table.Azimuths[static_cast<size_t>(column) - 1];
}

void WriteSummaryLines(ReportFile& report, const FileOrderTable& table, float lampFlux) {
  const IntensitySummaryValues s = FindSummaryValues(table);
  const std::string indent(28, ' ');
  report.Line(" ");
  report.Line(ValueLine(" Maximum intensity at G=80:", s.Max80, lampFlux));
  report.Text(indent + "(at C =").Number(ColumnAzimuth(table, s.Column80)).Text("degrees)").EndLine();
  report.Line(" ");
  report.Line(ValueLine(" Maximum intensity at G=90:", s.Max90, lampFlux));
  report.Text(indent + "(at C =").Number(ColumnAzimuth(table, s.Column90)).Text("degrees)").EndLine();
  report.Line(" ");
  report.Line(ValueLine("            Peak intensity:", s.Peak, lampFlux));
  report.Text(indent + "(at: C =")
      .Number(ColumnAzimuth(table, s.PeakColumn))
      .Text("degrees & G =")
      .Number(s.PeakGamma)
      .Text("degrees)")
      .EndLine();
  report.Line(ValueLine(" Intensity at G=90 degrees:", s.I90AtPeak, lampFlux));
  report.Line(indent + "(in Peak Intensity vertical plane)");
}

}  // namespace

IntensitySummaryValues FindSummaryValues(const FileOrderTable& table) {
  IntensitySummaryValues s;
  // Strict comparisons: of equal values the first met in file order counts.
  for (int j = 1; j <= table.ColumnCount; ++j) {
    for (int i = 1; i <= kGammaCount; ++i) {
      const float v = table.Value(j, i);
      if (v > s.Peak) {
        s.Peak = v;
        s.PeakGamma = table.GammaAngles[static_cast<size_t>(i) - 1];
        s.PeakColumn = j;
        // Read from the peak's own column, so it is replaced together with each new peak.
        s.I90AtPeak = table.Value(j, kRow90);
      }
    }
    // Checked once per column, after that column's gamma rows. With equal values the earlier
    // column keeps its place, e.g. 120 in columns 3 and 5 gives Column80 = 3.
    if (table.Value(j, kRow80) > s.Max80) {
      s.Max80 = table.Value(j, kRow80);
      s.Column80 = j;
    }
    if (table.Value(j, kRow90) > s.Max90) {
      s.Max90 = table.Value(j, kRow90);
      s.Column90 = j;
    }
  }
  return s;
}

IntensitySummaryResult IntensitySummary(AppState& state, Host& host, int mode, ReportFile* report) {
  IntensitySummaryResult result;
  // A converted file of a batch is held in memory.
  const bool inMemory = state.MultiFileMode && !state.MultiItableText.empty();
  const UwlrResult uwlr =
      inMemory ? CalcUwlrOfText(state, host, state.MultiItableText, state.Luminaire.UpcastAngle)
               : CalcUwlr(state, host, state.UwlrResultStem, AssessedItablePath(state), state.Luminaire.UpcastAngle);
  // A failed ratio becomes 0, which the report then prints as 0.0 %.
  result.Uwlr = uwlr.Ok() ? uwlr.Uwlr : 0.0f;
  // A negative mode, or a call without a report, stops after the ratio, and the table is never
  // loaded.
  if (mode < 0 || report == nullptr) return result;

  // The summary reads the working copy, not the assessed path that the ratio used.
  const auto table = LoadFileOrderTable(state.Files.WorkingItableFile);
  if (!table) return result;
  WriteSummaryLines(*report, *table, state.Luminaire.LampFlux);
  result.SummaryWritten = true;
  return result;
}

ToolStatus LuminaireIntensityReport(AppState& state, Host& host) {
  const std::string& path = state.Files.ReportWorkFile;
  auto report = OpenReport(path);
  if (!report) {
    ShowReportWriteFailure(state, host, path);
    return ToolStatus::ReportFailed;
  }
  const LuminaireData& lum = state.Luminaire;
  WriteTitleBlock(*report, state);
  report->Line(" ");
  report->Line("                           LUMINAIRE INTENSITY REPORT");
  report->Line(" ");
  WritePathLines(*report, "          I-table Filename: ", state.ItablePath, 31);
  report->Line(" ");
  report->Line("     Luminaire Description: " + lum.Description);
  report->Line("       Lamp Wattage & Type: " + lum.LampText);
  report->Line("         Initial Lamp Flux: " + Bare(lum.LampFlux) + " lms");
  report->Text("              Upcast angle:").Number(lum.UpcastAngle).Text("degrees").EndLine();

  // This first call, with kUwlrOnly, only fetches the ratio; the summary waits until the heading
  // lines above it are written.
  const float uwlr = IntensitySummary(state, host, kUwlrOnly, &*report).Uwlr;
  // The ratio is formatted to one decimal and then trimmed, e.g. 3.27 prints as "3.3 %".
  report->Line("  Upward Waste Light Ratio: " + TrimLeft(FormatRight("###.0", uwlr)) + " %");
  // The test uses the unrounded value, so 10.04 warns even though it prints as 10.0.
  if (uwlr > 10.0f) report->Line("                          (UWLR may be excessive - Refer to Table 2.10)");
  report->Line("              Light Source: " + LightSourceName(lum.LightSource));

  // This second call computes the ratio again and, with mode 1, writes the summary lines to the
  // open report.
  if (!IntensitySummary(state, host, 1, &*report).SummaryWritten) {
    // The report is closed before the message, so the partly written file is not left open.
    report->Close();
    ShowItableUnreadable(state.ProductTitle, host);
    return ToolStatus::ItableUnreadable;
  }

  report->Line("");
  report->Line("");
  WriteRunFooter(*report, state);
  return HandOverReport(state, host, *report, 62) ? ToolStatus::Shown : ToolStatus::ReportFailed;
}

}  // namespace wayglow
