#pragma once
// The energy report of a spacing table: for every height and width with a
// compliant spacing, the energy figures at that spacing, and every assumption
// behind them stated with its number. The same texts fill the desktop's
// energy window and the design report's energy section.
#include <string>
#include <vector>

#include "design/energy.h"
#include "design/spacing_table.h"

namespace wayglow {

// The figures of every height and width of one I-table's table, in the
// table's order (height outer); a cell without a compliant spacing has
// Spacing 0 and nothing else.
std::vector<CellEnergy> SummaryEnergy(const SpacingRunSummary& summary, const OperatingProfile& profile);

// The arrangement's name ("Single Sided", "Staggered", "Opposite").
std::string ArrangementName(int arrangement);

// The assumptions, one sentence a line: system power, luminaires per span
// and why, area, average, profile and its hours, and the formulas.
std::vector<std::string> EnergyAssumptions(const SpacingRunSummary& summary, const OperatingProfile& profile);

// The profile in words: "4200 h a year at full power (all night, the default)";
// each dimmed period "then 2000 h a year at 50 % of full power".
std::string ProfileText(const OperatingProfile& profile);

// The table's column headings and one row's texts (a cell without a
// compliant spacing shows "-" in every figure; an unknown power "-" in the
// power figures).
inline constexpr int kEnergyColumns = 11;
const std::vector<std::string>& EnergyColumnHeadings();
std::vector<std::string> EnergyCellTexts(const CellEnergy& cell);

// The text report of one I-table: heading, assumptions and the table.
std::vector<std::string> EnergyReportLines(const SpacingRunSummary& summary, const OperatingProfile& profile);

}  // namespace wayglow
