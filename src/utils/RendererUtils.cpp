/*
 * Writes fog, sky colours and ambient light to the global render settings, with fog set either at
 * once or blended over time. Both ways share the single _blend tween and stop it before they
 * start, so an older blend cannot overwrite newer values.
 */
#include "utils/RendererUtils.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

using engine::RenderSettings;

FogConfiguration RendererUtils::CurrentFogConfiguration() {
  FogConfiguration current;
  current.IsFog = RenderSettings::IsFogEnabled();
  current.Color = RenderSettings::GetFogColor();
  current.Mode = RenderSettings::GetFogMode();
  current.Density = RenderSettings::GetFogDensity();
  current.Start = RenderSettings::GetFogStartDistance();
  current.End = RenderSettings::GetFogEndDistance();
  return current;
}

void RendererUtils::StopBlend() {
  if (_blend.IsActive()) _blend.Kill(false);
  _blend = engine::Tween();
}

void RendererUtils::DressScene(const engine::Material* skybox, const engine::Color& environment,
                               const FogConfiguration& fog) {
  // Without a skybox the present sky colours stay as they are.
  if (skybox) {
    RenderSettings::SetSkyboxTopColor(skybox->GetColor());
    RenderSettings::SetSkyboxBottomColor(skybox->GetHorizonColor());
  }
  RenderSettings::SetAmbientLight(environment);
  ApplyFog(fog);
}

void RendererUtils::ApplyFog(const FogConfiguration& configuration) {
  StopBlend();
  RenderSettings::SetFogEnabled(configuration.IsFog);
  // Switching fog off leaves its colour, mode, density and distances at their last values.
  if (!configuration.IsFog) return;
  RenderSettings::SetFogColor(configuration.Color);
  RenderSettings::SetFogMode(configuration.Mode);
  RenderSettings::SetFogDensity(configuration.Density);
  RenderSettings::SetFogStartDistance(configuration.Start);
  RenderSettings::SetFogEndDistance(configuration.End);
}

void RendererUtils::ApplyFog(const FogConfiguration& configuration, float time) {
  // Read from the live settings, so a blend started during another continues from the values
  // reached so far.
  const FogConfiguration from = CurrentFogConfiguration();
  // The negated test also catches NaN, for which time <= 0 would be false. A change of the on/off
  // flag has no values in between, so it is applied at once too.
  if (!(time > 0.f) || !std::isfinite(time) || configuration.IsFog != from.IsFog) {
    ApplyFog(configuration);
    return;
  }
  StopBlend();
  // Copied because the tween runs on after this call, when the caller's configuration may be gone.
  const FogConfiguration to = configuration;
  // The flag and mode take their target values from the first step, while colour, density and
  // distances move linearly: density from 0.01 to 0.03 is 0.02 at factor 0.5.
  _blend = engine::Tween::Virtual(0.f, 1.f, time, [from, to](float factor) {
                 RenderSettings::SetFogEnabled(to.IsFog);
                 RenderSettings::SetFogMode(to.Mode);
                 RenderSettings::SetFogColor(engine::math::Lerp(from.Color, to.Color, factor));
                 RenderSettings::SetFogDensity(engine::math::Lerp(from.Density, to.Density, factor));
                 RenderSettings::SetFogStartDistance(engine::math::Lerp(from.Start, to.Start, factor));
                 RenderSettings::SetFogEndDistance(engine::math::Lerp(from.End, to.End, factor));
               }).SetEase(engine::Ease::Linear);
}
