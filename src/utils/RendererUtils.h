#pragma once
// Fog changes when a location is dressed or a finish scene takes over.
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "utils/FogConfiguration.h"

namespace engine {
class Material;
}

class RendererUtils {
 public:
  // A location's look: the skybox's colours (when there is a skybox), ambient light and fog.
  static void DressScene(const engine::Material* skybox, const engine::Color& environment, const FogConfiguration& fog);

  // The scene's fog as it is now.
  static FogConfiguration CurrentFogConfiguration();

  // Switches fog on or off; when on, also sets colour, mode, density, start and end.
  static void ApplyFog(const FogConfiguration& configuration);
  // With time > 0 and no on/off change, blends linearly from the current fog to the target
  // over time seconds of scaled time: every step sets the target's on/off and mode and the
  // interpolated colour, density, start and end. Otherwise applies the target at once.
  // A new fog (blended or not) stops a blend still running.
  static void ApplyFog(const FogConfiguration& configuration, float time);
  // Without a time the fog is applied at once.
  static void Apply(const FogConfiguration& configuration, float time = -1.f) { ApplyFog(configuration, time); }

  static bool IsBlending() { return _blend.IsActive(); }

 private:
  static void StopBlend();
  static inline engine::Tween _blend;
};
