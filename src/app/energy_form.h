#pragma once
// The energy window of a spacing table without its widgets: the operating
// profile's two fields (hours a year at full power, dimmed periods), their
// check, and the energy report of every I-table of the last run.
#include <string>
#include <vector>

#include "design/energy.h"

namespace wayglow {

struct AppState;

// Dimmed periods as the field shows them: "0.5:2000, 0.3:1000" ("" for none).
std::string DimmedPeriodsText(const std::vector<DimmedPeriod>& periods);

inline constexpr int kOperatingProfileHelpTopic = 125;

// A reason of ReadOperatingProfile as a message box says it: a sentence.
std::string ProfileMessage(const std::string& reason);

// The operating profile dialog's fields (and the energy window's report).
class EnergyForm {
 public:
  // The fields from the session's profile.
  void Open(const AppState& state);

  std::string HoursText, DimText;
  // The field the last Apply refused (Whole: the two together), or None.
  ProfileField Failed = ProfileField::None;

  // The fields checked: "" and the session's profile replaced, or the reason,
  // in the words quillon-cli's --hours and --dim use (the profile then stays
  // as it was).
  std::string Apply(AppState& state);

  // The energy report of each I-table of the last spacing run, one after the other.
  static std::vector<std::string> ReportLines(const AppState& state);
};

// Whether the viewer offers the energy window: it shows a spacing table whose
// summaries the desktop kept.
bool ViewerOffersEnergy(const AppState& state);

}  // namespace wayglow
