#pragma once
// The numbers behind the plan view: the horizontal illuminance on the ground
// around one luminaire at a mounting height and upcast, from the same
// direction, tilt and illuminance functions as the spacing tables.
//
// Plan frame: the luminaire stands above (0, 0); x runs across, towards its
// front (C = 0, the road side), y along the road (C = 90). Metres and lux.
#include <string>
#include <vector>

#include "photometry/itable.h"

namespace wayglow {

struct PlanView {
  float Height = 0, Tilt = 0;
  float Half = 0;  // the square runs from -Half to +Half in x and y
  float Step = 0;  // metres between points
  int Points = 0;  // per side; point (ix, iy) lies at ((ix - Centre) * Step, (iy - Centre) * Step)
  std::vector<float> Lux;  // [iy * Points + ix]
  float Max = 0, MaxX = 0, MaxY = 0;
  std::string Error;  // empty when the view can be drawn

  int Centre() const { return Points / 2; }
  float X(int ix) const { return static_cast<float>(ix - Centre()) * Step; }
  float At(int ix, int iy) const { return Lux[static_cast<size_t>(iy) * static_cast<size_t>(Points) + static_cast<size_t>(ix)]; }
  // The value at the point nearest (x, y); NaN outside the square.
  float ValueAt(float x, float y) const;
};

inline constexpr int kPlanPoints = 201;
inline constexpr float kPlanHeights = 4.0f;  // the square reaches 4 mounting heights each way
inline constexpr float kMaxPlanHeight = 20.0f;
inline constexpr float kMaxUpcast = 45.0f;

// The plan view of `table` scaled by `lumenScale` (LumenScale of the
// luminaire) at mounting height h (minHeight..20 m) and upcast tilt (0..45
// degrees), over an odd number of points per side. Error is set for a height
// or upcast the calculations refuse, or when no light reaches the square.
PlanView MakePlanView(const ITable& table, float lumenScale, float h, float tilt, float minHeight,
                      int points = kPlanPoints, float heights = kPlanHeights);

}  // namespace wayglow
