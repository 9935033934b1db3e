#include "pictures/plan_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/light_batch.h"
#include "design/photometric.h"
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

}  // namespace wayglow
