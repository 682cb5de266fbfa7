#pragma once
// A live scene's side of physics: its colliders, rigidbodies and joints that are on (object
// active, component enabled), in the order they came on, and the PhysicsWorld that simulates
// them. Components register with the scene their object lives in, whether or not its world
// exists yet; a world made later takes them all in. When the scene goes first, the world
// drops them silently and steps on empty, and the components forget they were registered.
#include <vector>

#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/SceneAttachment.h"

namespace engine {

class Collider;
class Component;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Scene;

class ScenePhysics final : public SceneAttachment {
 public:
  explicit ScenePhysics(Scene& scene);
  ~ScenePhysics() override;

  // The scene's physics, or null when nothing of it ever joined.
  static ScenePhysics* Of(const Scene& scene);
  // The physics of the component's live scene, made on first use; null without one.
  static ScenePhysics* For(const Component* component);

  Scene& GetScene() const { return _scene; }
  PhysicsWorld* World() const { return _world; }
  // Gravity, layer matrix, trigger queries and contact offset of this scene's world.
  PhysicsSettings& Settings() { return _settings; }

 private:
  friend class PhysicsWorld;

  Scene& _scene;
  PhysicsWorld* _world = nullptr;
  PhysicsSettings _settings;
  std::vector<Collider*> _colliders;
  std::vector<Rigidbody*> _bodies;
  std::vector<Joint*> _joints;
};

}  // namespace engine
