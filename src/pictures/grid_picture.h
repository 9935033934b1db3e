#pragma once
// The numbers behind the grid heat map of a spacing table: for one height and
// width with a compliant spacing, the grid values its grid page prints (those
// of the last compliant trial, handed over by the spacing run, never worked
// out again), where each point lies and the luminaires of that trial.
//
// Plan frame of the grid: x across the road or path from its edge, y along it
// from luminaire 1. Metres and lux.
#include <string>
#include <vector>

#include "design/spacing_table.h"

namespace wayglow {

struct GridPicture {
  SpacingMode Mode = SpacingMode::LocalRoads;
  bool Vertical = false;  // the vertical illuminance grid of a pathway
  float Height = 0, Width = 0, Spacing = 0;
  GridValues Values;                    // column-major, 1-based, as the grid page
  std::vector<float> X, Y;              // X[c - 1] of column c, Y[r - 1] of row r
  std::vector<LuminairePlace> Places;   // luminaires present in the trial
  float Emin = 0, Eav = 0, Emax = 0;    // over the grid, as the compliance test counts them
  std::string Error;                    // empty when the picture can be drawn
};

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
