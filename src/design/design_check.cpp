/*
 * Builds the conditions a spacing is tested with, searches the largest compliant spacing of one
 * height and width, checks one chosen spacing criterion by criterion, reads and writes chosen
 * designs, and turns a check into report lines. MakeSpacingConditions gives the SpacingConditions
 * that SkippedReason, SearchMaximumSpacing and CheckDesign all take, so a search and a check test
 * a spacing in the same way. A search trial stops at its first grid point below a fail-below
 * threshold, while CheckDesign passes kNoLimit so the whole grid is worked out. The text helpers
 * format the CriterionResult values that DesignCheckLines puts into rows.
 */
#include "design/design_check.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/text_util.h"
#include "reports/report_file.h"

namespace wayglow {

namespace {

// Negative infinity as a fail-below threshold: no finite grid value lies below it, so the grid
// functions work out every point and never stop early.
constexpr float kNoLimit = -std::numeric_limits<float>::infinity();
// Compared with ==, so only a height of exactly 1.5 m is skipped; 1.6 m is calculated.
constexpr float kPathwayHeightSkipped = 1.5f;

}  // namespace

SpacingConditions MakeSpacingConditions(SpacingMode mode, const DesignSetup& setup, const LuminaireData& luminaire,
                                        float fluxDeratingFactor, const Criteria& limits, bool epvSwitch,
                                        float epvPlaneHeight) {
  SpacingConditions c;
  c.Mode = mode;
  c.Arrangement = setup.Arrangement;
  c.Offset = setup.Offset;
  // Only the exact text "Y" turns this on; "", "y" or anything else leaves it off.
  c.IgnoreAdjacentSpan = setup.IgnoreAdjacentSpan == "Y";
  c.Tilt = luminaire.UpcastAngle;
  c.Scale = LumenScale(luminaire, fluxDeratingFactor);
  c.Criteria = MakeTestedCriteria(limits);
  // A local road never works out the vertical illuminance.
  const bool pathway = mode == SpacingMode::Pathways;
  // EvCalculated needs both a pathway and the switch; EpvAssessed also leaves out rows 4 and 5.
  // For example, a pathway with the switch on and CategoryIndex 1 gets both flags, and with
  // CategoryIndex 4 it gets only EvCalculated.
  c.EvCalculated = pathway && epvSwitch;
  c.EpvAssessed = c.EvCalculated && setup.CategoryIndex != 4 && setup.CategoryIndex != 5;
  c.EpvPlaneHeight = epvPlaneHeight;
  return c;
}

std::string SkippedReason(const SpacingConditions& c, float height, float width) {
  // Local roads are never skipped here.
  if (c.Mode != SpacingMode::Pathways) return "";
  if (height == kPathwayHeightSkipped) return "a pathway's mounting height of 1.5 m is not calculated";
  // For opposite luminaires (arrangement 2) the width must be more than twice the offset. With
  // offset 4 m, width 8 gives 8 - 4 = 4, which is not > 4, so it is skipped; width 8.5 is
  // calculated.
  if (c.Arrangement == 2 && !(width - c.Offset > c.Offset)) {
    return "the opposite luminaires meet or cross over the path (offset " + ShortNumber(c.Offset) +
           " m, path width " + ShortNumber(width) + " m)";
  }
  return "";
}

namespace {

// A trial fails at its first grid point below the Eph threshold; one that
// passes has its whole grid worked out, in the canonical order of the sums.
SpacingSearch SearchLocal(const PreparedIntensities& table, const SpacingConditions& c, float h, float w,
                          bool keepGrids) {
  // The grid, probe and places live outside the trial lambda, so they are reused from one trial to
  // the next and the probe's state carries over.
  SpacingSearch result;
  GridValues grid;
  GridProbe probe;
  std::array<LuminairePlace, 4> places;
  // Resolved once per height and width, because an offset code depends on the width.
  const float o = ResolveOffset(c.Offset, w);
  result.Spacing = SearchSpacing([&](float s) {
    // LocalLuminaires returns how many of the four places it filled; only that many are used
    // below.
    const int count = LocalLuminaires(c.Arrangement, w, o, s, c.Tilt, places);
    if (!LocalGridAbove(table, c.Scale, h, w, s, places.data(), count, c.Criteria.EphFailBelow, probe, grid)) {
      return false;
    }
    const TrialLtps ltps = HorizontalStatistics(grid);
    // The grid passed the point test; its statistics must still pass the criteria before the trial
    // counts.
    if (!MeetsHorizontalCriteria(ltps, c.Criteria)) return false;
    // Each passing trial overwrites Best and the kept grids, so they hold the last trial this
    // predicate accepted.
    result.Best = ltps;
    if (keepGrids) {
      result.KeptH = grid;
      // Only the first `count` places are kept, since the rest of the array was not filled for
      // this trial.
      result.KeptPlaces.assign(places.begin(), places.begin() + count);
    }
    return true;
  });
  return result;
}

// The vertical pass is worked out in full only for a trial whose horizontal
// grid passes; when Epv is assessed its deciding point is tried before the
// horizontal grid, and it fails at its first point below the Epv threshold.
SpacingSearch SearchPath(const PreparedIntensities& table, const SpacingConditions& c, float h, float w,
                         bool keepGrids) {
  SpacingSearch result;
  GridValues horizontal, vertical;
  GridProbe probeH, probeV;
  std::array<LuminairePlace, 6> places;
  result.Spacing = SearchSpacing([&](float s) {
    // PathPlaces fills all six slots and marks the ones in use as Present; the absent ones are
    // skipped when the places are kept.
    PathPlaces(c.Arrangement, c.IgnoreAdjacentSpan, w, c.Offset, s, c.Tilt, places);
    // The vertical point that decided before is tried first.
    if (c.EpvAssessed &&
        !PathPassPointAbove(table, c.Scale, h, w, s, places, c.EpvPlaneHeight, c.Criteria.EpvFailBelow, probeV)) {
      return false;
    }
    // Plane height 0.0f: the horizontal grid lies on the ground.
    if (!PathGridPassAbove(table, c.Scale, h, w, s, places, 0.0f, c.Criteria.EphFailBelow, probeH, horizontal)) {
      return false;
    }
    TrialLtps ltps = HorizontalStatistics(horizontal);
    if (!MeetsHorizontalCriteria(ltps, c.Criteria)) return false;
    if (c.EvCalculated) {
      // When Ev is worked out but not assessed, kNoLimit makes the vertical pass run in full with
      // no early exit.
      if (!PathGridPassAbove(table, c.Scale, h, w, s, places, c.EpvPlaneHeight,
                             c.EpvAssessed ? c.Criteria.EpvFailBelow : kNoLimit, probeV, vertical)) {
        return false;
      }
      // Ev is the minimum of the vertical grid.
      ltps.Ev = GridMinimum(vertical);
    }
    // The early exit uses the fail-below threshold, but this test rounds Ev to the limit's digits
    // and decides whether the trial passes.
    if (c.EpvAssessed && RoundedLess(ltps.Ev, c.Criteria.Limits.Epv, c.Criteria.EpvDigits)) return false;
    result.Best = ltps;
    if (keepGrids) {
      result.KeptH = horizontal;
      if (c.EvCalculated) result.KeptV = vertical;
      // Rebuilt for each kept trial, because the Present slots can change from one spacing to the
      // next.
      result.KeptPlaces.clear();
      for (const LuminairePlace& place : places) {
        if (place.Present) result.KeptPlaces.push_back(place);
      }
    }
    return true;
  });
  return result;
}

CriterionResult AtLeast(const char* name, float value, float limit, int digits) {
  // Met unless the value, rounded to `digits`, is below the limit.
  const bool met = !RoundedLess(value, limit, digits);
  // The margin is relative when the limit is positive and is the plain difference for a zero
  // limit, so nothing divides by zero. For value 0.94 and limit 0.85 it is 0.09 / 0.85 ≈ 0.106,
  // which prints as "+10.6 %".
  return {name, value, limit, digits, true, met, limit > 0.0f ? (value - limit) / limit : value - limit};
}

}  // namespace

SpacingSearch SearchMaximumSpacing(const PreparedIntensities& table, const SpacingConditions& conditions, float height,
                                   float width, bool keepGrids) {
  // Any mode other than LocalRoads takes the pathway search.
  return conditions.Mode == SpacingMode::LocalRoads ? SearchLocal(table, conditions, height, width, keepGrids)
                                                    : SearchPath(table, conditions, height, width, keepGrids);
}

DesignCheck CheckDesign(const PreparedIntensities& table, const SpacingConditions& c, float height, float width,
                        float spacing) {
  DesignCheck check;
  check.Mode = c.Mode;
  check.Height = height;
  check.Width = width;
  check.Spacing = spacing;
  // Local roads turn an offset code into metres for this width; a pathway offset is already in
  // metres.
  check.Offset = c.Mode == SpacingMode::LocalRoads ? ResolveOffset(c.Offset, width) : c.Offset;
  check.Skipped = SkippedReason(c, height, width);
  // A skipped design returns with no LTPs or criteria, Complies false and Governing -1.
  if (!check.Skipped.empty()) return check;

  GridProbe probe;
  if (c.Mode == SpacingMode::LocalRoads) {
    std::array<LuminairePlace, 4> places;
    const int count = LocalLuminaires(c.Arrangement, width, check.Offset, spacing, c.Tilt, places);
    // kNoLimit means the whole grid is worked out; the pass/fail result is not needed, since the
    // criteria are tested below.
    LocalGridAbove(table, c.Scale, height, width, spacing, places.data(), count, kNoLimit, probe, check.Horizontal);
    check.Places.assign(places.begin(), places.begin() + count);
  } else {
    std::array<LuminairePlace, 6> places;
    PathPlaces(c.Arrangement, c.IgnoreAdjacentSpan, width, c.Offset, spacing, c.Tilt, places);
    PathGridPassAbove(table, c.Scale, height, width, spacing, places, 0.0f, kNoLimit, probe, check.Horizontal);
    if (c.EvCalculated) {
      GridProbe probeV;
      PathGridPassAbove(table, c.Scale, height, width, spacing, places, c.EpvPlaneHeight, kNoLimit, probeV,
                        check.Vertical.emplace());
    }
    for (const LuminairePlace& place : places) {
      if (place.Present) check.Places.push_back(place);
    }
  }
  check.Ltps = HorizontalStatistics(check.Horizontal);
  if (check.Vertical) check.Ltps.Ev = GridMinimum(*check.Vertical);

  const TestedCriteria& t = c.Criteria;
  // Eph is tested against the grid minimum Emin.
  check.Criteria.push_back(AtLeast("Eph", check.Ltps.Emin, t.Limits.Eph, t.EphDigits));
  check.Criteria.push_back(AtLeast("Eav", check.Ltps.Eav, t.Limits.Eav, t.EavDigits));
  const float up = t.Limits.Up;
  // Up is an upper limit: met unless the rounded value is above it, and its margin is limit minus
  // value. With limit 10, Up 8 gives +0.2 and Up 12 gives -0.2.
  check.Criteria.push_back({"Up", check.Ltps.Up, up, t.UpDigits, false,
                            !RoundedGreater(check.Ltps.Up, up, t.UpDigits),
                            up > 0.0f ? (up - check.Ltps.Up) / up : up - check.Ltps.Up});
  // Epv is added last, so the order is always Eph, Eav, Up, then Epv when it is assessed.
  if (c.EpvAssessed) check.Criteria.push_back(AtLeast("Epv", check.Ltps.Ev, t.Limits.Epv, t.EpvDigits));

  // Complies is the AND of every Met. The governing criterion is a failing one before any that is
  // met, and within the same state the one with the smaller margin. Ties keep the earlier one
  // because the test is a strict <. For example, Eph met at +0.05, Eav met at +0.3 and Up failing
  // at -0.1 make Up govern.
  check.Complies = true;
  for (size_t i = 0; i < check.Criteria.size(); ++i) {
    const CriterionResult& r = check.Criteria[i];
    check.Complies = check.Complies && r.Met;
    // A criterion that fails governs before any that holds.
    if (check.Governing < 0) {
      check.Governing = static_cast<int>(i);
      continue;
    }
    const CriterionResult& g = check.Criteria[static_cast<size_t>(check.Governing)];
    if ((!r.Met && g.Met) || (r.Met == g.Met && r.Margin < g.Margin)) check.Governing = static_cast<int>(i);
  }
  return check;
}

namespace {

// A plain decimal number ("7.5", "12"); std::nullopt for anything else.
std::optional<float> PlainNumber(const std::string& text) {
  float value = 0;
  const char* last = text.data() + text.size();
  // chars_format::fixed refuses exponent forms such as "1e3", and from_chars refuses a leading
  // space or '+'.
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  // Refuses empty text, numbers out of range, trailing characters such as "7m", and infinities or
  // NaN.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

bool ParseChosenDesigns(const std::string& text, std::vector<ChosenDesign>& designs, std::string& error) {
  designs.clear();
  size_t at = 0;
  // Using <= means empty text gives one empty item, and a trailing comma gives an empty last item;
  // both are errors. On an error, `designs` keeps the designs read before the failing item.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    // Spaces around each item are trimmed, but spaces next to a colon stay in the part and make
    // PlainNumber fail ("7 : 16").
    const std::string item = Trim(text.substr(at, comma - at));
    std::optional<float> parts[3];
    size_t from = 0;
    int n = 0;
    // Up to three parts are split on colons. For "7:16:45" the last part ends with from = 8 > 7,
    // so a fourth part would leave from <= size and be refused. "7:16" stops after two parts (n =
    // 2).
    for (; n < 3 && from <= item.size(); ++n) {
      const size_t colon = std::min(item.find(':', from), item.size());
      parts[n] = PlainNumber(item.substr(from, colon - from));
      from = colon + 1;
    }
    // Height and width must be positive; the spacing has its own range test so that it gets its
    // own message.
    if (n != 3 || from <= item.size() || !parts[0] || !parts[1] || !parts[2] || !(*parts[0] > 0.0f) ||
        !(*parts[1] > 0.0f)) {
      error = "\"" + item + "\" is no design: give HEIGHT:WIDTH:SPACING in metres, such as 7:16:45";
      return false;
    }
    if (!(*parts[2] >= kMinChosenSpacing && *parts[2] <= kMaxChosenSpacing)) {
      error = "\"" + item + "\": the spacing must lie between 1 and 300 m";
      return false;
    }
    // The count is checked before the push, so the design that would go past kMaxChosenDesigns is
    // refused.
    if (designs.size() == kMaxChosenDesigns) {
      error = "at most " + std::to_string(kMaxChosenDesigns) + " designs can be chosen";
      return false;
    }
    designs.push_back({*parts[0], *parts[1], *parts[2]});
    at = comma + 1;
  }
  return true;
}

std::string ChosenDesignsText(const std::vector<ChosenDesign>& designs) {
  std::string text;
  for (const ChosenDesign& d : designs) {
    // Joins with commas and no spaces; ShortNumber sets how each number is written.
    text += (text.empty() ? "" : ",") + ShortNumber(d.Height) + ":" + ShortNumber(d.Width) + ":" + ShortNumber(d.Spacing);
  }
  return text;
}

// ------------------------------------------------------------ the check as text

namespace {

// FormatRight pads on the left; Trim removes that padding for inline use.
std::string Figure(const char* pattern, float value) { return Trim(FormatRight(pattern, value)); }

// The LTP list's rounding of each value, with a digit before the point.
const char* ValuePattern(const std::string& name) {
  // Up has no decimals, Epv one and the rest two.
  if (name == "Up") return "###0";
  if (name == "Epv") return "#####0.0";
  return "###0.00";
}

std::string Metres(float value) { return Figure("###0.0", value) + " m"; }

}  // namespace

std::string CriterionValueText(const CriterionResult& c) {
  // Up is a ratio, so it gets no unit.
  return Figure(ValuePattern(c.Name), c.Value) + (c.Name == "Up" ? "" : " lux");
}

std::string CriterionLimitText(const CriterionResult& c) {
  // Minima show two decimals after ">="; Up shows a whole number after "<=".
  return c.AtLeast ? ">= " + Figure("#0.00", c.Limit) + " lux" : "<= " + Figure("##0", c.Limit);
}

std::string CriterionMarginText(const CriterionResult& c) {
  char buffer[32];
  const double percent = static_cast<double>(c.Margin) * 100.0;
  // Magnitudes below 0.05 % print as "+0.0 %", so -0.0004 does not show as "-0.0 %".
  std::snprintf(buffer, sizeof buffer, "%+.1f %%", std::fabs(percent) < 0.05 ? 0.0 : percent);
  return buffer;
}

std::string MaximumSpacingText(float maximum) {
  // Zero, negative values and NaN all give "none".
  if (!(maximum > 0.0f)) return "none";
  const std::string table = Figure("###0.0", maximum);
  float printed = 0.0f;
  const char* begin = table.data() + table.find_first_not_of(' ');
  std::from_chars(begin, table.data() + table.size(), printed);
  // The printed figure is read back. If it does not exceed the maximum, a design at that figure
  // complies, so the figure is enough. If the read fails, printed stays 0 and this branch is also
  // taken.
  if (printed <= maximum) return table + " m";
  char buffer[48];
  // To the nearest millimetre, unless that too reaches the printed figure.
  double millimetres = std::round(static_cast<double>(maximum) * 1000.0);
  // For 48.9996 the table prints 49.0 and rounding gives 49000, which reaches it, so floor gives
  // 48999 and the text "48.999 m". For 48.996, rounding gives 48996 and is kept.
  if (millimetres >= static_cast<double>(printed) * 1000.0) millimetres = std::floor(static_cast<double>(maximum) * 1000.0);
  std::snprintf(buffer, sizeof buffer, "%.3f m", millimetres / 1000.0);
  return std::string(buffer) + " (the spacing table rounds it up to " + table + " m)";
}

std::string CriterionTitle(const std::string& name) {
  if (name == "Eph") return "Eph (minimum illuminance)";
  if (name == "Eav") return "Eav (average illuminance)";
  if (name == "Up") return "Up (uniformity, Emax/Eav)";
  if (name == "Epv") return "Epv (minimum vertical illuminance)";
  return name;
}

std::vector<std::string> DesignCheckLines(const DesignCheck& check, float maximum, bool gridValues) {
  const bool local = check.Mode == SpacingMode::LocalRoads;
  std::vector<std::string> lines;
  lines.push_back("Mounting height: " + Metres(check.Height));
  lines.push_back((local ? "Road reserve width: " : "Path width: ") + Metres(check.Width));
  lines.push_back("Offset: " + Figure("##0.00", check.Offset) + " m");
  lines.push_back("Spacing: " + Metres(check.Spacing));
  lines.push_back("Maximum compliant spacing: " + MaximumSpacingText(maximum));
  lines.push_back("");
  // A skipped check prints its reason and a "Complies: no" line, so scripts always find that line.
  if (!check.Skipped.empty()) {
    lines.push_back("Not calculated: " + check.Skipped + ".");
    lines.push_back("Complies: no");
    return lines;
  }
  char row[160];
  // Fixed column widths keep the criterion rows under the header.
  std::snprintf(row, sizeof row, "%-36s %-12s %-14s %-8s %s", "Criterion", "Value", "Required", "Result", "Margin");
  lines.push_back(TrimRight(row));
  for (const CriterionResult& c : check.Criteria) {
    std::snprintf(row, sizeof row, "%-36s %-12s %-14s %-8s %s", CriterionTitle(c.Name).c_str(),
                  CriterionValueText(c).c_str(), CriterionLimitText(c).c_str(), c.Met ? "met" : "not met",
                  CriterionMarginText(c).c_str());
    lines.push_back(row);
  }
  lines.push_back("Maximum illuminance (Emax): " + Figure("#####0.00", check.Ltps.Emax) + " lux");
  // The Ev line is printed only when the vertical grid exists but Epv is not a criterion. Because
  // Epv is always added last, looking at back() is enough.
  if (check.Vertical && (check.Criteria.empty() || check.Criteria.back().Name != "Epv")) {
    lines.push_back("Minimum vertical illuminance (Ev, not assessed): " + Figure("#####0.0", check.Ltps.Ev) + " lux");
  }
  // Null when Governing is -1.
  if (const CriterionResult* g = check.GoverningCriterion()) {
    lines.push_back("Governing criterion: " + g->Name + " (the least margin, " + CriterionMarginText(*g) + ")");
  }
  lines.push_back(std::string("Complies: ") + (check.Complies ? "yes" : "no"));
  if (gridValues) {
    const auto table = [&](const char* title, const GridValues& grid) {
      lines.push_back("");
      lines.push_back(std::string(title) + " (lux), " + std::to_string(grid.Rows) + " rows along x " +
                      std::to_string(grid.Columns) + " columns across:");
      for (int r = 1; r <= grid.Rows; ++r) {
        std::string line;
        // Columns are 1-based and At takes the column first; each value is right-aligned in 9
        // characters.
        for (int c = 1; c <= grid.Columns; ++c) line += FormatRight("####0.00", grid.At(c, r), 9);
        lines.push_back(line);
      }
    };
    table("Horizontal illuminance", check.Horizontal);
    if (check.Vertical) table("Vertical illuminance", *check.Vertical);
  }
  return lines;
}

}  // namespace wayglow
