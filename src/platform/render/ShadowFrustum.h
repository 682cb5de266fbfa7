#pragma once
// Where the sun's shadow map looks: an orthographic view along the light that holds the
// part of the camera's view nearer than the shadow distance, so the map follows the camera
// and with it the crowd. The box is the sphere around that part of the view, whose size
// depends only on the camera's lens, and its centre moves in whole map texels, so shadow
// edges neither swim nor shimmer while the camera glides.
#include "platform/math/Math.h"

namespace engine {

class ShadowFrustum {
 public:
  // From world space to the map's clip space (x, y, z in -1..1). `cameraViewProjection`
  // is the camera's; `near`/`far` its clip planes.
  static Matrix4 Fit(const Matrix4& cameraViewProjection, float near, float far, const Vector3& lightDirection,
                     float distance, int mapSize);
  // The radius of the sphere the map covers, in metres (the same for every camera pose).
  static float Radius(const Matrix4& cameraViewProjection, float near, float far, float distance);
};

}  // namespace engine
