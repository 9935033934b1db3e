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
  if (Points <= 0 || !(std::fabs(x) <= Half + Step / 2.0f) || !(std::fabs(y) <= Half + Step / 2.0f)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const int ix = std::clamp(static_cast<int>(std::lround(x / Step)) + Centre(), 0, Points - 1);
  const int iy = std::clamp(static_cast<int>(std::lround(y / Step)) + Centre(), 0, Points - 1);
  return At(ix, iy);
}

PlanView MakePlanView(const ITable& table, float lumenScale, float h, float tilt, float minHeight, int points,
                      float heights) {
  PlanView view;
  view.Height = h;
  view.Tilt = tilt;
  if (!(h >= minHeight && h <= kMaxPlanHeight)) {
    view.Error = "The mounting height must be from " + PictureNumber(minHeight) + " to " + PictureNumber(kMaxPlanHeight) +
                 " m for a plan view (" + PictureNumber(h) + " m was asked).";
    return view;
  }
  if (!(tilt >= 0.0f && tilt <= kMaxUpcast)) {
    view.Error = "The upcast angle must be from 0 to 45 degrees for a plan view.";
    return view;
  }
  if (points < 3 || points % 2 == 0) points = kPlanPoints;
  view.Points = points;
  view.Half = heights * h;
  view.Step = view.Half / static_cast<float>(points / 2);
  view.Lux.resize(static_cast<size_t>(points) * static_cast<size_t>(points));
  const PreparedIntensities prepared = PrepareIntensities(table);
  const LightOptions options{&prepared, lumenScale, h, h, false, false};
  const TiltTerms terms = MakeTiltTerms(h, tilt);
  LightBatch batch;
  for (int iy = 0; iy < points; ++iy) {
    const float y = view.X(iy);
    // The points of a row in batches; the luminaire faces +x (rotation 0), as
    // a luminaire on the near kerb of a local road faces the road.
    for (int first = 0; first < points; first += kLightBatch) {
      const int last = std::min(points, first + kLightBatch);
      batch.Count = 0;
      for (int ix = first; ix < last; ++ix) batch.Add(view.X(ix), y, 0.0f, terms);
      WorkOutLight(batch, options);
      for (int ix = first; ix < last; ++ix) {
        const float e = batch.Lux[static_cast<size_t>(ix - first)];
        view.Lux[static_cast<size_t>(iy) * static_cast<size_t>(points) + static_cast<size_t>(ix)] = e;
        if (e > view.Max) {
          view.Max = e;
          view.MaxX = view.X(ix);
          view.MaxY = y;
        }
      }
    }
  }
  if (!(view.Max > 0.0f)) view.Error = "No light from this I-table reaches the ground around the luminaire.";
  return view;
}

PlanEdges MakePlanEdges(float w, float offset, bool pathway) {
  const float o = pathway ? offset : ResolveOffset(offset, w);
  return {-o, w - o, pathway};
}

std::vector<float> IsoluxLevels(float max, int count) {
  std::vector<float> levels;
  for (double decade = 0.1; decade < 1e6; decade *= 10.0) {
    for (double m : {1.0, 2.0, 5.0}) {
      const float level = static_cast<float>(m * decade);
      if (level < max) levels.push_back(level);
    }
  }
  if (static_cast<int>(levels.size()) > count) levels.erase(levels.begin(), levels.end() - count);
  return levels;
}

std::vector<IsoluxLine> IsoluxLines(const PlanView& view) {
  std::vector<IsoluxLine> lines;
  if (!view.Error.empty() || view.Points < 2) return lines;
  const int n = view.Points;
  for (float level : IsoluxLevels(view.Max)) {
    IsoluxLine line;
    line.Level = level;
    // Marching squares over each cell of four points; a cell whose corners
    // alternate takes the side of its mean.
    for (int iy = 0; iy + 1 < n; ++iy) {
      for (int ix = 0; ix + 1 < n; ++ix) {
        const std::array<float, 4> e{view.At(ix, iy), view.At(ix + 1, iy), view.At(ix + 1, iy + 1), view.At(ix, iy + 1)};
        const std::array<float, 4> px{view.X(ix), view.X(ix + 1), view.X(ix + 1), view.X(ix)};
        const std::array<float, 4> py{view.X(iy), view.X(iy), view.X(iy + 1), view.X(iy + 1)};
        int inside = 0;
        for (int k = 0; k < 4; ++k) inside |= (e[static_cast<size_t>(k)] >= level ? 1 : 0) << k;
        if (inside == 0 || inside == 15) continue;
        // The crossing on each side k (corner k to corner k + 1).
        std::array<std::array<float, 2>, 4> cross{};
        std::array<bool, 4> crossed{};
        for (int k = 0; k < 4; ++k) {
          const size_t a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % 4);
          if (((inside >> k) & 1) == ((inside >> ((k + 1) % 4)) & 1)) continue;
          const float t = (level - e[a]) / (e[b] - e[a]);
          cross[a] = {px[a] + t * (px[b] - px[a]), py[a] + t * (py[b] - py[a])};
          crossed[a] = true;
        }
        std::vector<size_t> sides;
        for (size_t k = 0; k < 4; ++k) {
          if (crossed[k]) sides.push_back(k);
        }
        if (sides.size() == 4) {
          // A saddle: pair the sides so that the mean's side stays joined.
          const bool centreInside = (e[0] + e[1] + e[2] + e[3]) / 4.0f >= level;
          const bool corner0Inside = (inside & 1) != 0;
          if (centreInside == corner0Inside) sides = {0, 1, 2, 3};
          else sides = {3, 0, 1, 2};
        }
        for (size_t k = 0; k + 1 < sides.size(); k += 2) {
          line.Segments.push_back({cross[sides[k]][0], cross[sides[k]][1], cross[sides[k + 1]][0], cross[sides[k + 1]][1]});
        }
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace wayglow
