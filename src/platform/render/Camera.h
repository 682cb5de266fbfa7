#pragma once
// A view into the scene. The camera looks along its transform's forward (+Z) with +Y up;
// the picture covers the whole screen (Screen::Width x Screen::Height, origin bottom-left).
// Screen points carry a z: its distance in front of the camera along the forward axis.
// Cameras are drawn in order of depth, lowest first, so a higher one paints over.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/CameraClearFlags.h"
#include "platform/render/Ray.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class Scene;

class Camera : public Behaviour {
  ENGINE_TYPE(Camera)

 public:
  // The name that marks the game's main camera.
  static constexpr const char* MainCameraName = "MainCamera";

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera on an object named "MainCamera", else the first enabled camera of the
  // active scene; null when there is none.
  static Camera* Main();
  // Every enabled camera of the scene in drawing order (depth, then scene order).
  static std::vector<Camera*> AllCameras(const Scene& scene);

  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  // Vertical, in degrees; kept inside (0, 180).
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return _near; }
  float FarClipPlane() const { return _far; }
  // The near plane must be in front of the camera and the far plane beyond it.
  void SetClipPlanes(float nearPlane, float farPlane);
  // Half the height of the view, in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size);
  CameraClearFlags ClearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
  const Color& BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& color) { _backgroundColor = color; }
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  float Aspect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  // Camera space: +X right, +Y up, +Z forward.
  Matrix4 CameraToWorldMatrix() const;
  Matrix4 WorldToCameraMatrix() const;
  // The matrices the GPU draws with: an OpenGL view (looking down -Z) and clip projection.
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // 0..1 across the screen instead of pixels.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // From the near plane through the screen point (z is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;

 private:
  struct Lens {
    float fov, nearPlane, farPlane, size;
  };
  // The authored values, with any that would break the projection replaced (logged once).
  Lens SafeLens() const;

  bool _orthographic = false;
  float _fieldOfView = 60.f;
  float _near = 0.3f;
  float _far = 1000.f;
  float _orthographicSize = 5.f;
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  float _depth = 0.f;
  mutable bool _reportedBadLens = false;
};

}  // namespace engine
