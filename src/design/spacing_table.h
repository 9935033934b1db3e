#pragma once
// The spacing tables: for every mounting height and road reserve (or path)
// width of the set-up, the largest spacing between luminaires at which the
// calculated light technical parameters still meet the criteria.
#include <cstdint>

namespace wayglow {

struct AppState;
class Host;

enum class SpacingRunStatus {
  Shown = 0,           // every readable I-table gave its report (shown or appended)
  ReportFailed = 1,    // a report file could not be written (message shown)
  NothingRead = 3,     // no I-table could be read (message 29 shown for each)
  ProgramMustEnd = 4,  // an intensity above 9999 (message 32 shown): end the program
};

// Local road spacing table over the current I-table, or over the selected
// I-tables in multi file mode. Reads the set-up, the luminaire, the criteria
// switches and texts the set-up form stored in the state before calling.
SpacingRunStatus TableLocal(AppState& state, Host& host);

// Pathway spacing table, likewise.
SpacingRunStatus TablePath(AppState& state, Host& host);

}  // namespace wayglow
