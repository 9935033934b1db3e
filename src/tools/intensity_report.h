#pragma once
// The luminaire intensity report: the luminaire and lamp, its upward waste
// light ratio at its own upcast angle, and the largest intensities at 80 and
// 90 degrees and of the whole table with the planes where they occur.
#include "photometry/itable.h"
#include "tools/tool_report.h"

namespace wayglow {

struct AppState;
class Host;
class ReportFile;

// The mode of IntensitySummary that only returns the ratio (spacing tables).
inline constexpr int kUwlrOnly = -10;

struct IntensitySummaryResult {
  float Uwlr = 0;               // percent at the luminaire's upcast angle; 0 when it cannot be calculated
  bool SummaryWritten = false;  // mode >= 0: the working copy was read and the summary lines written
};

// The upward waste light ratio of the assessed I-table at the luminaire's
// upcast angle (CalcUwlr shows its own message on failure). When `mode` is not
// negative, also writes the summary lines of the working copy (WorkingItableFile)
// to `report`; with mode kUwlrOnly `report` may be null.
IntensitySummaryResult IntensitySummary(AppState& state, Host& host, int mode, ReportFile* report);

// The largest values of a table in file order. Columns are 1-based; column 0
// stands for no value above 0 (the azimuth 0 is shown for it).
struct IntensitySummaryValues {
  float Max80 = 0;
  int Column80 = 0;
  float Max90 = 0;
  int Column90 = 0;
  float Peak = 0;
  int PeakColumn = 0;
  float PeakGamma = -100;
  float I90AtPeak = 0;  // the value at 90 degrees in the peak's column
};
IntensitySummaryValues FindSummaryValues(const FileOrderTable& table);

// The Luminaire Intensity Report command: writes ReportWorkFile and shows it.
ToolStatus LuminaireIntensityReport(AppState& state, Host& host);

}  // namespace wayglow
