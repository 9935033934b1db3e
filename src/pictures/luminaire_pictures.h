#pragma once
// The pictures of the current luminaire shown side by side: its polar curves
// and its plan view, with the choices the pictures window offers.
#include <array>

#include "pictures/plan_view.h"
#include "pictures/polar_curves.h"

namespace wayglow {

struct AppState;

struct LuminairePictureChoices {
  std::array<float, 2> Planes = kFrontBackPlanes;
  bool Candela = false;  // cd for the luminaire instead of cd per 1000 lamp lumens
  float Height = 0;      // mounting height of the plan view, metres
  float Upcast = 0;      // its tilt, degrees
  // The reserve (or path) whose edges the plan view shows, metres; 0 for
  // none. The offset and kind come from the set-up.
  float Width = 0;
};

// What the window opens with: the front-back planes in cd/klm, the first
// mounting height of the set-up (when the calculations accept it, else 8 m),
// the luminaire's upcast and, once a set-up was used, its first width.
LuminairePictureChoices InitialPictureChoices(const AppState& state);

inline constexpr float kMaxEdgeWidth = 100.0f;  // the widest reserve or path the plan view marks

struct LuminairePictures {
  PolarCurves Polar;
  PlanView Plan;
};

// Both pictures of the I-table and luminaire in `state`.
LuminairePictures MakeLuminairePictures(const AppState& state, const LuminairePictureChoices& choices);
// Each alone, for a change that touches one of them.
PolarCurves MakeLuminairePolar(const AppState& state, const LuminairePictureChoices& choices);
PlanView MakeLuminairePlan(const AppState& state, const LuminairePictureChoices& choices);

}  // namespace wayglow
