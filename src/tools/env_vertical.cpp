/*
 * Writes the environmental vertical illuminance report. For each mounting height from 4.5 m to 7.5
 * m in 0.5 m steps, and for each side of the luminaire, it finds the distance across the road at
 * which spill light first reaches 1 lux. PointEv gives one point's vertical illuminance, and
 * TestLineMaximum takes the largest value over a 21-point line along the road. SpillDistance moves
 * that line inward from 50 m until the value reaches 1 lux. WriteDirectionBlock turns one side's
 * seven distances into a table row while updating the host's progress labels.
 * EnvironmentalVerticalReport checks the I-table's shape, then writes the heading, the front
 * block, the behind block and the footer, and hands the file over.
 */
#include "tools/env_vertical.h"

#include <cmath>
#include <string>

#include "app/app_state.h"
#include "base/host.h"
#include "base/text_util.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"

namespace wayglow {

namespace {

// The test line is one spacing long and centred on the luminaire; the same value is printed as the
// only row label of each table.
constexpr float kSpacing = 55.0f;      // one row: spacings from 55 to 55
constexpr float kRotation = 180.0f;    // the luminaire's front faces -x
constexpr float kScanStart = 50.0f;
// The scan stops once |x| would pass this. A luminaire that never reaches 1 lux leaves x one step
// beyond it, about 0.05 m.
constexpr float kScanEnd = 0.1f;
constexpr float kScanStep = 0.05f;
constexpr float kQuarterTurn = 1.570796327f;  // radians
constexpr int kLinePoints = 21;

// The shortest decimal text of a value (7 significant digits), read back: it
// takes out the rounding that repeated 0.05 m steps accumulate.
float ThroughText(float value) { return static_cast<float>(LeadingNumber(NumberText(value))); }

// Vertical illuminance at (q across, p along) on the plane parallel to the
// road through the point, facing the luminaire; 0 when not above 0.
float PointEv(const SpillLuminaire& lum, float v, float q, float p, bool inFront) {
  // The direction from the luminaire to the point in its own photometric frame. The 180 degree
  // rotation puts C = 0 towards -x, and the upcast angle is used as the tilt.
  const Direction dir = LuminaireDirection(q, p, v, kRotation, lum.Tilt, lum.Table.Symmetric());
  const std::optional<float> intensity = IntensityAt(lum.Table, dir.C, dir.Gamma);
  // A direction the table gives no intensity for counts as no light, so the scan carries on
  // instead of failing.
  if (!intensity) return 0.0f;
  const float e = VerticalIlluminanceMax(*intensity, dir.Theta, v, lum.LumenScale);
  // The plane's normal: 0 quarter turns in front, 2 behind.
  const float turns = (inFront ? 0.0f : 2.0f) * kQuarterTurn;
  // Subtracting half a turn behind flips the cosine's sign, so each side's plane is lit only by
  // light arriving from the luminaire. The negative half is cut to 0 below.
  const float angle = (dir.Azimuth + 180.0f) / kDegreesPerRadian - turns;
  const float ev = e * static_cast<float>(std::cos(static_cast<double>(angle)));
  return ev > 0.0f ? ev : 0.0f;
}

}  // namespace

float TestLineMaximum(const SpillLuminaire& lum, float v, float x) {
  // The sign of x picks the side, because the luminaire faces -x.
  const bool inFront = x < 0.0f;
  // Only the across-road coordinate is cleaned through text; the along-road points come straight
  // from the step arithmetic.
  const float q = ThroughText(x);
  const float half = kSpacing / 2.0f;
  const float step = kSpacing / 20.0f;
  // Every point gives at least 0, so the first point always replaces this start value.
  float largest = -40000.0f;
  for (int r = 1; r <= kLinePoints; ++r) {
    // r = 1 gives -27.5 m and r = 21 gives -27.5 + 2.75 x 20 = 27.5 m, so both ends of the line
    // are tested.
    const float y = -half + step * static_cast<float>(r - 1);
    const float ev = PointEv(lum, v, q, y, inFront);
    if (ev > largest) largest = ev;
  }
  return largest;
}

// For example, 0.96 lux rounds to 1.0 and counts, while 0.94 rounds to 0.9 and does not.
bool ReachesOneLux(float largest) { return RoundToDecimals(largest, 1) >= 1.0f; }

float SpillDistance(const SpillLuminaire& lum, float height, bool inFront, float planeHeight) {
  // Heights are measured above the ground, but the geometry needs the height above the test plane,
  // e.g. 6.0 m - 1.5 m = 4.5 m.
  const float v = height - planeHeight;
  float x = inFront ? -kScanStart : kScanStart;
  const float step = inFront ? kScanStep : -kScanStep;
  // The scan runs from far to near, so the first hit is the outermost distance at which 1 lux is
  // reached, even if closer positions fall below it again.
  while (inFront ? x <= -kScanEnd : x >= kScanEnd) {
    if (ReachesOneLux(TestLineMaximum(lum, v, x))) break;
    x = x + step;
  }
  // x keeps the float error of the repeated steps; the table prints it to one decimal.
  return std::fabs(x);
}

namespace {

// A number's text without its leading blank, with "0" before a leading point.
std::string WithZero(float value) {
  std::string text = TrimLeft(NumberText(value));
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

void WriteHeading(ReportFile& report, const AppState& state) {
  const LuminaireData& lum = state.Luminaire;
  WriteTitleBlock(report, state);
  report.Line(" ");
  report.Line("                   ENVIRONMENTAL VERTICAL ILLUMINANCE REPORT");
  report.Line(" ");
  WritePathLines(report, "        I-table Filename: ", state.ItablePath, 29);
  report.Line(" ");
  report.Line("   Luminaire Description: " + lum.Description);
  report.Line("     Lamp Wattage & Type: " + lum.LampText);
  report.Line("       Initial Lamp Flux: " + TrimLeft(NumberText(lum.LampFlux)) + " lms");
  report.Line("      Maintenance Factor: " + WithZero(lum.MaintenanceFactor));
  report.Line("             Stores Code: " + lum.StoresCode);
  report.Line("            Upcast Angle: " + WithZero(lum.UpcastAngle) + " degrees");
  report.Line("            Light Source: " + LightSourceName(lum.LightSource));
  // Only these two light sources get the note that no de-rating was applied.
  if (lum.LightSource == kHPS || lum.LightSource == kLPS) {
    report.Line("                 (No de-rating applied to the Initial Lamp Flux)");
  }
  // A classification below 1 counts as not given; otherwise its whole-number part follows "Type".
  report.Line("Luminaire Classification: " + (lum.ClassificationType < 1
                                                 ? std::string("Not specified")
                                                 : "Type" + NumberText(static_cast<int>(lum.ClassificationType))));
}

// The two labels of the progress display.
struct ProgressTexts {
  std::string Label7, Label13;
  void Show(Host& host) const {
    host.ProgressLabels(Label7, Label13);
    // Lets the host process pending events, so the labels repaint during the long scans.
    host.DoEvents();
  }
};

void WriteDirectionBlock(ReportFile& report, const AppState& state, Host& host, ProgressTexts& progress,
                         const SpillLuminaire& lum, bool inFront) {
  const std::string side = inFront ? "in Front" : "Behind";
  progress.Label7 = "Calculating Ev - " + side + "....";
  progress.Show(host);

  report.Line((inFront ? "" : " ") + std::string("                       Minimum Distance ") + side);
  report.Line("Spacing                    Mounting Height");
  report.Line("-------                -------------------------");
  report.Line(" ");
  report.Text(std::string(13, ' '));
  // Steps of 0.5 are exact in float, so this gives the seven heights 4.5 to 7.5. The data loop
  // below repeats the same loop, so each distance sits under its height.
  for (float h = 4.5f; h <= 7.5f; h = h + 0.5f) report.Text(FormatRight(" ###.0 ", h));
  report.EndLine();
  const std::string rule = "             +-------------------------------------------------+";
  report.Line(rule);
  report.Text(FormatRight("  ##0.0   ", kSpacing)).Text("   |");
  for (float h = 4.5f; h <= 7.5f; h = h + 0.5f) {
    progress.Label13 = "Mounting height =" + NumberText(h) + "m....";
    progress.Show(host);
    // Each call can test about a thousand line positions of 21 points each, which is why progress
    // is updated once per height.
    const float distance = SpillDistance(lum, h, inFront, state.EpvPlaneHeight);
    report.Text(FormatRight("###.0  ", distance));
  }
  report.Text("|").EndLine();
  report.Line(rule);
  report.Line(" ");
  report.Line(" ");
}

}  // namespace

ToolStatus EnvironmentalVerticalReport(AppState& state, Host& host) {
  const ITable& table = state.CurrentItable;
  // Only tables with the expected gamma count and 27 or 52 planes are accepted; any other table
  // stops the command before the report file is opened.
  if (table.GammaCount != kGammaCount || (table.PlaneCount != 27 && table.PlaneCount != 52)) {
    ShowItableUnreadable(state.ProductTitle, host);
    return ToolStatus::ItableUnreadable;
  }
  const std::string& path = state.Files.ReportWorkFile;
  auto report = OpenReport(path);
  if (!report) {
    ShowReportWriteFailure(state, host, path);
    return ToolStatus::ReportFailed;
  }
  host.ProgressBegin("Processing...");
  WriteHeading(*report, state);

  const LuminaireData& data = state.Luminaire;
  // No flux de-rating here, unlike the spacing tables.
  const SpillLuminaire lum{PrepareIntensities(table), LumenScale(data.LampFlux, data.MaintenanceFactor, 1.0f),
                           data.UpcastAngle};
  report->Line(" ");
  report->Line("        Vertical Illuminance Limit in Front and Behind Luminaire");
  report->Line("                       (1.5m above Ground Plane)");
  report->Line(" ");
  ProgressTexts progress;
  // The front block is written first, then the behind block. The progress object carries the last
  // height label into the second block until that label is overwritten.
  WriteDirectionBlock(*report, state, host, progress, lum, true);
  WriteDirectionBlock(*report, state, host, progress, lum, false);

  report->Line(" ");
  report->Line("Values in above table are all in metres.");
  report->Line("The table contains minimum distances which, for the specified luminaire");
  report->Line("and lamp combination, the vertical illuminance falls to 1 lux in front of");
  report->Line("and behind the luminaire - refer Clause 3.3.9 of AS/NZS 1158.2.");
  report->Line(" ");
  WriteRunFooter(*report, state);
  host.ProgressEnd();  // the busy notice ends before the viewer opens
  return HandOverReport(state, host, *report, 21) ? ToolStatus::Shown : ToolStatus::ReportFailed;
}

}  // namespace wayglow
