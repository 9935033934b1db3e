#include "pictures/luminaire_pictures.h"

#include "app/app_state.h"
#include "design/photometric.h"

namespace wayglow {

LuminairePictureChoices InitialPictureChoices(const AppState& state) {
  LuminairePictureChoices choices;
  const float h = state.Setup.HeightFrom;
  choices.Height = h >= state.MinMountingHeight && h <= kMaxPlanHeight ? h : 8.0f;
  const float upcast = state.Luminaire.UpcastAngle;
  choices.Upcast = upcast >= 0.0f && upcast <= kMaxUpcast ? upcast : 0.0f;
  return choices;
}

PolarCurves MakeLuminairePolar(const AppState& state, const LuminairePictureChoices& choices) {
  const std::optional<float> scale =
      choices.Candela ? std::optional<float>(LumenScale(state.Luminaire, state.FluxDeratingFactor)) : std::nullopt;
  return MakePolarCurves(state.CurrentItable, choices.Planes[0], choices.Planes[1], scale);
}

PlanView MakeLuminairePlan(const AppState& state, const LuminairePictureChoices& choices) {
  return MakePlanView(state.CurrentItable, LumenScale(state.Luminaire, state.FluxDeratingFactor), choices.Height,
                      choices.Upcast, state.MinMountingHeight);
}

LuminairePictures MakeLuminairePictures(const AppState& state, const LuminairePictureChoices& choices) {
  return {MakeLuminairePolar(state, choices), MakeLuminairePlan(state, choices)};
}

}  // namespace wayglow
