/*
 * Works out the trial grids and figures behind the spacing tables: lux at grid points from the
 * luminaires placed for a trial spacing, the grid's minimum, average and uniformity, and a
 * bisection for the widest spacing a test accepts. Local roads use a fixed 11 by 20 grid over one
 * span. Pathways use columns at most 2 wide and rows at most 2 long, in a horizontal pass (places
 * 0 to 3) or a vertical pass (0, 2, 4, 5). Grids are filled a point at a time through PointLight
 * or, on a vector path, in LightBatch batches through WorkOutLight, with luminaire sums kept in
 * place order. RoundedLessThreshold turns a rounded comparison into one float, so a value can be
 * tested with a plain less-than, as PathPassPointAbove does.
 */
#include "design/spacing_calc.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "design/light_batch.h"

namespace wayglow {

// Precomputes the decimals each limit is compared at and, for Eph and Epv, the least float that
// does not round below the limit.
TestedCriteria MakeTestedCriteria(const Criteria& limits) {
  TestedCriteria t;
  t.Limits = limits;
  t.EavDigits = LimitDigits(limits.Eav);
  t.EphDigits = LimitDigits(limits.Eph);
  t.UpDigits = LimitDigits(limits.Up);
  t.EpvDigits = LimitDigits(limits.Epv);
  t.EphFailBelow = RoundedLessThreshold(limits.Eph, t.EphDigits);
  t.EpvFailBelow = RoundedLessThreshold(limits.Epv, t.EpvDigits);
  return t;
}

namespace {
// Floats in the order of their values as unsigned integers (-0 just below +0).
uint32_t OrderKey(float f) {
  // Negative floats have every bit flipped, so larger magnitudes get smaller keys; non-negative
  // ones gain the top bit and sort above every negative: -0 (0x80000000) maps to 0x7fffffff, +0 to
  // 0x80000000.
  const uint32_t u = std::bit_cast<uint32_t>(f);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
// Inverse of OrderKey: keys with the top bit set came from non-negative floats, the rest from
// flipped negatives.
float FromOrderKey(uint32_t k) { return std::bit_cast<float>((k & 0x80000000u) ? (k & 0x7fffffffu) : ~k); }
}  // namespace

// Returns the least float for which RoundedLess is false, presuming it is true below one point and
// false from there on. Infinity means even the largest float rounds below the limit; -max means
// none does down to the lowest finite float.
float RoundedLessThreshold(float limit, int decimals) {
  const float most = std::numeric_limits<float>::max();
  if (RoundedLess(most, limit, decimals)) return std::numeric_limits<float>::infinity();
  if (!RoundedLess(-most, limit, decimals)) return -most;
  // RoundedLess holds at lo and not at hi.
  uint32_t lo = OrderKey(-most), hi = OrderKey(most);
  // Bisecting keys rather than values splits the representable floats evenly, so this ends within
  // 32 steps with hi at the first key where RoundedLess fails.
  while (hi - lo > 1) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (RoundedLess(FromOrderKey(mid), limit, decimals)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return FromOrderKey(hi);
}

// Scans every point, columns and rows counted from 1; Up is Emax over Eav, so values 2, 4 and 6
// give Eav 4 and Up 1.5. Emin starts at 40000, so a grid whose points all exceed that reports
// 40000.
TrialLtps HorizontalStatistics(const GridValues& grid) {
  TrialLtps ltps;
  float emin = 40000.0f;
  float emax = 0.0f;
  float sum = 0.0f;
  for (int c = 1; c <= grid.Columns; ++c) {
    for (int r = 1; r <= grid.Rows; ++r) {
      const float e = grid.At(c, r);
      if (e < emin) emin = e;
      if (e > emax) emax = e;
      sum = sum + e;
    }
  }
  const float count = static_cast<float>(grid.Columns * grid.Rows);
  ltps.Emin = emin;
  ltps.Emax = emax;
  ltps.Eav = sum / count;
  // A non-positive average gives Up 10000 in place of a division.
  ltps.Up = ltps.Eav > 0.0f ? emax / ltps.Eav : 10000.0f;
  return ltps;
}

float GridMinimum(const GridValues& grid) {
  float emin = 40000.0f;
  for (int c = 1; c <= grid.Columns; ++c) {
    for (int r = 1; r <= grid.Rows; ++r) {
      if (grid.At(c, r) < emin) emin = grid.At(c, r);
    }
  }
  return emin;
}

// Passes only when Emin does not round below the Eph limit, Eav does not round below the Eav limit
// and Up does not round above the Up limit, each at its own decimals.
bool MeetsHorizontalCriteria(const TrialLtps& ltps, const TestedCriteria& criteria) {
  return !(RoundedLess(ltps.Emin, criteria.Limits.Eph, criteria.EphDigits) ||
           RoundedLess(ltps.Eav, criteria.Limits.Eav, criteria.EavDigits) ||
           RoundedGreater(ltps.Up, criteria.Limits.Up, criteria.UpDigits));
}

// Bisects between 1 and 300, raising lo on a complying spacing and lowering hi otherwise,
// presuming that spacings below a complying one also comply. The first trial is 150.5; if it
// fails, the next is 75.75.
float SearchSpacing(const std::function<bool(float)>& complies) {
  float lo = 1.0f;
  float hi = 300.0f;
  float previous = 0.0f;
  float best = 0.0f;
  for (;;) {
    const float s = (lo + hi) / 2.0f;
    // previous starts at 0, so the first trial always runs; the search stops once the midpoint
    // moves less than 0.01.
    if (std::fabs(s - previous) < 0.01f) break;
    previous = s;
    if (complies(s)) {
      lo = s;
      if (s > best) best = s;
    } else {
      hi = s;
    }
  }
  // Every trial lies above 1, so best is either still 0 or above 1; 0 reports that no spacing
  // complied.
  return best <= 0.005f ? 0.0f : best;
}

// With w 20: -700 gives a quarter (5), -300 gives half (10), and 2 stays 2 metres.
float ResolveOffset(float offset, float w) {
  if (offset < -600.0f) return w / 4.0f;
  if (offset <= -100.0f) return w / 2.0f;
  return offset;
}

// The far-side luminaire at the span's start always stands. Arrangement 1 adds a near one at s; 2
// adds far at s plus near at 0 and s; any other value adds far at s.
int LocalLuminaires(int arrangement, float w, float o, float s, float tilt, std::array<LuminairePlace, 4>& out) {
  const float far = w - o;  // the luminaires of rotation 180 stand o in from x = W
  out[0] = {far, 0.0f, 180.0f, tilt, true};
  switch (arrangement) {
    case 1:
      out[1] = {o, s, 0.0f, tilt, true};
      return 2;
    case 2:
      out[1] = {far, s, 180.0f, tilt, true};
      out[2] = {o, 0.0f, 0.0f, tilt, true};
      out[3] = {o, s, 0.0f, tilt, true};
      return 4;
    default:
      out[1] = {far, s, 180.0f, tilt, true};
      return 2;
  }
}

// No value falls below negative infinity, so the whole grid is filled; the probe is discarded.
void LocalGrid(const PreparedIntensities& table, float lumenScale, float h, float w, float s,
               const LuminairePlace* places, int count, GridValues& grid) {
  GridProbe probe;
  LocalGridAbove(table, lumenScale, h, w, s, places, count, -std::numeric_limits<float>::infinity(), probe, grid);
}

bool LocalGridAbove(const PreparedIntensities& table, float lumenScale, float h, float w, float s,
                    const LuminairePlace* places, int count, float failBelow, GridProbe& probe, GridValues& grid) {
  grid.Resize(11, 20);
  std::array<TiltTerms, 4> tilts;
  for (int k = 0; k < count; ++k) tilts[static_cast<size_t>(k)] = MakeTiltTerms(h, places[k].Tilt);
  const LightOptions options{&table, lumenScale, h, h, false, false};
  // Point (i, j) lies at x = (i - 1) * W / 10 across, y = j * S / 20 along.
  const bool vector = ActiveVectorPath() != VectorPath::Off;
  // One batch serves every point or column, its Count reset before each fill. With W 10 and S 40,
  // point (3, 5) lies at x 2, y 10; rows start one step in and end at S.
  LightBatch batch;
  auto point = [&](int i, int j) {
    const float x = static_cast<float>(i - 1) * w / 10.0f;
    const float y = static_cast<float>(j) * s / 20.0f;
    float e = 0.0f;
    if (vector) {
      batch.Count = 0;
      for (int k = 0; k < count; ++k) {
        batch.Add(x - places[k].X, y - places[k].Y, places[k].Rotation, tilts[static_cast<size_t>(k)]);
      }
      WorkOutLight(batch, options);
      // Adds the luminaires in place order, as the scalar loop does, so both paths sum the same
      // terms in the same sequence.
      for (int k = 0; k < count; ++k) e = e + batch.Lux[static_cast<size_t>(k)];
      return e;
    }
    for (int k = 0; k < count; ++k) {
      const LuminairePlace& lum = places[k];
      e = e + PointLight(x - lum.X, y - lum.Y, lum.Rotation, tilts[static_cast<size_t>(k)], options).Lux;
    }
    return e;
  };
  if (!vector) return FillGridAbove(grid, failBelow, probe, point);
  // A column at a time: every luminaire's light at its 20 points in one batch.
  auto column = [&](int i, float* values) {
    const float x = static_cast<float>(i - 1) * w / 10.0f;
    batch.Count = 0;
    for (int k = 0; k < count; ++k) {
      const LuminairePlace& lum = places[k];
      for (int j = 1; j <= 20; ++j) {
        const float y = static_cast<float>(j) * s / 20.0f;
        batch.Add(x - lum.X, y - lum.Y, lum.Rotation, tilts[static_cast<size_t>(k)]);
      }
    }
    WorkOutLight(batch, options);
    for (int j = 0; j < 20; ++j) {
      float e = 0.0f;
      // The batch holds each luminaire's 20 points in turn, so luminaire k's value at row j+1 sits
      // at k * 20 + j.
      for (int k = 0; k < count; ++k) e = e + batch.Lux[static_cast<size_t>(k * 20 + j)];
      values[j] = e;
    }
    // Reports i as the last column worked out.
    return i;
  };
  return FillGridAbove(grid, failBelow, probe, point, column);
}

// The fewest columns that keep each no wider than 2: W 5 gives 3 (about 1.67 each), W 3 gives 2.
int PathColumns(float w) {
  if (w <= 2.0f) return 1;
  int k = 2;
  while (w / static_cast<float>(k) > 2.0f) ++k;
  return k;
}

// Half the span rounded up: S 7 gives 4 rows, S 8 also 4.
int PathRows(float s) {
  const float half = s / 2.0f;
  const float whole = std::floor(half);
  return static_cast<int>(whole) + (half > whole ? 1 : 0);
}

// Centre of column c: W 5 in 3 columns puts column 1 at about 0.83.
float PathColumnX(float w, int columns, int c) {
  const float dx = w / static_cast<float>(columns);
  return static_cast<float>(c - 1) * dx + dx / 2.0f;
}

// Present marks which places stand. Far at 0 always; at s far, or near when staggered; near at 0
// and s only when opposite; far at -s unless staggered; near at -s when staggered or opposite.
// ignoreAdjacentSpan drops both places at -s.
void PathPlaces(int arrangement, bool ignoreAdjacentSpan, float w, float o, float s, float tilt,
                std::array<LuminairePlace, 6>& places) {
  const bool staggered = arrangement == 1;
  const bool opposite = arrangement == 2;
  const float far = w - o;
  places[0] = {far, 0.0f, 180.0f, tilt, true};
  places[1] = staggered ? LuminairePlace{o, s, 0.0f, tilt, true} : LuminairePlace{far, s, 180.0f, tilt, true};
  places[2] = {o, 0.0f, 0.0f, tilt, opposite};
  places[3] = {o, s, 0.0f, tilt, opposite};
  places[4] = {far, -s, 180.0f, tilt, !staggered && !ignoreAdjacentSpan};
  places[5] = {o, -s, 0.0f, tilt, (staggered || opposite) && !ignoreAdjacentSpan};
}

// The horizontal pass takes the spans at 0 and s, the vertical pass those at 0 and -s.
const std::array<int, 4>& PathPassPlaceIndices(bool vertical) {
  static constexpr std::array<int, 4> kHorizontalPlaces{0, 1, 2, 3};
  static constexpr std::array<int, 4> kVerticalPlaces{0, 2, 4, 5};
  return vertical ? kVerticalPlaces : kHorizontalPlaces;
}

void PathGridPass(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                  const std::array<LuminairePlace, 6>& places, float planeHeight, GridValues& grid) {
  GridProbe probe;
  PathGridPassAbove(table, lumenScale, mountingHeight, w, s, places, planeHeight,
                    -std::numeric_limits<float>::infinity(), probe, grid);
}

namespace {

// One pass over a pathway grid, set up once per trial: the places of the
// pass that stand, in their order, each with its tilt's terms.
class PathPass {
 public:
  // Keeps pointers into the caller's places, which must outlive the pass. A nonzero plane height
  // makes the pass vertical, and the tilt terms use the distance to that plane.
  PathPass(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
           const std::array<LuminairePlace, 6>& places, float planeHeight)
      : w_(w), columns_(PathColumns(w)), rows_(PathRows(s)) {
    // Rows are spread evenly, so row r lies at r * dy and the last at S.
    dy_ = s / static_cast<float>(rows_);
    const float v = mountingHeight - planeHeight;  // negative below the plane
    depth_ = std::fabs(v);
    const bool vertical = planeHeight != 0.0f;
    options_ = {&table, lumenScale, v, depth_, vertical, true};
    const std::array<int, 4>& taken = PathPassPlaceIndices(vertical);
    for (int k = 0; k < 4; ++k) {
      const LuminairePlace& lum = places[static_cast<size_t>(taken[static_cast<size_t>(k)])];
      if (!lum.Present) continue;
      lums_[static_cast<size_t>(count_)] = &lum;
      tilts_[static_cast<size_t>(count_)] = MakeTiltTerms(depth_, lum.Tilt);
      ++count_;
    }
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // The sum at point (c, r) over the places in their order.
  float Point(int c, int r) const {
    float sum = 0.0f;
    // A vector-path point goes through the batch as a one-row column, giving the same sum order as
    // WorkOutColumns.
    if (ActiveVectorPath() != VectorPath::Off) {
      batch_.Count = 0;
      AddColumn(c, r, r);
      WorkOutLight(batch_, options_);
      SumRows(0, 1, &sum);
      return sum;
    }
    const float x = PathColumnX(w_, columns_, c);
    for (int k = 0; k < count_; ++k) {
      const LuminairePlace& lum = *lums_[static_cast<size_t>(k)];
      const float t = static_cast<float>(r) * dy_ - lum.Y;
      sum = sum + PointLight(x - lum.X, t, lum.Rotation, tilts_[static_cast<size_t>(k)], options_).Lux;
    }
    return sum;
  }

  // The sums of column c, rows 1 to Rows(), and of as many whole columns
  // after it as fill a batch, stored one column after another from `values`;
  // a column too long for one batch goes in batches of whole rows. Returns
  // the last column worked out.
  int WorkOutColumns(int c, float* values) const {
    // With no place standing, column c is all zeros.
    if (count_ == 0) {
      std::fill(values, values + rows_, 0.0f);
      return c;
    }
    // A column too long for one batch is split into batches of whole rows, each laid out luminaire
    // by luminaire, so SumRows reads it with that batch's row count.
    if (rows_ * count_ > kLightBatch) {
      const int chunk = kLightBatch / count_;
      for (int first = 1; first <= rows_; first += chunk) {
        const int last = std::min(rows_, first + chunk - 1);
        batch_.Count = 0;
        AddColumn(c, first, last);
        WorkOutLight(batch_, options_);
        SumRows(0, last - first + 1, values + first - 1);
      }
      return c;
    }
    // Otherwise as many whole columns as fit are packed, each taking rows * count_ entries, capped
    // at the last column.
    const int last = std::min(columns_, c + kLightBatch / (rows_ * count_) - 1);
    batch_.Count = 0;
    for (int column = c; column <= last; ++column) AddColumn(column, 1, rows_);
    WorkOutLight(batch_, options_);
    for (int column = c; column <= last; ++column) {
      SumRows((column - c) * rows_ * count_, rows_, values + (column - c) * rows_);
    }
    return last;
  }

 private:
  // Adds the points of column c, rows first to last, to the batch: each
  // luminaire's in turn.
  void AddColumn(int c, int first, int last) const {
    // Rows follow one another within each luminaire, giving the k * n + r layout SumRows reads.
    const float x = PathColumnX(w_, columns_, c);
    for (int k = 0; k < count_; ++k) {
      const LuminairePlace& lum = *lums_[static_cast<size_t>(k)];
      for (int r = first; r <= last; ++r) {
        batch_.Add(x - lum.X, static_cast<float>(r) * dy_ - lum.Y, lum.Rotation, tilts_[static_cast<size_t>(k)]);
      }
    }
  }

  // The sums over the luminaires, in their order, of the n rows added from
  // `base` of the batch.
  void SumRows(int base, int n, float* values) const {
    for (int r = 0; r < n; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < count_; ++k) sum = sum + batch_.Lux[static_cast<size_t>(base + k * n + r)];
      values[r] = sum;
    }
  }

  float w_;
  int columns_, rows_;
  float dy_ = 0, depth_ = 0;
  LightOptions options_;
  // Mutable because the const Point and WorkOutColumns refill it.
  mutable LightBatch batch_;
  std::array<const LuminairePlace*, 4> lums_{};
  std::array<TiltTerms, 4> tilts_;
  int count_ = 0;
};

}  // namespace

// Sizes the grid to the pass before filling it, adding WorkOutColumns as the column worker on a
// vector path.
bool PathGridPassAbove(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                       const std::array<LuminairePlace, 6>& places, float planeHeight, float failBelow,
                       GridProbe& probe, GridValues& grid) {
  const PathPass pass(table, lumenScale, mountingHeight, w, s, places, planeHeight);
  grid.Resize(pass.Columns(), pass.Rows());
  auto point = [&](int c, int r) { return pass.Point(c, r); };
  if (ActiveVectorPath() == VectorPath::Off) return FillGridAbove(grid, failBelow, probe, point);
  return FillGridAbove(grid, failBelow, probe, point,
                       [&](int c, float* values) { return pass.WorkOutColumns(c, values); });
}

bool PathPassPointAbove(const PreparedIntensities& table, float lumenScale, float mountingHeight, float w, float s,
                        const std::array<LuminairePlace, 6>& places, float planeHeight, float failBelow,
                        GridProbe point) {
  const PathPass pass(table, lumenScale, mountingHeight, w, s, places, planeHeight);
  // Clamps the probe to the grid's last column and row, works out that one point, and passes
  // unless it is below failBelow.
  return !(pass.Point(std::min(point.Column, pass.Columns()), std::min(point.Row, pass.Rows())) < failBelow);
}

}  // namespace wayglow
