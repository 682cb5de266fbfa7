#pragma once
// What a running level offers the scene-wide container: its camera, spawn root, centre of
// play, camera controller and analytics record. The framework's general-purpose levels
// manager is one; each answer is null while it runs no level.
namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraController;
struct CurrentLevelAnalyticsInfo;

class IGameContainerSource {
 public:
  virtual ~IGameContainerSource() = default;
  virtual engine::Camera* LevelMainCamera() const = 0;
  virtual engine::Transform* LevelSpawnObjectsRoot() const = 0;
  virtual engine::Transform* LevelPlayableGameCenterPoint() const = 0;
  virtual ::CameraController* LevelCameraController() const = 0;
  virtual const ::CurrentLevelAnalyticsInfo* LevelAnalyticsInfo() const = 0;
};
