#pragma once
// quillon-cli plot polar|plan|grid: the pictures of the light into a file.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "design/spacing_table.h"
#include "reports/design_report.h"

namespace wayglow {

struct AppState;
struct CliOptions;

// A plain decimal number ("7.5", "12"); std::nullopt for anything else.
std::optional<float> PlotNumber(const std::string& text);

// Draws the picture the options ask for into the -o file, from the I-table
// and luminaire loaded into `state`; `grids` are those the spacing run handed
// over (plot grid). Returns the exit status: 0 written, 2 the picture was
// refused (its reason on `err`), 1 the file could not be written.
// Reads --report-grids ("6.5:12,7.5:8"); false with a message otherwise.
bool ParseGridPicks(const std::string& text, std::vector<GridPick>& picks, std::string& error);

// Writes the design report of a spacing run to --report-pdf: `summaries` and
// `grids` are what the run handed over. Returns 0 written, 1 not written
// (its reason on `err`, no file left behind).
int WriteDesignReport(const CliOptions& options, const AppState& state, const std::vector<SpacingRunSummary>& summaries,
                      const std::vector<CompliantGrid>& grids, std::ostream& err);

int WritePlot(const CliOptions& options, const AppState& state, const std::vector<CompliantGrid>& grids,
              std::ostream& err);

}  // namespace wayglow
