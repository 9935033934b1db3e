#pragma once
// The calculation inside the spacing tables: luminaire places, calculation
// grids, the light technical parameters of one spacing and the bisection for
// the largest compliant spacing. Single precision throughout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "design/categories.h"
#include "design/photometric.h"

namespace wayglow {

// A luminaire standing at (X, Y) in the plan frame, its front turned to the
// plan azimuth `Rotation`, tilted by the upcast angle.
struct LuminairePlace {
  float X = 0, Y = 0, Rotation = 0, Tilt = 0;
  bool Present = false;
};

// Illuminance values over a grid of Columns x Rows points, column-major, 1-based.
struct GridValues {
  int Columns = 0, Rows = 0;
  std::vector<float> Values;
  void Resize(int columns, int rows) {
    Columns = columns;
    Rows = rows;
    Values.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0.0f);
  }
  float& At(int column, int row) { return Values[static_cast<size_t>(column - 1) * Rows + (row - 1)]; }
  float At(int column, int row) const { return Values[static_cast<size_t>(column - 1) * Rows + (row - 1)]; }
};

// The limits a spacing is tested against, each with its rounding digits, and
// for the two minimum criteria the value below which one grid point decides
// that a trial fails (the minimum can only be lower).
struct TestedCriteria {
  Criteria Limits;
  int EavDigits = 0, EphDigits = 0, UpDigits = 0, EpvDigits = 0;
  float EphFailBelow = 0, EpvFailBelow = 0;
};
TestedCriteria MakeTestedCriteria(const Criteria& limits);

// The least float v for which RoundedLess(v, limit, decimals) is false. The
// rounding is monotone, so every float below it, and no other, is rounded
// below the limit.
float RoundedLessThreshold(float limit, int decimals);

// The grid point a trial works out first: the point that failed the previous
// trial, or the weakest point of the previous complete grid.
struct GridProbe {
  int Column = 1, Row = 1;
};

// Fills a sized grid with point(column, row), the probe first. At the first
// value below `failBelow` it stops, moves the probe there and returns false
// (the grid is then incomplete). A complete grid moves the probe to its
// weakest point. Each point's value does not depend on the order of filling.
// With `column`, column(c, values) writes the values of column c and maybe
// of some columns after it into the grid (values points at column c) and
// returns the last column it wrote; they are then checked in the same order.
template <typename PointValue, typename ColumnValues = std::nullptr_t>
bool FillGridAbove(GridValues& grid, float failBelow, GridProbe& probe, PointValue point,
                   ColumnValues column = nullptr) {
  if (probe.Column > grid.Columns || probe.Row > grid.Rows) probe = {std::min(probe.Column, grid.Columns),
                                                                      std::min(probe.Row, grid.Rows)};
  const float first = point(probe.Column, probe.Row);
  if (first < failBelow) return false;
  grid.At(probe.Column, probe.Row) = first;
  int ready = 0;  // the columns written so far
  for (int c = 1; c <= grid.Columns; ++c) {
    if constexpr (!std::is_same_v<ColumnValues, std::nullptr_t>) {
      if (c > ready) ready = column(c, &grid.At(c, 1));
    }
    for (int r = 1; r <= grid.Rows; ++r) {
      if (c == probe.Column && r == probe.Row) continue;
      float e;
      if constexpr (std::is_same_v<ColumnValues, std::nullptr_t>) {
        e = point(c, r);
      } else {
        e = grid.At(c, r);
      }
      if (e < failBelow) {
        probe = {c, r};
        return false;
      }
      grid.At(c, r) = e;
    }
  }
  GridProbe weakest;
  float least = grid.At(1, 1);
  for (int c = 1; c <= grid.Columns; ++c) {
    for (int r = 1; r <= grid.Rows; ++r) {
      if (grid.At(c, r) < least) {
        least = grid.At(c, r);
        weakest = {c, r};
      }
    }
  }
  probe = weakest;
  return true;
}

// The light technical parameters of one spacing.
struct TrialLtps {
  float Eav = 0, Emin = 0, Up = 0, Emax = 0, Ev = 0;
};

// Grid statistics, the points visited column by column (across index outer,
// along index inner): Emin from 40000, Emax from 0, Eav = sum / count,
// Up = Emax / Eav, or 10000 when Eav is 0.
TrialLtps HorizontalStatistics(const GridValues& grid);
// The smallest value of the grid, from 40000.
float GridMinimum(const GridValues& grid);

// True when the horizontal LTPs meet the limits (Epv is tested by the caller).
bool MeetsHorizontalCriteria(const TrialLtps& ltps, const TestedCriteria& criteria);

// The largest spacing between 1 and 300 m for which `complies` holds, by
// bisection with single-precision midpoints; stops when two midpoints lie less
// than 0.01 m apart (14 trials). 0 when nothing complied (best <= 0.005).
float SearchSpacing(const std::function<bool(float)>& complies);

// Local roads: the luminaires of an arrangement (0 single, 1 staggered, 2
// opposite) for reserve width w, resolved offset o and spacing s, in the order
// of the arrangement table.
int LocalLuminaires(int arrangement, float w, float o, float s, float tilt, std::array<LuminairePlace, 4>& out);
// The offset in metres: W / 4 for the quarter-reserve code (below -600), W / 2
// for the half-reserve code (-600 up to -100), else the offset itself.
float ResolveOffset(float offset, float w);
// The 11 x 20 grid of a local road (x = (i - 1) * W / 10, y = j * S / 20).
void LocalGrid(const PreparedIntensities& table, float lumenScale, float h, float w, float s,
               const LuminairePlace* places, int count, GridValues& grid);
// The same grid, given up at its first point below `failBelow` (FillGridAbove).
bool LocalGridAbove(const PreparedIntensities& table, float lumenScale, float h, float w, float s,
                    const LuminairePlace* places, int count, float failBelow, GridProbe& probe, GridValues& grid);

// Pathways: the number of grid columns across a path of width w (1 when
// w <= 2, else the smallest k >= 2 with w / k <= 2) and the rows along a
// spacing s (s / 2 rounded up).
int PathColumns(float w);
int PathRows(float s);
float PathColumnX(float w, int columns, int c);
// The six luminaire places of a pathway for width w, offset o, spacing s.
void PathPlaces(int arrangement, bool ignoreAdjacentSpan, float w, float o, float s, float tilt,
                std::array<LuminairePlace, 6>& places);
// The places of PathPlaces (their indices) a pass sums, in its order: the
// horizontal pass places 1 to 4, the vertical pass places 1, 3, 5 and 6.
const std::array<int, 4>& PathPassPlaceIndices(bool vertical);
// One pass over the pathway grid: horizontal illuminance (plane height 0,
// places 1 to 4) or vertical illuminance on the plane `planeHeight` above the
// ground facing back along the path (places 1, 3, 5 and 6).
void PathGridPass(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                  const std::array<LuminairePlace, 6>& places, float planeHeight, GridValues& grid);
// The same pass, given up at its first point below `failBelow` (FillGridAbove).
bool PathGridPassAbove(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                       const std::array<LuminairePlace, 6>& places, float planeHeight, float failBelow,
                       GridProbe& probe, GridValues& grid);
// The check of one point of that pass (brought inside the grid) before the
// grids of a trial: false when its value is below `failBelow`.
bool PathPassPointAbove(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                        const std::array<LuminairePlace, 6>& places, float planeHeight, float failBelow,
                        GridProbe point);

}  // namespace wayglow
