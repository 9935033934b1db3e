#pragma once
// The numbers behind the grid heat map of a spacing table: for one height and
// width with a compliant spacing, the grid values its grid page prints (those
// of the last compliant trial, handed over by the spacing run, never worked
// out again), where each point lies and the luminaires of that trial.
//
// Plan frame of the grid: x across the road or path from its edge, y along it
// from the luminaires at y = 0. Metres and lux. The picture is drawn as the
// grid page prints it: row 1 at the top, column 1 at the left.
#include <string>
#include <vector>

#include "design/spacing_table.h"

namespace wayglow {

// One criterion of the run against the value of the picture's grid.
struct CriterionCheck {
  std::string Name;  // "Eav", "Eph", "Up", "Epv"
  float Value = 0, Limit = 0;
  bool AtLeast = true;  // the value must be at least the limit (else at most)
  bool Met = false;     // tested as the spacing run tests it (rounded to the limit's digits)
};

struct GridPicture {
  SpacingMode Mode = SpacingMode::LocalRoads;
  bool Vertical = false;  // the vertical illuminance grid of a pathway
  float Height = 0, Width = 0, Spacing = 0;
  GridValues Values;                    // column-major, 1-based, as the grid page
  std::vector<float> X, Y;              // X[c - 1] of column c, Y[r - 1] of row r
  std::vector<LuminairePlace> Places;   // luminaires present in the trial
  // Whether the grid sums the light of each place: every luminaire of a
  // local road; on a pathway the horizontal grid those of the span (y = 0
  // and y = S), the vertical grid those at y = 0 and of the span behind
  // (y = -S), as its plane faces back along the path.
  std::vector<bool> Counted;
  float StepX = 0, StepY = 0;           // the distance between points across and along
  // The number the grid page gives each place: a local road's page calls the
  // line at y = S "Luminaire 1" and the line at y = 0 "Luminaire 2"; a
  // pathway's page calls the line at y = 0 "Luminaire 1".
  std::vector<int> Numbers;
  float Emin = 0, Eav = 0, Emax = 0;    // over the grid, as the compliance test counts them
  int MinColumn = 0, MinRow = 0;        // the first point (column by column) holding Emin
  std::vector<CriterionCheck> Checks;   // empty when the run's limits are not known
  std::string Error;                    // empty when the picture can be drawn
};

// The numbers of the luminaires standing on the line y = 0: the row of
// points there is not calculated (the grid's rows start one step after it).
std::vector<int> ExcludedRowLuminaires(const GridPicture& picture);

// "Eav 7.12 lx, at least 7: met"; "Up 4.31, at most 10: not met".
std::string CriterionText(const CriterionCheck& check);

// The picture of one compliant grid; `vertical` picks a pathway's vertical
// illuminance grid (Error when the run did not calculate it).
GridPicture MakeGridPicture(const CompliantGrid& grid, bool vertical = false);

// The grid of height h and width w among those of a run (to the 0.001 m the
// set-up's steps are counted to); nullptr with `error` set when that height
// and width had no compliant spacing or was not in the run.
const CompliantGrid* FindCompliantGrid(const std::vector<CompliantGrid>& grids, float h, float w, std::string& error);

struct AppState;
// Whether the report viewer offers the heat maps: it shows a spacing table
// and the desktop holds the grids of the last one it ran.
bool ViewerOffersGridPictures(const AppState& state);

}  // namespace wayglow
