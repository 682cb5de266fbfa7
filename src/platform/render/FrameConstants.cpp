/*
 * Gathers into one plain struct the values the shaders need for a camera, and evaluates the fog
 * and sky formulas on the CPU. For copies from the camera, the light, the quality level and the
 * render settings; FogFactor and SkyColor then read that copy alone, so later changes to the
 * settings do not reach a struct already built.
 */
#include "platform/render/FrameConstants.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/scene/Transform.h"

namespace engine {

// The light may be null: direction and radiance then keep their defaults and the shadow mode
// becomes None.
FrameConstants FrameConstants::For(const Camera& camera, const Light* light) {
  FrameConstants c;
  c.view = camera.ViewMatrix();
  c.projection = camera.ProjectionMatrix();
  c.viewProjection = c.projection * c.view;
  if (const Transform* t = camera.transform()) {
    c.cameraPosition = t->Position();
    c.cameraRotation = t->Rotation();
  }
  c.width = camera.PixelWidth();
  c.height = camera.PixelHeight();
  c.clearFlags = camera.ClearFlags();
  c.clearColor = camera.BackgroundColor();
  if (light) {
    c.lightDirection = light->Direction();
    c.lightRadiance = light->Radiance();
  }
  const QualityLevel& quality = QualitySettings::Current();
  c.antiAliasing = quality.antiAliasing;
  c.anisotropy = quality.anisotropy;
  c.blobSize = quality.blobSize;
  // A light with zero shadow strength also gives None, which spares the shadow pass.
  c.shadowMode = light && light->ShadowStrength() > 0.f ? quality.shadows : ShadowMode::None;
  if (light) c.shadowStrength = light->ShadowStrength();
  c.shadowMapSize = quality.shadowMapSize;
  c.shadowSoftness = quality.shadowSoftness;
  if (c.shadowMode == ShadowMode::Map) {
    c.shadowViewProjection = ShadowFrustum::Fit(c.viewProjection, camera.NearClipPlane(), camera.FarClipPlane(),
                                                c.lightDirection, quality.shadowDistance, c.shadowMapSize);
    // Twice the radius spread over the map's texels: a radius of 51.2 on a map of 1024 gives 0.1.
    c.shadowTexelMetres = 2.f *
                          ShadowFrustum::Radius(c.viewProjection, camera.NearClipPlane(), camera.FarClipPlane(),
                                                quality.shadowDistance) /
                          static_cast<float>(c.shadowMapSize);
  }
  c.ambient = RenderSettings::GetAmbientLight();
  c.fog = RenderSettings::IsFogEnabled();
  c.fogMode = RenderSettings::GetFogMode();
  c.fogColor = RenderSettings::GetFogColor();
  c.fogDensity = RenderSettings::GetFogDensity();
  c.fogStart = RenderSettings::GetFogStartDistance();
  c.fogEnd = RenderSettings::GetFogEndDistance();
  c.skyTop = RenderSettings::GetSkyboxTopColor();
  c.skyBottom = RenderSettings::GetSkyboxBottomColor();
  return c;
}

float FrameConstants::FogFactor(float distance) const {
  if (!fog) return 1.f;
  distance = std::max(distance, 0.f);
  switch (fogMode) {
    case FogMode::Linear:
      // A zero-length band is a wall of fog at its end.
      if (fogEnd <= fogStart) return distance < fogEnd ? 1.f : 0.f;
      // With a start of 10 and an end of 50, a distance of 20 gives 30 / 40 = 0.75.
      return math::Clamp01((fogEnd - distance) / (fogEnd - fogStart));
    case FogMode::Exponential:
      return math::Clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      // Squaring keeps near things clearer: density times distance of 0.5 leaves about 0.78,
      // against 0.61 in the plain exponential mode.
      const float d = fogDensity * distance;
      return math::Clamp01(std::exp(-d * d));
    }
  }
  return 1.f;
}

Color FrameConstants::SkyColor(const Vector3& direction) const {
  const Vector3 d = math::Normalized(direction);
  // The blend follows the height of the unit direction, not its angle: 30 degrees above the
  // horizon is already halfway to the top colour.
  return math::Lerp(skyBottom, skyTop, math::Clamp01(d.y));
}

}  // namespace engine
