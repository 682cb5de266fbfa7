/*
 * Turns a camera's authored settings and its transform into matrices, and converts points between
 * world, viewport and screen. Enabled cameras are listed in the scene's render registry, which the
 * camera lookups read. Projection and screen conversions take their lens values from one checked
 * copy, so drawing and picking agree even when content holds unusable numbers. Camera space has +Z
 * forward; only the view matrix flips it for the GPU.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Camera::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("orthographic", _orthographic);
  v("fieldOfView", _fieldOfView);
  v("nearClipPlane", _near);
  v("farClipPlane", _far);
  v("orthographicSize", _orthographicSize);
  v("clearFlags", _clearFlags);
  v("backgroundColor", _backgroundColor);
  v("depth", _depth);
}

void Camera::OnEnable() { RenderRegistry::Enabled(this); }
void Camera::OnDisable() { RenderRegistry::Disabled(this); }

Camera* Camera::Main() {
  Scene* scene = Scene::Active();
  const RenderRegistry* registry = scene ? RenderRegistry::Of(*scene) : nullptr;
  if (!registry) return nullptr;
  const std::vector<Camera*>& cameras = registry->Cameras();
  for (Camera* camera : cameras)
    if (camera->gameObject()->Name() == MainCameraName) return camera;
  // No camera has the main name, so the first in registry order stands in, whatever its depth.
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllCameras(const Scene& scene) {
  const RenderRegistry* registry = RenderRegistry::Of(scene);
  if (!registry) return {};
  std::vector<Camera*> cameras = registry->Cameras();
  // Sorts a copy, leaving the registry's order alone. The sort must be stable so that cameras of
  // equal depth keep their registry order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->_depth < b->_depth; });
  return cameras;
}

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees) || degrees <= 0.f || degrees >= 180.f) {
    Log::Warning("Camera.SetFieldOfView: " + std::to_string(degrees) + " is not between 0 and 180 degrees, kept " +
                 std::to_string(_fieldOfView));
    return;
  }
  _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Both planes are checked together and set together, so a refused call never leaves a new near
  // plane paired with an old far one.
  if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || nearPlane <= 0.f || farPlane <= nearPlane) {
    Log::Warning("Camera.SetClipPlanes: need 0 < near < far, got " + std::to_string(nearPlane) + " and " +
                 std::to_string(farPlane) + "; planes kept");
    return;
  }
  _near = nearPlane;
  _far = farPlane;
}

void Camera::SetOrthographicSize(float size) {
  if (!std::isfinite(size) || size <= 0.f) {
    Log::Warning("Camera.SetOrthographicSize: the size must be positive, kept " + std::to_string(_orthographicSize));
    return;
  }
  _orthographicSize = size;
}

// Works on a copy, so the authored fields stay as they are and the check runs again at each call.
// The warning flag is never reset here, which limits the log to one line per camera.
Camera::Lens Camera::SafeLens() const {
  // Content can author anything; fall back to the defaults rather than divide by zero.
  Lens lens{_fieldOfView, _near, _far, _orthographicSize};
  bool bad = false;
  if (!std::isfinite(lens.fov) || lens.fov <= 0.f || lens.fov >= 180.f) lens.fov = 60.f, bad = true;
  if (!std::isfinite(lens.nearPlane) || lens.nearPlane <= 0.f) lens.nearPlane = 0.3f, bad = true;
  // Must follow the near plane's repair, because it compares with the repaired value: near -1 and
  // far 0.2 become 0.3 and 1000.3.
  if (!std::isfinite(lens.farPlane) || lens.farPlane <= lens.nearPlane) lens.farPlane = lens.nearPlane + 1000.f, bad = true;
  if (!std::isfinite(lens.size) || lens.size <= 0.f) lens.size = 5.f, bad = true;
  if (bad && !_reportedBadLens) {
    _reportedBadLens = true;
    Log::Warning("Camera \"" + Name() + "\": field of view, clip planes or size out of range, defaults used");
  }
  return lens;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }
int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

Matrix4 Camera::CameraToWorldMatrix() const {
  const Transform* t = transform();
  if (!t) return Matrix4(1.f);
  // Scale of the camera's object does not stretch the view.
  return glm::translate(Matrix4(1.f), t->Position()) * glm::mat4_cast(t->Rotation());
}

Matrix4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

// The flip is applied after the world-to-camera step: a point 10 units ahead has z = 10 in camera
// space and -10 in the view.
Matrix4 Camera::ViewMatrix() const { return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * WorldToCameraMatrix(); }

Matrix4 Camera::ProjectionMatrix() const {
  const Lens lens = SafeLens();
  const float aspect = Aspect();
  if (_orthographic)
    return glm::ortho(-lens.size * aspect, lens.size * aspect, -lens.size, lens.size, lens.nearPlane, lens.farPlane);
  return glm::perspective(glm::radians(lens.fov), aspect, lens.nearPlane, lens.farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.f);
  // Taken from camera space rather than from the clip result, so z is a distance in world units,
  // and negative for a point behind the camera.
  const float depth = Vector3(WorldToCameraMatrix() * Vector4(world, 1.f)).z;
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * static_cast<float>(PixelWidth()), vp.y * static_cast<float>(PixelHeight()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Lens lens = SafeLens();
  const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.f - 1.f;
  const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.f - 1.f;
  // Half the view's height at distance z. In perspective it grows with z: a 60 degree field at z =
  // 10 gives about 5.77. In orthographic it is the same at every distance.
  const float halfHeight = _orthographic ? lens.size : screen.z * std::tan(glm::radians(lens.fov) * 0.5f);
  const Vector3 local(ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z);
  return Vector3(CameraToWorldMatrix() * Vector4(local, 1.f));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const float nearPlane = SafeLens().nearPlane;
  const Vector3 start = ScreenToWorldPoint({screen.x, screen.y, nearPlane});
  // Orthographic rays are parallel and differ only in their start; perspective rays fan out from
  // the eye through the point on the near plane.
  if (_orthographic) return {start, transform() ? transform()->Forward() : math::Forward()};
  const Vector3 eye = transform() ? transform()->Position() : Vector3(0);
  return {start, math::Normalized(start - eye)};
}

}  // namespace engine
