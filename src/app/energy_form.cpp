/*
 * Holds the energy window's logic without its widgets. Open fills the two text fields from the
 * session's operating profile, and Apply passes them to ReadOperatingProfile and records which
 * field failed. ReportLines joins the energy report of each summary the last spacing run kept.
 */
#include "app/energy_form.h"

#include <cstdlib>

#include "app/app_state.h"
#include "base/text_util.h"
#include "design/energy_report.h"
#include "reports/design_report.h"

namespace wayglow {

std::string DimmedPeriodsText(const std::vector<DimmedPeriod>& periods) {
  // The number text writes 0.5 as ".5"; the field shows the zero.
  const auto shown = [](float v) {
    std::string t = TrimLeft(NumberText(v));
    if (t.starts_with('.')) t.insert(0, "0");
    return t;
  };
  std::string text;
  // Each period becomes "fraction:hours", with ", " only between periods, so an empty list gives
  // "".
  for (const DimmedPeriod& d : periods) text += (text.empty() ? "" : ", ") + shown(d.Fraction) + ":" + shown(d.Hours);
  return text;
}

void EnergyForm::Open(const AppState& state) {
  HoursText = TrimLeft(NumberText(state.Profile.FullPowerHours));
  DimText = DimmedPeriodsText(state.Profile.Dimmed);
}

std::string ProfileMessage(const std::string& reason) {
  std::string message = reason;
  // Only an ASCII lowercase first letter is raised (minus 32 maps 'a'..'z' to 'A'..'Z'), so a
  // reason "x" becomes "X.".
  if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 32);
  return message + ".";
}

std::string EnergyForm::Apply(AppState& state) {
  const ProfileReading read = ReadOperatingProfile(HoursText, DimText, state.Profile);
  // Set on every call, so a successful Apply clears a refusal left by an earlier one.
  Failed = read.Field;
  return read.Field == ProfileField::None ? "" : ProfileMessage(read.Reason);
}

std::vector<std::string> EnergyForm::ReportLines(const AppState& state) {
  std::vector<std::string> lines;
  for (const SpacingRunSummary& summary : state.LastSpacingSummaries) {
    const std::vector<std::string> part = EnergyReportLines(summary, state.Profile);
    lines.insert(lines.end(), part.begin(), part.end());
  }
  return lines;
}

bool ViewerOffersEnergy(const AppState& state) { return ViewerOffersDesignReport(state); }

}  // namespace wayglow
