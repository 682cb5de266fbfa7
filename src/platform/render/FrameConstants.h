#pragma once
// Everything the shaders read once per camera: the matrices, how to clear, the sun and its
// shadows, ambient light, fog and the sky gradient. Built from a camera, the scene's light,
// RenderSettings and the current QualitySettings level.
// FogFactor and SkyColor are the formulas the shaders use, so headless code and tests can
// tell what a pixel will get.
#include "platform/math/Math.h"
#include "platform/render/CameraClearFlags.h"
#include "platform/render/FogMode.h"
#include "platform/render/ShadowMode.h"

namespace engine {

class Camera;
class Light;

struct FrameConstants {
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Matrix4 viewProjection{1.f};
  Vector3 cameraPosition{0.f};
  Quaternion cameraRotation{1, 0, 0, 0};
  int width = 1;
  int height = 1;

  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color clearColor = Color::Black();

  Vector3 lightDirection{0, -1, 0};  // the way the light travels
  Vector3 lightRadiance{0.f};        // colour times intensity; zero without a light
  Color ambient{0.2f, 0.2f, 0.2f, 1.f};

  // Map shadows need a light; without one nothing casts a shadow.
  ShadowMode shadowMode = ShadowMode::None;
  Matrix4 shadowViewProjection{1.f};  // world to the shadow map's clip space
  int shadowMapSize = 1024;
  float shadowTexelMetres = 0.f;  // the world size of one map texel
  float shadowStrength = 0.f;
  float shadowSoftness = 1.f;  // the filter's reach, in map texels
  float blobSize = 1.f;
  int antiAliasing = 1;
  int anisotropy = 1;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color::Black();
  float fogDensity = 0.f;
  float fogStart = 0.f;
  float fogEnd = 0.f;

  Color skyTop = Color::White();
  Color skyBottom = Color::White();

  static FrameConstants For(const Camera& camera, const Light* light);

  // How much of the surface colour is left at a distance: 1 clear, 0 all fog.
  float FogFactor(float distance) const;
  // The sky seen along a world direction: the bottom colour at and below the horizon, the top
  // colour straight up.
  Color SkyColor(const Vector3& direction) const;
};

}  // namespace engine
