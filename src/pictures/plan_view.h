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
  // The top of the colour scale when several views share one (the plan views
  // of a table at each height); 0: the view's own maximum.
  float ScaleTop = 0;
  std::optional<PlanEdges> Edges;  // drawn when a set-up gives them
  std::string Basis;               // the flux behind the lux, stated under the view
  std::string Error;  // empty when the view can be drawn

  int Centre() const { return Points / 2; }
  float X(int ix) const { return static_cast<float>(ix - Centre()) * Step; }
  float At(int ix, int iy) const { return Lux[static_cast<size_t>(iy) * static_cast<size_t>(Points) + static_cast<size_t>(ix)]; }
  // The value at the point nearest (x, y); NaN outside the square.
  float ValueAt(float x, float y) const;
  // The value at (x, y), linear between the four points around it (as the
  // isolux lines run); NaN outside the square.
  float Interpolated(float x, float y) const;
  float ScaleMax() const { return ScaleTop > Max ? ScaleTop : Max; }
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

// A rectangle of the plan frame (metres) that the isolux labels keep clear
// of: the luminaire's mark, the other captions drawn over the view.
struct PlanBox {
  float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// The label of an isolux line: a rectangle centred on the line, turned along
// it (Angle in degrees from +x towards +y, -90 < Angle <= 90), in metres.
struct IsoluxLabel {
  float Level = 0;
  float X = 0, Y = 0, Width = 0, Height = 0, Angle = 0;
  bool Placed = false;  // false: no room on its line
  // Whether the frame point (x, y) lies inside the label.
  bool Covers(float x, float y) const;
};

// Places the label of each line (`widths[i]` by `height` metres, one per
// line) on its line, turned along it where the line runs straight for the
// label's width, preferably where the view's +y quadrant in front of the
// luminaire holds it. Every label placed lies inside the square (clear of its
// edge by `margin`), clear of the other labels (a quarter of their height
// apart) and of `keepOut`, and where there is room, clear of the other lines.
// A line with no such place keeps no label. The highest levels, near the
// luminaire, are placed first.
std::vector<IsoluxLabel> PlaceIsoluxLabels(const PlanView& view, const std::vector<IsoluxLine>& lines,
                                           const std::vector<float>& widths, float height,
                                           const std::vector<PlanBox>& keepOut, float margin);

}  // namespace wayglow
