/*
 * Assembles the design report document from the application state, the spacing run summaries, the
 * compliant grids and a batch's file results, as facts, tables and pictures for a renderer to lay
 * out. MakeDesignReport fills the title block, the sign-off, the footer and the document
 * properties. It then adds one section per summary through SectionOf, which gathers the luminaire,
 * photometry and design facts, the spacing table, the polar curves and plan views with shared
 * scales, the heat-map entries, the LTP table and the energy rows. Chosen designs are checked
 * again against the run's intensities. Batch files come first in their order, and files that
 * failed become short not-calculated sections. The public helpers choose which grids to show,
 * store typed designs in the kept table set-up, name the output file, and tell when the viewer
 * offers the report.
 */
#include "reports/design_report.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/app_state.h"
#include "base/build_info.h"
#include "base/file_util.h"
#include "base/sha256.h"
#include "base/text_util.h"
#include "design/categories.h"
#include "design/design_check.h"
#include "design/energy_report.h"
#include "design/photometric.h"
#include "photometry/itable_reader.h"
#include "pictures/picture_text.h"
#include "reports/report_file.h"
#include "tools/maintenance_factor.h"
#include "tools/uwlr.h"

namespace wayglow {

namespace {

// On pathway runs this mounting height gets no heat map in either AllGridPicks or
// DefaultGridPicks. The test is exact float equality, so only a height stored as exactly 1.5 is
// skipped.
constexpr float kHeightSkippedOnPathways = 1.5f;

// A number as the text report prints it with `pattern`, without the blanks.
std::string Figure(const char* pattern, float value) { return Trim(FormatRight(pattern, value)); }

// Illuminances carry one unit spelling through the document.
std::string Lux(const char* pattern, float value) { return Figure(pattern, value) + " lx"; }
std::string InLx(std::string text) {
  if (text.ends_with(" lux")) text.replace(text.size() - 3, 3, "lx");
  return text;
}

// Prints day, month and year in that order, each zero-padded, then the hour and minute. snprintf
// truncates to the buffer instead of overrunning it.
std::string DateText(const RunDateTime& when) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d", when.Day, when.Month, when.Year, when.Hour,
                when.Minute);
  return buffer;
}

std::string Degrees(float value) { return ShortNumber(value) + " degrees"; }

// A factor as the report's heading prints the MF: "0.75", not ".75".
std::string Factor(float value) {
  // ShortNumber can start with the point, so ".75" becomes "0.75". An empty text stays empty, and
  // a text that starts with a digit is kept as it is.
  const std::string text = ShortNumber(value);
  return !text.empty() && text[0] == '.' ? "0" + text : text;
}

std::string MaintenanceFactorText(const AppState& state, const LuminaireData& lum) {
  std::string mf = Factor(lum.MaintenanceFactor);
  // The MF calculator's working is added only when StandingMfChoices finds choices that stand for
  // this luminaire. Otherwise the entered factor is printed alone.
  if (const MaintenanceFactorChoices* choices = StandingMfChoices(state.MfChoices, lum)) {
    mf += " (MF calculator: " + MfCalculatorWorking(*choices) + ")";
  }
  return mf;
}

std::string DeratingText(const LuminaireData& lum, float factor) {
  // Only an exact factor of 1 reads "none". Any other value, even one very close to 1, is printed
  // with its light source.
  if (factor == 1.0f) return "none";
  return Factor(factor) + " (" + LightSourceChoice(lum.LightSource) +
         ": the initial lamp flux is de-rated before the maintenance factor is applied)";
}

std::vector<DesignFact> LuminaireFacts(const AppState& state, const SpacingRunSummary& s) {
  const LuminaireData& lum = s.Luminaire;
  std::vector<DesignFact> facts{
      {"Luminaire description", lum.Description},
      {"Lamp wattage & type", lum.LampText},
      {"Initial lamp flux", ShortNumber(lum.LampFlux) + " lm"},
      {"Maintenance factor", MaintenanceFactorText(state, lum)},
      {"Lamp flux de-rating", DeratingText(lum, s.FluxDeratingFactor)},
      {"Upcast angle", Degrees(lum.UpcastAngle)},
      {"Light source", LightSourceName(lum.LightSource)},
      {"IP rating", lum.IpRating > 0 ? "IP" + std::to_string(lum.IpRating) + "x" : "Not given"},
  };
  // The stores code gets a row only when it is given, unlike the other luminaire rows, which are
  // always present.
  if (!lum.StoresCode.empty()) facts.push_back({"Stores code", lum.StoresCode});
  // The text report's pattern, with the zero before the point a document shows ("0.6 %").
  std::string uwlr = Figure("###.0", s.Heading.Uwlr);
  // The trimmed pattern can leave no digit before the point for values under 1, so a zero is put
  // in front.
  if (uwlr.starts_with('.')) uwlr.insert(0, "0");
  uwlr += " %";
  // Ratios above 10 % carry the warning. A ratio of exactly 10 does not.
  if (s.Heading.Uwlr > 10.0f) uwlr += " (UWLR may be excessive - Refer to Table 2.10)";
  facts.push_back({"Upward waste light ratio", uwlr});
  return facts;
}

// Stands for every field the source file does not supply, so the document never fills one in with
// a guess.
constexpr const char* kNotGiven = "not given";

// "Initial Lamp Flux From" as a label of the data sheet: "Initial lamp flux from".
std::string LowerCaseAfterFirst(const std::string& text) {
  // The first character is kept and every later one is lowered, so "Light Source From" becomes
  // "Light source from".
  std::string lower = text;
  for (size_t i = 1; i < lower.size(); ++i) {
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
  }
  return lower;
}

// What the photometric file says of the luminaire and of its test; an
// I-table (or a conversion whose file said nothing of it) gives none of it.
std::vector<DesignFact> SourceFileFacts(const std::optional<ItableOrigin>& origin) {
  // One lambda reads any string field through a pointer to member. A field that is blank after
  // trimming counts as not given, but a field with text is returned untrimmed.
  const auto given = [&](const std::string ItableOrigin::*field) {
    return origin && !Trim((*origin).*field).empty() ? (*origin).*field : std::string(kNotGiven);
  };
  return {{"Maker", given(&ItableOrigin::Maker)},
          {"Catalogue number", given(&ItableOrigin::Catalogue)},
          {"Test laboratory", given(&ItableOrigin::TestLab)},
          {"Test report number", given(&ItableOrigin::ReportNumber)},
          {"Test date", given(&ItableOrigin::TestDate)},
          {"Issue date", given(&ItableOrigin::IssueDate)},
          {"Colour temperature", given(&ItableOrigin::ColourTemperature)}};
}

// The luminaire flux the I-table's intensities integrate to at the run's
// initial lamp flux, the light output ratio, the system power and the
// conversion's warnings on the flux.
std::vector<DesignFact> FluxFacts(const SpacingRunSummary& s) {
  const std::optional<ItableOrigin>& origin = s.Origin;
  // The I-table is in candela per 1000 lamp lumens, so its integral scales with the lamp flux. For
  // example, 750 per kilolumen at 10000 lm gives 7500 lm.
  const float perKilolumen = ItableFluxPerKilolumen(s.Itable);
  const float lampFlux = s.Luminaire.LampFlux;
  const float luminaireFlux = perKilolumen / 1000.0f * lampFlux;
  std::vector<DesignFact> facts{
      {"Luminaire flux (integrated)", ShortNumber(std::round(luminaireFlux)) +
                                          " lm (the I-table integrated at the initial lamp flux of " +
                                          ShortNumber(lampFlux) + " lm)"}};
  // With absolute photometry the I-table's kilolumen is the luminaire's own
  // flux: there are no lamps for a ratio.
  std::string lor = origin && origin->Absolute
                        ? std::string("not applicable: the file gives the luminaire's own flux (absolute photometry)")
                        : Figure("##0.0", perKilolumen / 10.0f) + " % (integrated from the I-table)";
  // The integrated ratio is perKilolumen / 10 as a percentage, so 750 per kilolumen reads 75.0 %.
  // A ratio the file states is added after either text so that a reader can compare the two.
  if (origin && origin->StatedLor) lor += "; the file states " + ShortNumber(*origin->StatedLor) + " %";
  facts.push_back({"Light output ratio (LOR)", lor});
  facts.push_back({"System power", s.Luminaire.SystemPower > 0.0f ? ShortNumber(s.Luminaire.SystemPower) + " W"
                                                                  : std::string(kNotGiven)});
  // Three cases: with no origin the warnings do not apply; with an empty list the row reads
  // "none"; otherwise each warning gets its own row under the singular label.
  if (!origin) {
    facts.push_back({"Plausibility warnings", "not applicable: the I-table was not converted"});
  } else if (origin->Warnings.empty()) {
    facts.push_back({"Plausibility warnings", "none"});
  } else {
    for (const std::string& warning : origin->Warnings) facts.push_back({"Plausibility warning", warning});
  }
  return facts;
}

// Where the photometry came from, for a reviewer to match it with the file
// they hold: the file, its format, its SHA-256, what a conversion did, what
// the file says of the luminaire and its test, the flux its intensities
// integrate to, the power, the conversion's doubts, the I-table's header, and
// how the maintenance factor was found. What the file does not give is said
// to be not given, never guessed.
std::vector<DesignFact> PhotometryFacts(const AppState& state, const SpacingRunSummary& s) {
  const std::string& path = s.Heading.ItablePath;
  const std::optional<ItableOrigin>& origin = s.Origin;
  // A heading with notes marks a conversion even when no origin was kept. The Format row uses
  // this: an origin names its format, notes alone give the generic wording, and neither means a
  // native I-table.
  const bool converted = origin || !s.Heading.Notes.empty();
  std::vector<DesignFact> facts{
      {"Source file name", NameOf(path)},
      {"Source file path", path},
      {"Format", origin ? origin->Format + " file converted to an I-table"
                 : converted ? "photometric file converted to an I-table in memory"
                             : "I-table (cd per 1000 lamp lumens)"},
      {"SHA-256 of the source file", s.SourceSha256.empty() ? "not available (the file could not be read)"
                                                            : s.SourceSha256},
  };
  // The conversion's own details exist only when there is an origin.
  if (origin) {
    facts.push_back({"Converted from", origin->SourceFile});
    facts.push_back({"Street side", "file azimuth " + ShortNumber(origin->StreetSide) + " turned to the front (C = 0)"});
    facts.push_back({"Flux basis", origin->FluxBasis});
  }
  // A batch's notes on where the flux and light source came from (the rest
  // of them the origin states).
  for (const std::string& note : s.Heading.Notes) {
    // Each note is trimmed before it is matched against "Label: ", and both labels are tried on
    // every note. The value is whatever follows the lead, so one note can give at most one row for
    // each label.
    const std::string line = Trim(note);
    for (const char* label : {"Initial Lamp Flux From", "Light Source From"}) {
      const std::string lead = std::string(label) + ": ";
      if (line.starts_with(lead)) facts.push_back({LowerCaseAfterFirst(label), line.substr(lead.size())});
    }
  }
  // The order of the rows is fixed: the file's own statements, then the flux, the header and the
  // basis of the maintenance factor.
  for (DesignFact& fact : SourceFileFacts(origin)) facts.push_back(std::move(fact));
  for (DesignFact& fact : FluxFacts(s)) facts.push_back(std::move(fact));
  facts.push_back({"I-table header", ItableHeaderText(s.ItableHeaderLine)});
  // Uses the same StandingMfChoices test as MaintenanceFactorText, so the basis always agrees with
  // whether the working is printed.
  facts.push_back({"Maintenance factor basis", StandingMfChoices(state.MfChoices, s.Luminaire)
                                                   ? "calculated with the maintenance factor calculator"
                                                   : "entered by the designer"});
  return facts;
}

std::vector<DesignFact> DesignFacts(const AppState& state, const SpacingRunSummary& s) {
  const DesignSetup& setup = state.Setup;
  const bool local = s.Mode == SpacingMode::LocalRoads;
  const CategoryRow& row = Category(setup.CategoryIndex);
  // Local roads print the category's name. Pathways print "P" and the index, so index 3 reads
  // "P3".
  std::string category = local ? std::string(row.Name) : "P" + ShortNumber(static_cast<float>(setup.CategoryIndex));
  // User-defined LTPs take the place of the table reference; they are not added to it.
  if (setup.UserLtpsOn) {
    category += " - user defined LTPs";
  } else {
    category += local ? " (Local Area Roads - Tables 2.1 & 2.6)" : " (Pathways - Tables 2.2 & 2.6)";
  }
  const Criteria& c = s.Heading.Limits;
  std::vector<DesignFact> facts{
      {"Lighting category", category},
      {"Minimum illuminance (Eph)", ">= " + Lux("#0.00", c.Eph)},
      {"Average illuminance (Eav)", ">= " + Lux("#0.00", c.Eav)},
      {"Uniformity (Up = Emax/Eav)", "<= " + Figure("##0", c.Up)},
  };
  // The Epv row appears only when the run assessed Epv. The adjacent span reads "not used" only
  // when IgnoreAdjacentSpan is exactly "Y".
  if (s.Heading.EpvAssessed) {
    facts.push_back({"Vertical illuminance (Epv)",
                     ">= " + Lux("#0.00", c.Epv) + " on a plane 1.5 m above the ground, the adjacent span " +
                         (setup.IgnoreAdjacentSpan == "Y" ? "not used" : "used")});
  }
  facts.push_back({"Criteria", "maintained values"});
  facts.push_back({"Arrangement", setup.ArrangementText});
  facts.push_back({"Offset distance", setup.OffsetText});
  // The grid description depends only on the mode, not on the grid the run actually used.
  facts.push_back({"Calculation grid", local ? "20 x 11 points - Figure 3.7 of AS/NZS 1158.2"
                                             : "dependant on the path width - Figure 3.8 of AS/NZS 1158.2"});
  return facts;
}

// Builds one row per mounting height with one cell per width from SpacingAt(h, w). The texts are
// trimmed of the padding the text report gives them.
DesignSpacingTable SpacingTableOf(const SpacingRunSummary& s) {
  DesignSpacingTable table;
  table.Corner = "Mounting height (m)";
  table.WidthsLabel = s.Mode == SpacingMode::LocalRoads ? "Maximum spacing (m) for road reserve widths (m)"
                                                         : "Maximum spacing (m) for path widths (m)";
  for (const float w : s.Widths) table.Widths.push_back(Trim(SpacingWidthText(w)));
  for (size_t h = 0; h < s.Heights.size(); ++h) {
    std::vector<std::string> cells;
    for (size_t w = 0; w < s.Widths.size(); ++w) cells.push_back(Trim(SpacingCellText(s.SpacingAt(h, w))));
    table.Rows.emplace_back(Trim(SpacingHeightText(s.Heights[h])), std::move(cells));
  }
  return table;
}

// True at the first cell with a positive spacing. With no heights or no widths it is false.
bool AnySpacing(const SpacingRunSummary& s) {
  for (size_t h = 0; h < s.Heights.size(); ++h) {
    for (size_t w = 0; w < s.Widths.size(); ++w) {
      if (s.SpacingAt(h, w) > 0.0f) return true;
    }
  }
  return false;
}

// Gives, for example, "Mounting height 6.0 m, road reserve 12.0 m" on local roads, or "path width"
// in place of "road reserve" on pathways.
std::string PickText(SpacingMode mode, const GridPick& pick) {
  return "Mounting height " + Figure("##0.0", pick.Height) + " m, " +
         (mode == SpacingMode::LocalRoads ? "road reserve " : "path width ") + Figure("###.0", pick.Width) + " m";
}

// A number by `pattern` in full, with a digit before the point (".83" of
// the text report reads "0.83").
std::string Decimal(const char* pattern, float value) {
  // Unlike Figure, the text is not trimmed. A leading zero is added for positive and negative
  // values alike: ".83" becomes "0.83" and "-.5" becomes "-0.5".
  std::string text = FormatNumber(pattern, value);
  if (text.starts_with('.')) text.insert(0, "0");
  if (text.starts_with("-.")) text.insert(1, "0");
  return text;
}

std::string Metres(float value) { return Decimal("##0.00", value) + " m"; }

// Joins with commas and puts "and" before the last: {1} gives "L1", {1, 2} gives "L1 and L2", {1,
// 2, 3} gives "L1, L2 and L3", and an empty list gives "".
std::string Luminaires(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + ("L" + std::to_string(numbers[i]));
  }
  return text;
}

// Where the points of a grid lie, which row is left out and which
// luminaires are summed, from the grid the run calculated.
std::vector<DesignFact> GridFacts(const GridPicture& horizontal, const GridPicture* vertical) {
  // Reads front() and back() of X and Y, so the grid must hold at least one coordinate across and
  // one along. A single column is described as "one point across" and not by a spacing.
  const GridValues& v = horizontal.Values;
  const bool local = horizontal.Mode == SpacingMode::LocalRoads;
  std::vector<DesignFact> facts{
      {"Grid points", std::to_string(v.Columns) + " across x " + std::to_string(v.Rows) + " along (" +
                          std::to_string(v.Columns * v.Rows) + " points)" + (vertical ? ", in each grid" : "")},
      {"Point spacing", (v.Columns > 1 ? "across " + Metres(horizontal.StepX) : std::string("one point across")) +
                            ", along " + Metres(horizontal.StepY)},
      {"First point", "across " + Metres(horizontal.X.front()) + ", along " + Metres(horizontal.Y.front()) +
                          " (column 1, row 1)"},
      {"Last point", "across " + Metres(horizontal.X.back()) + ", along " + Metres(horizontal.Y.back()) +
                         " (column " + std::to_string(v.Columns) + ", row " + std::to_string(v.Rows) + ")"},
  };
  // The row at along 0 is described together with whichever luminaires ExcludedRowLuminaires
  // reports on it. The rows that are calculated begin one StepY further on.
  const std::vector<int> onLine = ExcludedRowLuminaires(horizontal);
  facts.push_back({"Row not calculated",
                   "the row across at along 0.00 m" +
                       (onLine.empty() ? std::string() : ", on the line of " + Luminaires(onLine)) +
                       ", is not included in determining compliance: the rows start " + Metres(horizontal.StepY) +
                       " along from it"});
  // Walks only the indexes that Places, Counted and Numbers all hold, and keeps the counted
  // luminaires. It sorts them by number and then by text, and starts with the count, for example
  // "2: L1 at across ...; L2 at ...".
  const auto counted = [](const GridPicture& p) {
    std::string text;
    std::vector<std::pair<int, std::string>> listed;
    for (size_t i = 0; i < p.Places.size() && i < p.Counted.size() && i < p.Numbers.size(); ++i) {
      if (!p.Counted[i]) continue;
      const LuminairePlace& place = p.Places[i];
      listed.emplace_back(p.Numbers[i], "L" + std::to_string(p.Numbers[i]) + " at across " + Metres(place.X) +
                                            ", along " + Metres(place.Y));
    }
    std::sort(listed.begin(), listed.end());
    for (const auto& [number, line] : listed) text += (text.empty() ? "" : "; ") + line;
    return std::to_string(listed.size()) + ": " + text;
  };
  // Local roads, or pathways without a vertical grid, get one row. Pathways with a vertical grid
  // get two, and the second has an empty label so that it reads as a continuation of the first.
  if (local || !vertical) {
    facts.push_back({"Luminaires counted", counted(horizontal)});
  } else {
    facts.push_back({"Luminaires counted", "horizontal grid, " + counted(horizontal)});
    facts.push_back({"", "vertical grid, " + counted(*vertical)});
  }
  return facts;
}

// The values of a grid as its grid page prints them, with the luminaires'
// lines above and below.
GridValueTable ValueTable(const GridPicture& p, const std::string& title, const char* pattern) {
  // Rows and columns run from 1, as v.At(c, r) expects. Row r takes its along value from Y[r - 1].
  GridValueTable table;
  table.Title = title;
  const GridValues& v = p.Values;
  for (const float x : p.X) table.Across.push_back(Decimal("##0.00", x));
  for (int r = 1; r <= v.Rows; ++r) {
    table.Along.push_back(Decimal("##0.00", p.Y[static_cast<size_t>(r - 1)]));
    std::vector<std::string> row;
    for (int c = 1; c <= v.Columns; ++c) row.push_back(Decimal(pattern, v.At(c, r)));
    table.Values.push_back(std::move(row));
  }
  std::vector<int> below;
  for (size_t i = 0; i < p.Places.size() && i < p.Numbers.size(); ++i) {
    // A luminaire goes on the line below only when it is present and its along equals the spacing
    // exactly, which is float equality.
    if (p.Places[i].Present && p.Places[i].Y == p.Spacing) below.push_back(p.Numbers[i]);
  }
  std::sort(below.begin(), below.end());
  const std::vector<int> above = ExcludedRowLuminaires(p);
  table.LineAbove = "0.00 m: " + (above.empty() ? std::string() : Luminaires(above) + ", ") + "row not calculated";
  table.LineBelow = Decimal("##0.00", p.Spacing) + " m" + (below.empty() ? std::string() : ": " + Luminaires(below));
  // The minimum's cell is passed on so that the page can set it in bold. A zero MinColumn means
  // there is no such cell.
  table.MinColumn = p.MinColumn;
  table.MinRow = p.MinRow;
  return table;
}

DesignGridEntry GridEntry(const SpacingRunSummary& s, const std::vector<CompliantGrid>& grids, const GridPick& pick) {
  DesignGridEntry entry;
  entry.Pick = pick;
  entry.Caption = PickText(s.Mode, pick);
  const CompliantGrid* grid = nullptr;
  // The loop does not stop at a match. When several grids match the path and both measures within
  // 0.001, the last of them is used.
  for (const CompliantGrid& g : grids) {
    if (g.ItablePath == s.Heading.ItablePath && std::fabs(g.Height - pick.Height) < 0.001f &&
        std::fabs(g.Width - pick.Width) < 0.001f) {
      grid = &g;
    }
  }
  // With no matching grid the entry keeps only its caption and the Missing text, with no picture,
  // statistics, tables or checks.
  if (!grid) {
    entry.Missing = "No compliant spacing was found at this mounting height and width: there is no heat map.";
    return entry;
  }
  entry.Caption += ", spacing " + Figure("####.0", grid->Spacing) + " m";
  // The heat map tests the criteria with the limits of this run, as the
  // spacing run does; the vertical grid gives Epv.
  CompliantGrid tested = *grid;
  tested.Limits = s.Heading.Limits;
  tested.EpvAssessed = s.Heading.EpvAssessed;
  entry.Picture = MakeGridPicture(tested, false);
  // The statistics come from the grid's horizontal values directly, so they do not depend on the
  // limits set on the copy.
  const TrialLtps ltps = HorizontalStatistics(grid->Horizontal);
  std::string where;  // the point the picture outlines and the value table sets in bold
  // MinColumn and MinRow are 1-based indexes into X and Y. When there is no minimum cell, the
  // location text stays empty.
  if (entry.Picture->MinColumn > 0) {
    where = " at across " + Metres(entry.Picture->X[static_cast<size_t>(entry.Picture->MinColumn - 1)]) +
            ", along " + Metres(entry.Picture->Y[static_cast<size_t>(entry.Picture->MinRow - 1)]);
  }
  entry.Statistics = {{"Minimum (Eph)", Lux("###0.00", ltps.Emin) + where},
                      {"Average (Eav)", Lux("####.#0", ltps.Eav)},
                      {"Maximum (Emax)", Lux("######.#0", ltps.Emax)}};
  std::vector<CriterionCheck> checks = entry.Picture->Checks;
  // Vertical checks are added only when Epv is assessed and a vertical grid exists. The vertical
  // value table below needs only the grid.
  if (tested.EpvAssessed && tested.Vertical) {
    const std::vector<CriterionCheck> verticalChecks = MakeGridPicture(tested, true).Checks;
    checks.insert(checks.end(), verticalChecks.begin(), verticalChecks.end());
  }
  const bool local = s.Mode == SpacingMode::LocalRoads;
  entry.Tables.push_back(ValueTable(*entry.Picture, "Horizontal illuminance (lx) at the grid points",
                                    local ? "####.00" : "#####.00"));
  std::optional<GridPicture> vertical;
  if (tested.Vertical) {
    vertical = MakeGridPicture(tested, true);
    entry.Tables.push_back(ValueTable(*vertical, "Vertical illuminance (lx) at the grid points", "####.00"));
  }
  entry.Grid = GridFacts(*entry.Picture, vertical ? &*vertical : nullptr);
  // Puts the checks in the order Eph, Eav, Up, Epv, whatever order the pictures gave them in. A
  // check with any other name is dropped, and a repeated name appears once for each time it
  // occurs.
  for (const char* name : {"Eph", "Eav", "Up", "Epv"}) {
    for (const CriterionCheck& check : checks) {
      if (check.Name != name) continue;
      const std::string n = check.Name;
      const std::string value = n == "Up"    ? Figure("###0", check.Value)
                                : n == "Epv" ? Lux("#####0.0", check.Value)
                                : n == "Eph" ? Lux("###0.00", check.Value)
                                             : Lux("####.#0", check.Value);
      // Lower limits print ">=" in lux. Upper limits, which means Up here, print "<=" as a bare
      // ratio.
      const std::string limit = check.AtLeast ? ">= " + Lux("#0.00", check.Limit) : "<= " + Figure("##0", check.Limit);
      entry.Checks.push_back({n, value, limit, check.Met, ""});
    }
  }
  return entry;
}

// The table's largest compliant spacing at a height and width: its cell, or
// the same search when the table did not step through them.
float TableMaximum(const SpacingRunSummary& s, const PreparedIntensities& table, const SpacingConditions& conditions,
                   float h, float w) {
  // The first cell that matches within 0.001 is returned, even when it holds 0. Only a height and
  // width the table never stepped through leads to a search.
  for (size_t hi = 0; hi < s.Heights.size(); ++hi) {
    for (size_t wi = 0; wi < s.Widths.size(); ++wi) {
      if (std::fabs(s.Heights[hi] - h) < 0.001f && std::fabs(s.Widths[wi] - w) < 0.001f) return s.SpacingAt(hi, wi);
    }
  }
  // A combination the conditions would skip counts as no compliant spacing, and no search is made
  // for it.
  if (!SkippedReason(conditions, h, w).empty()) return 0.0f;
  return SearchMaximumSpacing(table, conditions, h, w, false).Spacing;
}

// The kept set-up is chosen by the summary's mode. With no set-up or no designs the list is empty.
// The conditions are built from the current state and the run's luminaire and limits, and the
// intensities are prepared once for all the designs.
std::vector<ChosenDesignEntry> ChosenEntries(const AppState& state, const SpacingRunSummary& s, bool nameTable) {
  const std::optional<TableSetup>& kept = s.Mode == SpacingMode::Pathways ? state.PathwayTable : state.LocalTable;
  std::vector<ChosenDesignEntry> entries;
  if (!kept || kept->Designs.empty()) return entries;
  const SpacingConditions conditions = MakeSpacingConditions(s.Mode, state.Setup, s.Luminaire, s.FluxDeratingFactor,
                                                             s.Heading.Limits, state.EpvSwitch == "Y",
                                                             state.EpvPlaneHeight);
  const PreparedIntensities table = PrepareIntensities(s.Itable);
  for (const ChosenDesign& d : kept->Designs) {
    const DesignCheck check = CheckDesign(table, conditions, d.Height, d.Width, d.Spacing);
    const float maximum = TableMaximum(s, table, conditions, d.Height, d.Width);
    ChosenDesignEntry entry;
    // The I-table's file name is set only when nameTable is true, which the caller passes when
    // there are several summaries.
    if (nameTable) entry.Table = NameOf(s.Heading.ItablePath);
    entry.Caption = PickText(s.Mode, {d.Height, d.Width}) + ", " + state.Setup.ArrangementText + ", offset " +
                    Figure("##0.00", check.Offset) + " m";
    entry.Spacing = Figure("###0.0", d.Spacing) + " m; maximum compliant spacing " + MaximumSpacingText(maximum);
    entry.Complies = check.Complies;
    // A skipped check's reason takes the place of the verdict, but Complies is still copied from
    // the check.
    if (!check.Skipped.empty()) {
      entry.Verdict = "Not calculated: " + check.Skipped;
    } else {
      entry.Verdict = check.Complies ? "Complies" : "Does not comply";
    }
    for (const CriterionResult& c : check.Criteria) {
      entry.Checks.push_back(
          {c.Name, InLx(CriterionValueText(c)), InLx(CriterionLimitText(c)), c.Met, CriterionMarginText(c)});
    }
    // Not every check has a governing criterion. When there is none, Governing stays empty.
    if (const CriterionResult* g = check.GoverningCriterion()) {
      entry.Governing = CriterionTitle(g->Name) + ", margin " + CriterionMarginText(*g);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The LTP list's lines as a table: the words of each line of a height and
// width in their columns, and the criterion that governs its spacing (the
// least margin of its printed value over the limit).
DesignLtpTable LtpTableOf(const SpacingRunSummary& s) {
  DesignLtpTable table;
  const bool local = s.Mode == SpacingMode::LocalRoads;
  table.Columns = {"Mounting height (m)", local ? "Road reserve (m)" : "Path width (m)", "Maximum spacing (m)",
                   "Eav (lx)", "Eph (lx)", "Up (Emax/Eav)", "Emax (lx)"};
  if (!local) table.Columns.push_back("Ev (lx)");
  const Criteria& limits = s.Heading.Limits;
  for (const std::string& line : s.LtpLines) {
    std::vector<std::string> words;
    // Splits on spaces: each word runs from the next non-blank to the next blank or to the end, so
    // runs of blanks give no empty words. "  6.0  12.0  45.0" gives {"6.0", "12.0", "45.0"}.
    for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
      const size_t end = std::min(line.find(' ', at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end;
    }
    const auto number = [](const std::string& w) {
      return !w.empty() && w.find_first_not_of("0123456789.") == std::string::npos;
    };
    // A line of a height and width starts with the two, each with its decimal.
    const auto metres = [&](const std::string& w) { return number(w) && w.find('.') != std::string::npos; };
    // Only lines whose first two words are numbers with a point are kept. Headings, blank lines
    // and lines with fewer than three words fall out.
    if (words.size() < 3 || !metres(words[0]) || !metres(words[1])) continue;
    DesignLtpTable::Row row;
    // A "-" in the spacing column gives a three-cell row with no margins and no governing column.
    if (words[2] == "-") {
      row.Cells = {words[0], words[1], "No compliant spacing found"};
      table.Rows.push_back(std::move(row));
      continue;
    }
    for (std::string& w : words) {
      // Every word that starts with the point gets a leading zero, so ".83" becomes "0.83", both
      // for display and for parsing below.
      if (w.starts_with('.')) w.insert(0, "0");
    }
    row.Cells = words;
    // The margin of each criterion, relative to its limit.
    float least = 0.0f;
    // The margin is relative to the limit. For a lower limit it is (value - limit) / limit, and
    // for an upper limit (limit - value) / limit. For example, Eav 1.02 against 0.85 gives 0.2 and
    // Up 6 against 10 gives 0.4, so Eav governs. While Governing is still negative, the first
    // margin is taken.
    const auto margin = [&](size_t column, float limit, bool atLeast) {
      // A missing column, a word that is not a number, or a limit that is not positive (NaN
      // included) adds no margin.
      if (column >= words.size() || !number(words[column]) || !(limit > 0.0f)) return;
      float value = 0.0f;  // read whatever the locale
      // from_chars always uses the point as the decimal separator. If the parse fails, the value
      // stays 0.
      std::from_chars(words[column].data(), words[column].data() + words[column].size(), value);
      const float m = atLeast ? (value - limit) / limit : (limit - value) / limit;
      if (row.Governing < 0 || m < least) {
        least = m;
        row.Governing = static_cast<int>(column);
      }
    };
    // Eph is tried before Eav, Up and Ev, and a later margin must be strictly smaller to win, so
    // on a tie the earlier criterion governs. Column 7 is Ev, which only pathway runs that assess
    // Epv use.
    margin(4, limits.Eph, true);
    margin(3, limits.Eav, true);
    margin(5, limits.Up, false);
    if (!local && s.Heading.EpvAssessed) margin(7, limits.Epv, true);
    table.Rows.push_back(std::move(row));
  }
  return table;
}

// The pictures of a table read against each other: its plan views share one
// colour scale, its polar curves one radial scale, and each plan view states
// the flux behind its lux.
void SharePictureScales(DesignSection& section, const SpacingRunSummary& s) {
  // Only pictures without an error raise the shared top, but every picture is given it. When every
  // picture has an error, the top stays 0.
  float planTop = 0, polarTop = 0;
  for (const DesignPlanEntry& plan : section.Plans) {
    if (plan.View.Error.empty()) planTop = std::max(planTop, plan.View.Max);
  }
  for (const PolarCurves& curves : section.Polar) {
    if (curves.Error.empty()) polarTop = std::max(polarTop, curves.Peak);
  }
  for (DesignPlanEntry& plan : section.Plans) {
    plan.View.ScaleTop = planTop;
    plan.View.Basis = PlanBasis(s.Luminaire, s.FluxDeratingFactor);
  }
  for (PolarCurves& curves : section.Polar) curves.ScaleTop = polarTop;
}

// The polar curves and plan views are built before SharePictureScales, which reads their peaks,
// and the heat maps come after it.
DesignSection SectionOf(const AppState& state, const SpacingRunSummary& s, const std::vector<CompliantGrid>& grids,
                        const std::optional<std::vector<GridPick>>& picks) {
  DesignSection section;
  section.Heading = (s.Mode == SpacingMode::LocalRoads ? "Local road spacing table: " : "Pathway spacing table: ") +
                    NameOf(s.Heading.ItablePath);
  section.Luminaire = LuminaireFacts(state, s);
  section.Photometry = PhotometryFacts(state, s);
  section.Design = DesignFacts(state, s);
  section.Table = SpacingTableOf(s);
  section.AnyCompliant = AnySpacing(s);
  section.TableNotes = {
      "Maximum spacings in metres; \"-\" where no spacing complies.",
      state.Setup.UserLtpsOn
          ? "The spacings provide compliance with the user defined light technical parameters (LTPs) above."
          : "The spacings provide compliance with the light technical parameters (LTPs) of Table 2.6 of " +
                state.StandardName + "."};
  // Two polar pictures are made, each drawing one pair of planes.
  for (const auto& planes : {kFrontBackPlanes, kAlongRoadPlanes}) {
    section.Polar.push_back(MakePolarCurves(s.Itable, planes[0], planes[1]));
  }
  const float scale = LumenScale(s.Luminaire, s.FluxDeratingFactor);
  for (const float h : s.Heights) {
    DesignPlanEntry plan;
    plan.Caption = "Plan view at mounting height " + Figure("##0.0", h) + " m, upcast " +
                   Degrees(s.Luminaire.UpcastAngle) + ": horizontal illuminance (lx) on the ground";
    // One plan view per mounting height of the run, all at the same lumen scale from the luminaire
    // and its de-rating.
    plan.View = MakePlanView(s.Itable, scale, h, s.Luminaire.UpcastAngle, state.MinMountingHeight);
    section.Plans.push_back(std::move(plan));
  }
  SharePictureScales(section, s);
  // Picks that are given, even an empty list, replace the defaults. An empty list leaves the
  // section with no heat maps.
  for (const GridPick& pick : picks ? *picks : DefaultGridPicks(s)) {
    section.Grids.push_back(GridEntry(s, grids, pick));
  }
  // Lines that hold a form feed, which are the text report's page breaks, are left out of the kept
  // LTP lines.
  for (const std::string& line : s.LtpLines) {
    if (line.find('\f') == std::string::npos) section.LtpLines.push_back(line);
  }
  section.Ltps = LtpTableOf(s);
  section.Energy.Assumptions = EnergyAssumptions(s, state.Profile);
  section.Energy.Columns = EnergyColumnHeadings();
  // Only cells with a positive spacing give energy rows.
  for (const CellEnergy& cell : SummaryEnergy(s, state.Profile)) {
    if (cell.Spacing > 0.0f) section.Energy.Rows.push_back(EnergyCellTexts(cell));
  }
  return section;
}

// The short section of a batch's file that gave no table.
DesignSection NotCalculatedSection(const AppState& state, const BatchFileResult& row) {
  // The file is read again from MultiFileFolder joined to the file name by plain concatenation.
  // With no folder, or if the read fails, the hash reads as not available.
  DesignSection section;
  section.Heading = "Not calculated: " + row.File;
  section.NotCalculated = row.Problem;
  const std::optional<std::string> bytes =
      state.MultiFileFolder.empty() ? std::nullopt : ReadWholeFile(state.MultiFileFolder + row.File);
  section.Photometry = {{"Source file name", row.File},
                        {"Format", row.Format.empty() ? "not known: the file could not be read" : row.Format},
                        {"SHA-256 of the source file", bytes ? Sha256Hex(*bytes) : "not available (the file could not be read)"},
                        {"Reason", row.Problem}};
  section.TableNotes = {"This file of the batch gave no spacing table: it has no part in the designs of this document."};
  return section;
}

}  // namespace

// Every height crossed with every width, in the summary's order. Pathway runs leave out the
// skipped height.
std::vector<GridPick> AllGridPicks(const SpacingRunSummary& summary) {
  std::vector<GridPick> picks;
  for (const float h : summary.Heights) {
    if (summary.Mode == SpacingMode::Pathways && h == kHeightSkippedOnPathways) continue;
    for (const float w : summary.Widths) picks.push_back({h, w});
  }
  return picks;
}

// For each height, the first and last widths are picked. A single width gives one pick per height,
// and no widths give none.
std::vector<GridPick> DefaultGridPicks(const SpacingRunSummary& summary) {
  std::vector<GridPick> picks;
  if (summary.Widths.empty()) return picks;
  for (const float h : summary.Heights) {
    if (summary.Mode == SpacingMode::Pathways && h == kHeightSkippedOnPathways) continue;
    picks.push_back({h, summary.Widths.front()});
    if (summary.Widths.size() > 1) picks.push_back({h, summary.Widths.back()});
  }
  return picks;
}

DesignReport MakeDesignReport(const AppState& state, const std::vector<SpacingRunSummary>& summaries,
                              const std::vector<CompliantGrid>& grids,
                              const std::optional<std::vector<GridPick>>& picks,
                              const std::vector<BatchFileResult>& batch) {
  DesignReport report;
  report.Title = "Design Report";
  const RunDateTime when = CurrentRunDateTime(state.FixedRunDate);
  const JobDetails& d = state.Details;
  // The optional rows are added only when they are not blank. Company, Job name, Standard, Date
  // and Program are always pushed, even when empty.
  const auto add = [&](const char* label, const std::string& value) {
    if (!Trim(value).empty()) report.TitleBlock.push_back({label, value});
  };
  report.TitleBlock.push_back({"Company", state.CompanyName});
  add("Project", d.Project);
  add("Site or street", d.Site);
  add("Client", d.Client);
  report.TitleBlock.push_back({"Job name", state.JobName});
  if (!Trim(state.JobNote).empty()) report.TitleBlock.push_back({"Designer's note", state.JobNote});
  std::string document = d.DocumentNumber;
  // A document "DR-7" with revision "C" reads "DR-7, revision C". A revision alone reads "Revision
  // C".
  if (!d.Revision.empty()) document += (document.empty() ? "Revision " : ", revision ") + d.Revision;
  add("Document", document);
  report.TitleBlock.push_back({"Standard", Trim(state.StandardName + state.StandardNote)});
  report.TitleBlock.push_back({"Date", DateText(when)});
  // The program that made the document, with its real build date (the text
  // reports keep the build text they always print).
  report.TitleBlock.push_back(
      {"Program", state.ProductTitle + " " + state.VersionText + " (Built: " + BuildDateText() + ")"});
  report.SignOff = {{"Designed", d.Designer}, {"Checked", d.Checker}, {"Approved", d.Approver}};
  report.Revisions = d.History;
  // The product is named once: its name and version, then the standard.
  std::string footer;
  // With both a number and a revision, the footer begins "DR-7 rev C - ". With neither, it begins
  // with the product's name.
  if (!d.DocumentNumber.empty()) footer += d.DocumentNumber;
  if (!d.Revision.empty()) footer += (footer.empty() ? "Rev " : " rev ") + d.Revision;
  if (!footer.empty()) footer += " - ";
  report.Footer = footer + state.ProductTitle + " " + state.VersionText + " - " + state.StandardName + " - " +
                  RunText(when);
  // The project names the subject, or the job name when there is no project. A blank subject or a
  // "-" adds nothing to the title.
  const std::string subject = !Trim(d.Project).empty() ? d.Project : state.JobName;
  report.Properties.Title = report.Title + (Trim(subject).empty() || subject == "-" ? "" : ": " + subject);
  report.Properties.Author = state.CompanyName;
  report.Properties.Subject = "P category lighting design to " + state.StandardName +
                              (Trim(d.Site).empty() ? std::string() : ", " + d.Site);
  std::string keywords = "street lighting; pedestrian lighting; spacing table; " + state.StandardName;
  for (const SpacingRunSummary& summary : summaries) keywords += "; " + NameOf(summary.Heading.ItablePath);
  if (!d.DocumentNumber.empty()) keywords += "; " + d.DocumentNumber;
  report.Properties.Keywords = keywords;
  // Marks each summary once it has a section, so that the batch loop and the closing loop never
  // add the same summary twice.
  std::vector<bool> shown(summaries.size(), false);
  const auto show = [&](size_t i) {
    shown[i] = true;
    report.Sections.push_back(SectionOf(state, summaries[i], grids, picks));
    // Table names on chosen entries are shown only when more than one summary is present.
    for (ChosenDesignEntry& entry : ChosenEntries(state, summaries[i], summaries.size() > 1)) {
      report.Chosen.push_back(std::move(entry));
    }
  };
  // A batch's files in their order, each that gave no table with its reason.
  for (const BatchFileResult& row : batch) {
    if (!row.Problem.empty()) {
      report.Sections.push_back(NotCalculatedSection(state, row));
      continue;
    }
    for (size_t i = 0; i < summaries.size(); ++i) {
      if (!shown[i] && NameOf(summaries[i].Heading.ItablePath) == row.File) {
        show(i);
        break;
      }
    }
  }
  // Summaries that match no batch row follow in their own order, and with no batch that covers
  // them all.
  for (size_t i = 0; i < summaries.size(); ++i) {
    if (!shown[i]) show(i);
  }
  if (report.Chosen.empty()) {
    report.NoDesignChosen = "No design was chosen: this document shows the table of maximum spacings alone.";
  }
  return report;
}

// Choices are built from the first summary's heights and widths. The spacing is added to the text
// only when there is a single summary, and a height and width with no positive spacing read "no
// compliant spacing".
std::vector<GridChoice> GridChoices(const std::vector<SpacingRunSummary>& summaries) {
  std::vector<GridChoice> choices;
  if (summaries.empty()) return choices;
  const SpacingRunSummary& first = summaries.front();
  const std::vector<GridPick> defaults = DefaultGridPicks(first);
  for (const GridPick& pick : AllGridPicks(first)) {
    GridChoice choice{pick, PickText(first.Mode, pick), false};
    // A choice is the default when any default pick equals it.
    for (const GridPick& d : defaults) choice.Default = choice.Default || d == pick;
    if (summaries.size() == 1) {
      float spacing = 0.0f;
      for (size_t h = 0; h < first.Heights.size(); ++h) {
        for (size_t w = 0; w < first.Widths.size(); ++w) {
          // Heights and widths are matched with exact equality here, unlike the 0.001 tolerance
          // used elsewhere in this file.
          if (first.Heights[h] == pick.Height && first.Widths[w] == pick.Width) spacing = first.SpacingAt(h, w);
        }
      }
      choice.Text += spacing > 0.0f ? ": spacing " + Figure("####.0", spacing) + " m" : ": no compliant spacing";
    }
    choices.push_back(std::move(choice));
  }
  return choices;
}

namespace {

// The kept set-up of the table the summaries come from.
template <typename State>
auto& SummarisedTable(State& state) {
  // The mode of the first summary decides which table is used. With no summaries, the local table
  // is used. The template lets one body serve both const and non-const state.
  const bool pathway = !state.LastSpacingSummaries.empty() &&
                       state.LastSpacingSummaries.front().Mode == SpacingMode::Pathways;
  return pathway ? state.PathwayTable : state.LocalTable;
}

}  // namespace

// Empty when no table set-up is kept.
std::string ChosenDesignsShown(const AppState& state) {
  const std::optional<TableSetup>& kept = SummarisedTable(state);
  return kept ? ChosenDesignsText(kept->Designs) : "";
}

// Blank input clears the designs. A parse failure returns false and leaves the kept designs as
// they were. Without a kept set-up, only an empty list is accepted.
bool AcceptChosenDesigns(AppState& state, const std::string& typed, std::string& error) {
  std::vector<ChosenDesign> designs;
  if (!Trim(typed).empty() && !ParseChosenDesigns(typed, designs, error)) return false;
  std::optional<TableSetup>& kept = SummarisedTable(state);
  if (!kept) {
    if (designs.empty()) return true;
    error = "The spacing table's set-up is not known: calculate the table again to choose a design.";
    return false;
  }
  kept->Designs = std::move(designs);
  return true;
}

// ".pdf" is added only when the last path component has no dot, so a dot in a folder name does not
// count: "jobs.v2/report" becomes "jobs.v2/report.pdf", while "report.txt" is kept. Blank input
// gives an empty name.
std::string DesignReportFileName(const std::string& typed) {
  const std::string name = Trim(typed);
  if (name.empty()) return name;
  if (NameOf(name).find('.') == std::string::npos) return name + ".pdf";
  return name;
}

bool ViewerOffersDesignReport(const AppState& state) {
  constexpr int16_t kSpacingTableTopic = 31;  // the help topic every spacing table is shown with
  return state.ReportHelpTopic == kSpacingTableTopic && !state.LastSpacingSummaries.empty();
}

// The batch report is offered only on the multi-results help topic, and only when batch results
// exist.
bool ViewerOffersBatchDesignReport(const AppState& state) {
  return state.ReportHelpTopic == kMultiResultsHelpTopic && !state.LastBatchResults.empty();
}

// Empty when the viewer does not offer the batch report, so a single-table report lists no batch
// files.
std::vector<BatchFileResult> ViewedBatchFiles(const AppState& state) {
  return ViewerOffersBatchDesignReport(state) ? state.LastBatchResults : std::vector<BatchFileResult>{};
}

}  // namespace wayglow
