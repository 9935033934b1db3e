#pragma once
// Environmental vertical illuminance: for mounting heights from 4.5 m to
// 7.5 m, how far in front of and behind the luminaire the vertical
// illuminance 1.5 m above the ground falls below 1 lux on a 55 m line
// parallel to the road.
#include "design/photometric.h"
#include "tools/tool_report.h"

namespace wayglow {

struct AppState;
class Host;

// One luminaire at the origin, its front (C = 0) towards -x, tilted by its
// upcast angle; illuminance scaled by lamp flux x maintenance factor / 1000.
struct SpillLuminaire {
  PreparedIntensities Table;
  float LumenScale = 0;
  float Tilt = 0;  // upcast angle, degrees
};

// The largest vertical illuminance (lux) on the 21 points of the test line
// at distance `x` across the road (x < 0 in front, x > 0 behind), on planes
// parallel to the road facing the luminaire, the luminaire being `v` metres
// above the plane.
float TestLineMaximum(const SpillLuminaire& lum, float v, float x);

// True when the largest value, rounded to one decimal (halves to even), is at least 1 lux.
bool ReachesOneLux(float largest);

// The distance |X| at which the scan from 50 m towards the luminaire in 0.05 m
// steps first reaches 1 lux for mounting height `height`; just above 0.05 m
// when it never does.
float SpillDistance(const SpillLuminaire& lum, float height, bool inFront, float planeHeight = 1.5f);

// The Environmental Vertical Illuminance command: uses the CurrentItable and
// the luminaire of the state, reports progress through the host, writes
// ReportWorkFile and hands it to ShowReport.
ToolStatus EnvironmentalVerticalReport(AppState& state, Host& host);

}  // namespace wayglow
