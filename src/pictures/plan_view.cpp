/*
 * Computes the ground illuminance around one luminaire on a square grid, then contours it into
 * isolux lines and places their labels. MakePlanView fills the grid row by row through batches of
 * WorkOutLight and tracks the maximum. ValueAt and Interpolated read the grid back. IsoluxLevels
 * and IsoluxLines contour it by marching squares. PlaceIsoluxLabels orients each label by the
 * grid's gradient and tests it against the other labels, the keep-out boxes and the other lines
 * with separating-axis and clipping tests. A view with Error set gives no lines. MakePlanEdges
 * works alone, giving the reserve or path edges across the frame.
 */
#include "pictures/plan_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/light_batch.h"
#include "design/photometric.h"
#include "design/spacing_calc.h"
#include "pictures/picture_text.h"

namespace wayglow {

float PlanView::ValueAt(float x, float y) const {
  // Points up to half a step beyond the edge are accepted, since their nearest grid point is an
  // edge point; the negated comparisons also reject NaN coordinates.
  if (Points <= 0 || !(std::fabs(x) <= Half + Step / 2.0f) || !(std::fabs(y) <= Half + Step / 2.0f)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  // Rounding to the nearest step and offsetting by Centre gives the index; e.g. Step 0.5, Centre
  // 100, x = 1.2 gives lround(2.4) = 2, so ix = 102. The clamp covers the half-step rim.
  const int ix = std::clamp(static_cast<int>(std::lround(x / Step)) + Centre(), 0, Points - 1);
  const int iy = std::clamp(static_cast<int>(std::lround(y / Step)) + Centre(), 0, Points - 1);
  return At(ix, iy);
}

float PlanView::Interpolated(float x, float y) const {
  // A cell needs two points per side; unlike ValueAt, the square ends exactly at plus or minus
  // Half.
  if (Points < 2 || !(std::fabs(x) <= Half) || !(std::fabs(y) <= Half)) return std::numeric_limits<float>::quiet_NaN();
  const float last = static_cast<float>(Points - 1);
  const float fx = std::clamp(x / Step + static_cast<float>(Centre()), 0.0f, last);
  const float fy = std::clamp(y / Step + static_cast<float>(Centre()), 0.0f, last);
  // The lower index is held at Points - 2 so that ix + 1 stays in range; on the far edge fx = last
  // gives ix = Points - 2 and tx = 1.
  const int ix = std::min(static_cast<int>(fx), Points - 2), iy = std::min(static_cast<int>(fy), Points - 2);
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  const float near = At(ix, iy) + tx * (At(ix + 1, iy) - At(ix, iy));
  const float far = At(ix, iy + 1) + tx * (At(ix + 1, iy + 1) - At(ix, iy + 1));
  // Linear along x on the two rows, then linear along y between them.
  return near + ty * (far - near);
}

PlanView MakePlanView(const ITable& table, float lumenScale, float h, float tilt, float minHeight, int points,
                      float heights) {
  PlanView view;
  view.Height = h;
  view.Tilt = tilt;
  // The negated range tests also reject a NaN height or tilt.
  if (!(h >= minHeight && h <= kMaxPlanHeight)) {
    view.Error = "The mounting height must be from " + PictureNumber(minHeight) + " to " + PictureNumber(kMaxPlanHeight) +
                 " m for a plan view (" + PictureNumber(h) + " m was asked).";
    return view;
  }
  if (!(tilt >= 0.0f && tilt <= kMaxUpcast)) {
    view.Error = "The upcast angle must be from 0 to 45 degrees for a plan view.";
    return view;
  }
  // Only an odd count of at least 3 puts the points symmetrically from -Half to +Half with one at
  // 0; any other count falls back to kPlanPoints.
  if (points < 3 || points % 2 == 0) points = kPlanPoints;
  view.Points = points;
  view.Half = heights * h;
  // With the defaults, Half = 4h and Step = Half / 100; e.g. h = 10 m gives Half 40 m and Step 0.4
  // m.
  view.Step = view.Half / static_cast<float>(points / 2);
  view.Lux.resize(static_cast<size_t>(points) * static_cast<size_t>(points));
  const PreparedIntensities prepared = PrepareIntensities(table);
  // options holds a pointer to prepared, so prepared must stay alive through every WorkOutLight
  // call below.
  const LightOptions options{&prepared, lumenScale, h, h, false, false};
  const TiltTerms terms = MakeTiltTerms(h, tilt);
  LightBatch batch;
  for (int iy = 0; iy < points; ++iy) {
    const float y = view.X(iy);
    // The points of a row in batches; the luminaire faces +x (rotation 0), as
    // a luminaire on the near kerb of a local road faces the road.
    for (int first = 0; first < points; first += kLightBatch) {
      const int last = std::min(points, first + kLightBatch);
      // The batch is reused, so Count is reset for each slice; batch.Lux is then read by index
      // relative to first.
      batch.Count = 0;
      for (int ix = first; ix < last; ++ix) batch.Add(view.X(ix), y, 0.0f, terms);
      WorkOutLight(batch, options);
      for (int ix = first; ix < last; ++ix) {
        const float e = batch.Lux[static_cast<size_t>(ix - first)];
        view.Lux[static_cast<size_t>(iy) * static_cast<size_t>(points) + static_cast<size_t>(ix)] = e;
        // Strict > keeps the first point of the highest value in row order; Max starts at 0, so it
        // only moves for a positive value.
        if (e > view.Max) {
          view.Max = e;
          view.MaxX = view.X(ix);
          view.MaxY = y;
        }
      }
    }
  }
  // When no point rises above 0 lux (NaN never compares greater), the view is marked undrawable,
  // though its grid stays filled.
  if (!(view.Max > 0.0f)) view.Error = "No light from this I-table reaches the ground around the luminaire.";
  return view;
}

PlanEdges MakePlanEdges(float w, float offset, bool pathway) {
  // A road reserve's stored offset goes through ResolveOffset with the width; a path's offset is
  // used as given.
  const float o = pathway ? offset : ResolveOffset(offset, w);
  // The luminaire is at x = 0, so the edge behind is at -o and the edge ahead at w - o; e.g. w 12,
  // o 3 gives -3 and 9.
  return {-o, w - o, pathway};
}

std::vector<float> IsoluxLevels(float max, int count) {
  std::vector<float> levels;
  // Candidates ascend 0.1, 0.2, 0.5, 1, 2, 5, ... up to 500000; only those strictly below max are
  // kept.
  for (double decade = 0.1; decade < 1e6; decade *= 10.0) {
    for (double m : {1.0, 2.0, 5.0}) {
      const float level = static_cast<float>(m * decade);
      if (level < max) levels.push_back(level);
    }
  }
  // Dropping from the front keeps the highest; e.g. max 30 gives the eight levels 0.1 to 20,
  // trimmed to the seven from 0.2.
  if (static_cast<int>(levels.size()) > count) levels.erase(levels.begin(), levels.end() - count);
  return levels;
}

std::vector<IsoluxLine> IsoluxLines(const PlanView& view) {
  std::vector<IsoluxLine> lines;
  // An undrawable view, or one with no cells, gives no lines.
  if (!view.Error.empty() || view.Points < 2) return lines;
  const int n = view.Points;
  for (float level : IsoluxLevels(view.Max)) {
    IsoluxLine line;
    line.Level = level;
    // Marching squares over each cell of four points; a cell whose corners
    // alternate takes the side of its mean.
    for (int iy = 0; iy + 1 < n; ++iy) {
      for (int ix = 0; ix + 1 < n; ++ix) {
        // Corners go round the cell in order (ix,iy), (ix+1,iy), (ix+1,iy+1), (ix,iy+1); X also
        // gives the y coordinate because both axes use the same Centre and Step.
        const std::array<float, 4> e{view.At(ix, iy), view.At(ix + 1, iy), view.At(ix + 1, iy + 1), view.At(ix, iy + 1)};
        const std::array<float, 4> px{view.X(ix), view.X(ix + 1), view.X(ix + 1), view.X(ix)};
        const std::array<float, 4> py{view.X(iy), view.X(iy), view.X(iy + 1), view.X(iy + 1)};
        int inside = 0;
        // Bit k set means corner k is at or above the level; 0 or 15 means the level does not
        // cross the cell.
        for (int k = 0; k < 4; ++k) inside |= (e[static_cast<size_t>(k)] >= level ? 1 : 0) << k;
        if (inside == 0 || inside == 15) continue;
        // The crossing on each side k (corner k to corner k + 1).
        std::array<std::array<float, 2>, 4> cross{};
        std::array<bool, 4> crossed{};
        for (int k = 0; k < 4; ++k) {
          const size_t a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % 4);
          if (((inside >> k) & 1) == ((inside >> ((k + 1) % 4)) & 1)) continue;
          // The two ends lie on opposite sides of the level, so their values differ; t runs from 0
          // at corner a to 1 at corner b.
          const float t = (level - e[a]) / (e[b] - e[a]);
          cross[a] = {px[a] + t * (px[b] - px[a]), py[a] + t * (py[b] - py[a])};
          crossed[a] = true;
        }
        std::vector<size_t> sides;
        for (size_t k = 0; k < 4; ++k) {
          if (crossed[k]) sides.push_back(k);
        }
        // Crossed sides come in pairs; four of them mean the diagonally opposite corners are
        // inside, a saddle.
        if (sides.size() == 4) {
          // A saddle: pair the sides so that the mean's side stays joined.
          const bool centreInside = (e[0] + e[1] + e[2] + e[3]) / 4.0f >= level;
          const bool corner0Inside = (inside & 1) != 0;
          // If the mean agrees with corner 0, corners 0 and 2 join through the centre and the
          // segments cut off corners 1 and 3 (sides 0-1 and 2-3); otherwise 3-0 and 1-2 cut off
          // corners 0 and 2.
          if (centreInside == corner0Inside) sides = {0, 1, 2, 3};
          else sides = {3, 0, 1, 2};
        }
        // Consecutive entries of sides make one segment each.
        for (size_t k = 0; k + 1 < sides.size(); k += 2) {
          line.Segments.push_back({cross[sides[k]][0], cross[sides[k]][1], cross[sides[k + 1]][0], cross[sides[k + 1]][1]});
        }
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool IsoluxLabel::Covers(float x, float y) const {
  // Rotates the offset from the label's centre into the label's own axes and compares it with the
  // half sizes.
  const double a = static_cast<double>(Angle) * 3.14159265358979323846 / 180.0;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  const float dx = x - X, dy = y - Y;
  return std::fabs(dx * ux + dy * uy) <= Width / 2.0f && std::fabs(-dx * uy + dy * ux) <= Height / 2.0f;
}

namespace {

// A label's rectangle: centre, unit vector along it, half sizes.
struct Oriented {
  float Cx = 0, Cy = 0, Ux = 1, Uy = 0, Hw = 0, Hh = 0;
  std::array<std::array<float, 2>, 4> Corners() const {
    // a is the half-width vector along (Ux, Uy) and b the half-height vector at right angles to
    // it; the corners go round the rectangle in order.
    const float ax = Ux * Hw, ay = Uy * Hw, bx = -Uy * Hh, by = Ux * Hh;
    return {{{Cx - ax - bx, Cy - ay - by}, {Cx + ax - bx, Cy + ay - by}, {Cx + ax + bx, Cy + ay + by},
             {Cx - ax + bx, Cy - ay + by}}};
  }
};

Oriented FromBox(const PlanBox& b) {
  // Keep-out boxes are axis aligned; fabs lets each pair of coordinates come in either order.
  return {(b.X0 + b.X1) / 2.0f, (b.Y0 + b.Y1) / 2.0f, 1.0f, 0.0f, std::fabs(b.X1 - b.X0) / 2.0f,
          std::fabs(b.Y1 - b.Y0) / 2.0f};
}

// Separating axes: two rectangles overlap unless the corners of one lie
// beyond a side of the other.
bool Overlap(const Oriented& a, const Oriented& b) {
  const auto ca = a.Corners(), cb = b.Corners();
  // For two rectangles the four side directions, two from each, are the only axes to test; the
  // first axis on which the projections do not meet proves them apart. Touching counts as overlap.
  for (const Oriented* r : {&a, &b}) {
    for (const std::array<float, 2> axis : {std::array<float, 2>{r->Ux, r->Uy}, std::array<float, 2>{-r->Uy, r->Ux}}) {
      float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
      for (size_t k = 0; k < 4; ++k) {
        const float pa = ca[k][0] * axis[0] + ca[k][1] * axis[1], pb = cb[k][0] * axis[0] + cb[k][1] * axis[1];
        minA = std::min(minA, pa), maxA = std::max(maxA, pa), minB = std::min(minB, pb), maxB = std::max(maxB, pb);
      }
      if (maxA < minB || maxB < minA) return false;
    }
  }
  return true;
}

// Whether a line piece passes through the rectangle (clipped in its own axes).
bool Crosses(const Oriented& r, const std::array<float, 4>& s) {
  const auto local = [&](float x, float y) {
    const float dx = x - r.Cx, dy = y - r.Cy;
    return std::array<float, 2>{dx * r.Ux + dy * r.Uy, -dx * r.Uy + dy * r.Ux};
  };
  const auto p = local(s[0], s[1]), q = local(s[2], s[3]);
  // Clips the piece against the rectangle in its own frame: each of the four sides narrows [t0,
  // t1], the part of the piece inside, and an empty range means no crossing.
  float t0 = 0.0f, t1 = 1.0f;
  const std::array<float, 2> d{q[0] - p[0], q[1] - p[1]};
  for (size_t k = 0; k < 2; ++k) {
    const float half = k == 0 ? r.Hw : r.Hh;
    for (const float sign : {-1.0f, 1.0f}) {
      // Inside where sign * (p + t d) <= half.
      const float num = half - sign * p[k], den = sign * d[k];
      // A piece parallel to this pair of sides is either wholly outside it or not limited by it.
      if (den == 0.0f) {
        if (num < 0.0f) return false;
      } else if (den > 0.0f) {
        t1 = std::min(t1, num / den);
      } else {
        t0 = std::max(t0, num / den);
      }
      if (t0 > t1) return false;
    }
  }
  return true;
}

float DistanceToPiece(float x, float y, const std::array<float, 4>& s) {
  const float dx = s[2] - s[0], dy = s[3] - s[1];
  const float length2 = dx * dx + dy * dy;
  // Projects the point onto the piece and clamps the result to its ends; a piece of zero length
  // measures to its first point.
  const float t = length2 > 0.0f ? std::clamp(((x - s[0]) * dx + (y - s[1]) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return static_cast<float>(std::hypot(static_cast<double>(s[0] + t * dx - x), static_cast<double>(s[1] + t * dy - y)));
}

float DistanceToLine(float x, float y, const IsoluxLine& line) {
  float best = std::numeric_limits<float>::infinity();
  // A line with no segments gives infinity, which fails any reach test.
  for (const auto& s : line.Segments) best = std::min(best, DistanceToPiece(x, y, s));
  return best;
}

}  // namespace

std::vector<IsoluxLabel> PlaceIsoluxLabels(const PlanView& view, const std::vector<IsoluxLine>& lines,
                                           const std::vector<float>& widths, float height,
                                           const std::vector<PlanBox>& keepOut, float margin) {
  std::vector<IsoluxLabel> labels(lines.size());
  std::vector<Oriented> placed;
  std::vector<Oriented> kept;
  for (const PlanBox& b : keepOut) kept.push_back(FromBox(b));
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Highest level first; the stable sort keeps equal levels in their given order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lines[a].Level > lines[b].Level; });
  const float inner = view.Half - margin;
  // The gradient is sampled at least one grid step either side, and at least half the label's
  // height.
  const float slope = std::max(view.Step, height / 2.0f);  // the span the line's direction is taken over
  // A candidate scores the cosine between its direction from the luminaire and the ray 60 degrees
  // from +x towards +y.
  const float preferred = static_cast<float>(std::cos(3.14159265358979323846 / 3.0));  // 60 degrees round from the front
  const float preferredY = static_cast<float>(std::sin(3.14159265358979323846 / 3.0));
  for (const size_t i : order) {
    const IsoluxLine& line = lines[i];
    IsoluxLabel& label = labels[i];
    label.Level = line.Level;
    // A line without a width gets a label of zero width.
    label.Width = i < widths.size() ? widths[i] : 0.0f;
    label.Height = height;
    // Candidates: the middle of each piece, the nearest the preferred ray first.
    struct Candidate {
      float X, Y, Score;
    };
    std::vector<Candidate> candidates;
    for (const auto& s : line.Segments) {
      const float x = (s[0] + s[2]) / 2.0f, y = (s[1] + s[3]) / 2.0f;
      const float r = static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
      // A piece centred exactly on the luminaire scores -2, below any cosine, so it is tried last.
      candidates.push_back({x, y, r > 0.0f ? (x * preferred + y * preferredY) / r : -2.0f});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Score > b.Score; });
    // Tiers: along the line and clear of the other lines; along the line;
    // on the line.
    for (int tier = 0; tier < 3 && !label.Placed; ++tier) {
      for (const Candidate& c : candidates) {
        // The line's direction: across the slope of the light.
        const float gx = view.Interpolated(std::clamp(c.X + slope, -view.Half, view.Half), c.Y) -
                         view.Interpolated(std::clamp(c.X - slope, -view.Half, view.Half), c.Y);
        const float gy = view.Interpolated(c.X, std::clamp(c.Y + slope, -view.Half, view.Half)) -
                         view.Interpolated(c.X, std::clamp(c.Y - slope, -view.Half, view.Half));
        const float g = static_cast<float>(std::hypot(static_cast<double>(gx), static_cast<double>(gy)));
        // A flat spot or a NaN gives no direction, so the candidate is skipped.
        if (!(g > 0.0f)) continue;
        Oriented box{c.X, c.Y, -gy / g, gx / g, label.Width / 2.0f, height / 2.0f};
        // A non-negative Ux keeps the text the right way up and Angle in (-90, 90].
        if (box.Ux < 0.0f || (box.Ux == 0.0f && box.Uy < 0.0f)) box.Ux = -box.Ux, box.Uy = -box.Uy;
        bool fits = true;
        // All four corners must lie within the square less the margin.
        for (const auto& corner : box.Corners()) fits = fits && std::fabs(corner[0]) <= inner && std::fabs(corner[1]) <= inner;
        // A little room round each label, so that neighbours read apart.
        Oriented spaced = box;
        spaced.Hw += height / 4.0f;
        spaced.Hh += height / 4.0f;
        // The placed labels are tested against the enlarged box, so labels end at least a quarter
        // of the height apart; keep-out boxes are tested against the plain box.
        for (const Oriented& other : placed) fits = fits && !Overlap(spaced, other);
        for (const Oriented& other : kept) fits = fits && !Overlap(box, other);
        if (fits && tier < 2) {
          // Along the line: it passes under both ends of the label.
          const float reach = height * 0.35f;
          for (const float sign : {-1.0f, 1.0f}) {
            fits = fits && DistanceToLine(c.X + sign * box.Ux * box.Hw, c.Y + sign * box.Uy * box.Hw, line) <= reach;
          }
        }
        if (fits && tier == 0) {
          const float around = box.Hw + box.Hh;
          for (size_t j = 0; j < lines.size() && fits; ++j) {
            if (j == i) continue;
            for (const auto& s : lines[j].Segments) {
              // A quick test on the first endpoint skips far pieces before the exact test; the
              // added Step covers the rest of the piece, which spans at most one step in each
              // coordinate.
              if (std::fabs(s[0] - c.X) > around + view.Step || std::fabs(s[1] - c.Y) > around + view.Step) continue;
              if (Crosses(box, s)) {
                fits = false;
                break;
              }
            }
          }
        }
        if (!fits) continue;
        label.X = c.X;
        label.Y = c.Y;
        label.Angle = static_cast<float>(std::atan2(static_cast<double>(box.Uy), static_cast<double>(box.Ux)) * 180.0 /
                                         3.14159265358979323846);
        label.Placed = true;
        // Only placed labels enter the spacing test for the lines that follow.
        placed.push_back(box);
        break;
      }
    }
  }
  return labels;
}

}  // namespace wayglow
