#pragma once
// The spacing tables: for every mounting height and road reserve (or path)
// width of the set-up, the largest spacing between luminaires at which the
// calculated light technical parameters still meet the criteria.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/spacing_calc.h"
#include "design/spacing_report.h"
#include "exchange/conversion_handover.h"
#include "photometry/itable.h"
#include "photometry/luminaire_data.h"

namespace wayglow {

struct AppState;
struct DesignSetup;
class Host;

enum class SpacingRunStatus {
  Shown = 0,           // every readable I-table gave its report (shown or appended)
  ReportFailed = 1,    // a report file could not be written (message shown)
  NothingRead = 3,     // no I-table could be read (message 29 shown for each)
  ProgramMustEnd = 4,  // an intensity above 9999 (message 32 shown): end the program
};

// The grid of one height and width with a compliant spacing, exactly as the
// grid page prints it: the values of the last compliant trial and the
// luminaires standing in that trial (plan frame: x across, y along, metres).
struct CompliantGrid {
  SpacingMode Mode = SpacingMode::LocalRoads;
  std::string ItablePath;  // the I-table of the report the grid belongs to
  float Height = 0, Width = 0, Spacing = 0;
  GridValues Horizontal;
  std::optional<GridValues> Vertical;  // pathways with the vertical illuminance calculated
  std::vector<LuminairePlace> Places;  // the luminaires present in the trial
  // The limits the run tested (std::nullopt when unknown) and whether the
  // vertical illuminance counted towards compliance.
  std::optional<Criteria> Limits{};
  bool EpvAssessed = false;
};
// Receives each compliant grid as the run forms it, whether or not the grid
// pages are asked for; it changes nothing in the report.
using CompliantGridSink = std::function<void(const CompliantGrid&)>;

// The mounting heights and the widths the tables of `setup` step through, in
// their order (a pathway table then skips some, as it says in its report).
std::vector<float> SetupHeights(const DesignSetup& setup);
std::vector<float> SetupWidths(const DesignSetup& setup);
// Everything one I-table's spacing report was made from, kept for the design
// report: the heading's facts, the table's heights, widths and spacings (0
// where none complies), the LTP list as printed, and the I-table and
// luminaire of the run (in multi file mode each file has its own).
struct SpacingRunSummary {
  SpacingMode Mode = SpacingMode::LocalRoads;
  SpacingHeading Heading;
  std::string ItableHeaderLine;
  ITable Itable;
  LuminaireData Luminaire;
  float FluxDeratingFactor = 1.0f;
  std::vector<float> Heights, Widths;
  std::vector<std::vector<float>> Spacing;  // [height][width]; a row may be short (a height skipped)
  std::vector<std::string> LtpLines;        // empty when the LTP list was not asked for
  // The file the I-table was read from as the run read it (a design job's
  // stored copy; a batch's IES or EULUMDAT file itself), its SHA-256, and
  // where a converted I-table came from.
  std::string SourceSha256;
  std::optional<ItableOrigin> Origin;
  std::vector<std::vector<float>> Eav;      // the average at each spacing, shaped as Spacing
  int16_t Arrangement = 0;                  // of the set-up: 0 single sided, 1 staggered, 2 opposite

  float SpacingAt(size_t h, size_t w) const { return w < Spacing[h].size() ? Spacing[h][w] : 0.0f; }
  float EavAt(size_t h, size_t w) const { return h < Eav.size() && w < Eav[h].size() ? Eav[h][w] : 0.0f; }
};
// Receives each I-table's summary once its report is complete; it changes
// nothing in the report.
using SpacingSummarySink = std::function<void(const SpacingRunSummary&)>;

// Local road spacing table over the current I-table, or over the selected
// I-tables in multi file mode. Reads the set-up, the luminaire, the criteria
// switches and texts the set-up form stored in the state before calling.
SpacingRunStatus TableLocal(AppState& state, Host& host, const CompliantGridSink& gridSink = {},
                            const SpacingSummarySink& summarySink = {});

// Pathway spacing table, likewise.
SpacingRunStatus TablePath(AppState& state, Host& host, const CompliantGridSink& gridSink = {},
                           const SpacingSummarySink& summarySink = {});

}  // namespace wayglow
