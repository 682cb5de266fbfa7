/*
 * Lists a light in the render registry while it is enabled and turns its settings into the values
 * used for lighting. Find takes the first light in that list. Reflect and some inline setters
 * reach the fields unchecked, so Radiance and ShadowStrength check them at each read.
 */
#include "platform/render/Light.h"

#include <cmath>
#include <string>

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Light::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("color", _color);
  v("intensity", _intensity);
  v("shadowStrength", _shadowStrength);
}

void Light::OnEnable() { RenderRegistry::Enabled(this); }
void Light::OnDisable() { RenderRegistry::Disabled(this); }

Light* Light::Find(const Scene& scene) {
  const RenderRegistry* registry = RenderRegistry::Of(scene);
  if (!registry || registry->Lights().empty()) return nullptr;
  return registry->Lights().front();
}

void Light::SetIntensity(float intensity) {
  // NaN fails every ordering test, so the sign check alone would let it through.
  if (!std::isfinite(intensity) || intensity < 0.f) {
    Log::Warning("Light.SetIntensity: " + std::to_string(intensity) + " refused, intensity kept");
    return;
  }
  _intensity = intensity;
}

Vector3 Light::Direction() const { return transform() ? math::Normalized(transform()->Forward()) : math::Forward(); }

Vector3 Light::Radiance() const {
  // Authored content may hold a bad intensity; no light is the safe reading of it.
  const float i = std::isfinite(_intensity) && _intensity > 0.f ? _intensity : 0.f;
  return Vector3(_color.r, _color.g, _color.b) * i;
}

}  // namespace engine

namespace engine {

// A NaN or infinite strength gives 0, so shadows take nothing away, while 1.7 is held to 1.
float Light::ShadowStrength() const { return std::isfinite(_shadowStrength) ? math::Clamp01(_shadowStrength) : 0.f; }

}  // namespace engine
