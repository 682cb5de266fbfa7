#pragma once
// Scene-wide look: fog, ambient light and the skybox gradient. Game code sets them when a
// location is dressed; the renderer reads them every frame. Headless runs keep the values only.
#include "platform/math/Math.h"
#include "platform/render/FogMode.h"

namespace engine {

class RenderSettings {
 public:
  static bool IsFogEnabled() { return _state.fog; }
  static void SetFogEnabled(bool enabled) { _state.fog = enabled; }
  static const Color& GetFogColor() { return _state.fogColor; }
  static void SetFogColor(const Color& color) { _state.fogColor = color; }
  static FogMode GetFogMode() { return _state.fogMode; }
  // A value outside the enum is refused (logged) and the mode kept.
  static void SetFogMode(FogMode mode);
  // Used by the exponential modes; a non-finite density is refused (logged).
  static float GetFogDensity() { return _state.fogDensity; }
  static void SetFogDensity(float density);
  // Used by the linear mode.
  static float GetFogStartDistance() { return _state.fogStart; }
  static void SetFogStartDistance(float distance) { _state.fogStart = distance; }
  static float GetFogEndDistance() { return _state.fogEnd; }
  static void SetFogEndDistance(float distance) { _state.fogEnd = distance; }

  static const Color& GetAmbientLight() { return _state.ambientLight; }
  static void SetAmbientLight(const Color& color) { _state.ambientLight = color; }

  static const Color& GetSkyboxTopColor() { return _state.skyboxTop; }
  static void SetSkyboxTopColor(const Color& color) { _state.skyboxTop = color; }
  static const Color& GetSkyboxBottomColor() { return _state.skyboxBottom; }
  static void SetSkyboxBottomColor(const Color& color) { _state.skyboxBottom = color; }

  // Back to the look of an empty scene (tests and scene reloads).
  static void Reset() { _state = State{}; }

 private:
  struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.f;
    float fogEnd = 300.f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    Color skyboxTop{0.45f, 0.62f, 0.85f, 1.f};
    Color skyboxBottom{0.85f, 0.88f, 0.92f, 1.f};
  };
  static State _state;
};

}  // namespace engine
