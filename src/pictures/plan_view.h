#pragma once
// The numbers behind the plan view: the horizontal illuminance on the ground
// around one luminaire at a mounting height and upcast, from the same
// direction, tilt and illuminance functions as the spacing tables.
//
// Plan frame: the luminaire stands above (0, 0); x runs across, towards its
// front (C = 0, the road side), y along the road (C = 90). Metres and lux.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "photometry/itable.h"

namespace wayglow {

// The edges of the road reserve (or path) a set-up gives, across the plan
// frame: the luminaire stands `offset` in from the edge behind it.
struct PlanEdges {
  float Behind = 0, Ahead = 0;  // x of each edge, metres
  bool Pathway = false;         // path edges, else road reserve boundaries
};

struct PlanView {
  float Height = 0, Tilt = 0;
  float Half = 0;  // the square runs from -Half to +Half in x and y
  float Step = 0;  // metres between points
  int Points = 0;  // per side; point (ix, iy) lies at ((ix - Centre) * Step, (iy - Centre) * Step)
  std::vector<float> Lux;  // [iy * Points + ix]
  float Max = 0, MaxX = 0, MaxY = 0;
  std::optional<PlanEdges> Edges;  // drawn when a set-up gives them
  std::string Basis;               // the flux behind the lux, stated under the view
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

// The edges of a reserve or path of width w with the luminaire `offset` in
// from the edge behind it (the offset as the set-up holds it, codes included).
PlanEdges MakePlanEdges(float w, float offset, bool pathway);

// An isolux line: the pieces of line, in metres of the plan frame, along
// which the plan view's illuminance equals Level.
struct IsoluxLine {
  float Level = 0;
  std::vector<std::array<float, 4>> Segments;  // x1, y1, x2, y2
};
// The levels drawn: the round values (1, 2, 5 times a power of ten, at
// least 0.1 lx) below the view's maximum, at most `count` of the highest.
std::vector<float> IsoluxLevels(float max, int count = 7);
// The lines of those levels, linear between the view's points.
std::vector<IsoluxLine> IsoluxLines(const PlanView& view);

}  // namespace wayglow
