/*
 * Builds the two pictures of the current luminaire from the application state and the window's
 * choices. InitialPictureChoices checks each value it takes from the state against the range the
 * pictures accept, and otherwise uses a default. MakeLuminairePictures builds the polar curves and
 * the plan view separately from the same state and choices.
 */
#include "pictures/luminaire_pictures.h"

#include "app/app_state.h"
#include "design/categories.h"
#include "design/photometric.h"
#include "pictures/picture_text.h"

namespace wayglow {

LuminairePictureChoices InitialPictureChoices(const AppState& state) {
  LuminairePictureChoices choices;
  const float h = state.Setup.HeightFrom;
  // A first height outside MinMountingHeight to kMaxPlanHeight opens the window at 8 m.
  choices.Height = h >= state.MinMountingHeight && h <= kMaxPlanHeight ? h : 8.0f;
  const float upcast = state.Luminaire.UpcastAngle;
  choices.Upcast = upcast >= 0.0f && upcast <= kMaxUpcast ? upcast : 0.0f;
  // A width is taken only in the local roads or pathways mode, and only above 0 and up to 100 m;
  // otherwise the plan view shows no edges.
  const bool setUp = state.CalcMode == kCalcModeLocalRoads || state.CalcMode == kCalcModePathways;
  const float w = state.Setup.WidthFrom;
  choices.Width = setUp && w > 0.0f && w <= kMaxEdgeWidth ? w : 0.0f;
  return choices;
}

PolarCurves MakeLuminairePolar(const AppState& state, const LuminairePictureChoices& choices) {
  // With Candela the curves are scaled by LumenScale of the luminaire and its derating factor;
  // without it no scale is passed and the curves stay per 1000 lamp lumens.
  const std::optional<float> scale =
      choices.Candela ? std::optional<float>(LumenScale(state.Luminaire, state.FluxDeratingFactor)) : std::nullopt;
  PolarCurves curves = MakePolarCurves(state.CurrentItable, choices.Planes[0], choices.Planes[1], scale);
  if (choices.Candela) curves.Basis = "cd for " + FluxBasis(state.Luminaire, state.FluxDeratingFactor);
  return curves;
}

PlanView MakeLuminairePlan(const AppState& state, const LuminairePictureChoices& choices) {
  // The plan view is always scaled by LumenScale, whatever the Candela choice.
  PlanView plan = MakePlanView(state.CurrentItable, LumenScale(state.Luminaire, state.FluxDeratingFactor),
                               choices.Height, choices.Upcast, state.MinMountingHeight);
  plan.Basis = PlanBasis(state.Luminaire, state.FluxDeratingFactor);
  if (choices.Width > 0.0f) {
    // The edges use the set-up's offset; the pathways mode chooses path edges instead of reserve
    // edges.
    plan.Edges = MakePlanEdges(choices.Width, state.Setup.Offset, state.CalcMode == kCalcModePathways);
  }
  return plan;
}

LuminairePictures MakeLuminairePictures(const AppState& state, const LuminairePictureChoices& choices) {
  return {MakeLuminairePolar(state, choices), MakeLuminairePlan(state, choices)};
}

}  // namespace wayglow
