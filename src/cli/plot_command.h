#pragma once
// quillon-cli plot polar|plan|grid: the pictures of the light into a file.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "design/spacing_table.h"

namespace wayglow {

struct AppState;
struct CliOptions;

// A plain decimal number ("7.5", "12"); std::nullopt for anything else.
std::optional<float> PlotNumber(const std::string& text);

// Draws the picture the options ask for into the -o file, from the I-table
// and luminaire loaded into `state`; `grids` are those the spacing run handed
// over (plot grid). Returns the exit status: 0 written, 2 the picture was
// refused (its reason on `err`), 1 the file could not be written.
int WritePlot(const CliOptions& options, const AppState& state, const std::vector<CompliantGrid>& grids,
              std::ostream& err);

}  // namespace wayglow
