#pragma once
// One design checked at a spacing the designer chose, and the largest
// compliant spacing of one mounting height and width: the one engine of the
// spacing tables (the same grid, the same single-precision sums, the same
// rounded limit tests), for the tables, the design report, `quillon-cli
// check` and any window that asks "does this spacing comply?".
//
// A check at the spacing a table printed as the maximum gives the LTPs of
// the table's LTP list to the last bit; the table's search and a check share
// every step but the search's early exit at a point below the Eph limit.
#include <optional>
#include <string>
#include <vector>

#include "design/design_setup.h"
#include "design/photometric.h"
#include "design/spacing_calc.h"
#include "design/spacing_report.h"
#include "photometry/luminaire_data.h"

namespace wayglow {

// Everything a spacing is tested with besides the height, width and spacing:
// the arrangement, the luminaire's light and the criteria. Made once per
// I-table and set-up.
struct SpacingConditions {
  SpacingMode Mode = SpacingMode::LocalRoads;
  int Arrangement = 0;                   // 0 single sided, 1 staggered, 2 opposite
  float Offset = kOffsetQuarterReserve;  // metres, or an offset code (ResolveOffset)
  bool IgnoreAdjacentSpan = false;       // pathways
  float Tilt = 0;                        // the upcast angle, degrees
  float Scale = 0;                       // LumenScale: lamp flux x MF x de-rating / 1000
  TestedCriteria Criteria;
  bool EvCalculated = false;             // pathways: the vertical grid is worked out
  bool EpvAssessed = false;              // pathways: and Epv counts towards compliance
  float EpvPlaneHeight = 1.5f;           // metres above the ground
};

// The conditions of a spacing table: `epvSwitch` is the category's "work out
// the vertical illuminance" ("Y"); Epv counts on pathways outside P4 and P5.
SpacingConditions MakeSpacingConditions(SpacingMode mode, const DesignSetup& setup, const LuminaireData& luminaire,
                                        float fluxDeratingFactor, const Criteria& limits, bool epvSwitch,
                                        float epvPlaneHeight);

// Why a height and width is not calculated at all ("" when it is): a pathway
// at a mounting height of 1.5 m, or opposite luminaires that meet or cross
// over the path.
std::string SkippedReason(const SpacingConditions& conditions, float height, float width);

// The largest compliant spacing of one height and width (0 for none), the
// LTPs at it and, with `keepGrids`, the grids and luminaires of that trial.
struct SpacingSearch {
  float Spacing = 0;
  TrialLtps Best;
  GridValues KeptH, KeptV;
  std::vector<LuminairePlace> KeptPlaces;
};
SpacingSearch SearchMaximumSpacing(const PreparedIntensities& table, const SpacingConditions& conditions, float height,
                                   float width, bool keepGrids);

// One criterion against the value the grid gave, tested as the table tests
// it (rounded to the limit's digits). `Margin` is the room left, relative to
// the limit: (value - limit) / limit for a minimum, (limit - value) / limit
// for Up; negative when it fails.
struct CriterionResult {
  std::string Name;  // "Eph", "Eav", "Up", "Epv"
  float Value = 0, Limit = 0;
  int Digits = 0;       // the rounding of the test
  bool AtLeast = true;  // a minimum (Up is a maximum)
  bool Met = false;
  float Margin = 0;
};

// A chosen design: mounting height, width and spacing, checked.
struct DesignCheck {
  SpacingMode Mode = SpacingMode::LocalRoads;
  float Height = 0, Width = 0, Spacing = 0;
  float Offset = 0;  // resolved, metres
  std::string Skipped;             // not calculated (SkippedReason); nothing below is set
  TrialLtps Ltps;                  // Eav, Emin (Eph), Up, Emax and Ev (pathways with Ev worked out)
  std::vector<CriterionResult> Criteria;  // Eph, Eav, Up, then Epv when assessed
  bool Complies = false;
  int Governing = -1;              // index into Criteria: the least margin (the first of equals)
  GridValues Horizontal;
  std::optional<GridValues> Vertical;   // pathways with Ev worked out
  std::vector<LuminairePlace> Places;   // the luminaires present

  const CriterionResult* GoverningCriterion() const {
    return Governing >= 0 ? &Criteria[static_cast<size_t>(Governing)] : nullptr;
  }
};

// Checks spacing `spacing` at one mounting height and width: the whole grid
// (and the vertical grid) worked out as the table works out a trial, each
// criterion tested and the one with the least margin named.
DesignCheck CheckDesign(const PreparedIntensities& table, const SpacingConditions& conditions, float height,
                        float width, float spacing);

// Reads chosen designs typed as "H:W:S[,H:W:S...]" (metres, such as
// "7:16:45,7.5:16:40"); false with `error` naming the one that is not, or a
// spacing outside 1 to 300 m.
bool ParseChosenDesigns(const std::string& text, std::vector<ChosenDesign>& designs, std::string& error);
// "7:16:45", as ParseChosenDesigns reads it back.
std::string ChosenDesignsText(const std::vector<ChosenDesign>& designs);

// ------------------------------------------------------------ the check as text

// A criterion's value and limit rounded as the LTP list prints them:
// "0.94 lux", ">= 0.85 lux", "4", "<= 10"; its margin "+10.6 %".
std::string CriterionValueText(const CriterionResult& criterion);
std::string CriterionLimitText(const CriterionResult& criterion);
std::string CriterionMarginText(const CriterionResult& criterion);
// "Eph (minimum illuminance)".
std::string CriterionTitle(const std::string& name);
// A maximum compliant spacing as the spacing table prints it ("45.0 m"), or,
// when that figure rounds up past the maximum (48.996 prints 49.0, and a
// design at 49.0 m fails), the maximum to the millimetre below it with the
// table's figure: "48.996 m (the spacing table rounds it up to 49.0 m)".
// "none" for no compliant spacing.
std::string MaximumSpacingText(float maximum);

// The short report of a check (`quillon-cli check`): the design, each
// criterion, the governing one and the scriptable line "Complies: yes|no".
// `maximum` is the table's largest compliant spacing at this height and
// width (0 for none); `gridValues` adds the grid's values.
std::vector<std::string> DesignCheckLines(const DesignCheck& check, float maximum, bool gridValues);

}  // namespace wayglow
