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
  for (const DimmedPeriod& d : periods) text += (text.empty() ? "" : ", ") + shown(d.Fraction) + ":" + shown(d.Hours);
  return text;
}

void EnergyForm::Open(const AppState& state) {
  HoursText = TrimLeft(NumberText(state.Profile.FullPowerHours));
  DimText = DimmedPeriodsText(state.Profile.Dimmed);
}

std::string EnergyForm::Apply(AppState& state) const {
  OperatingProfile profile;
  const std::string hours = Trim(HoursText);
  char* end = nullptr;
  const double value = std::strtod(hours.c_str(), &end);
  if (hours.empty() || end != hours.c_str() + hours.size()) return "The hours a year at full power must be a number.";
  profile.FullPowerHours = static_cast<float>(value);
  std::string error;
  const auto periods = ParseDimmedPeriods(DimText, error);
  if (!periods) return "The " + error + ".";
  profile.Dimmed = *periods;
  if (const std::string problem = ProfileProblem(profile); !problem.empty()) {
    return "The operating profile cannot be used: " + problem + ".";
  }
  state.Profile = profile;
  return "";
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
