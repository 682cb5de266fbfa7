/*
 * Links a scene to its physics registrations and cuts the links when the scene goes. One lookup
 * only finds an attachment that exists already; the other walks from a component through its
 * object to a live scene and creates the attachment on demand.
 */
#include "platform/physics/ScenePhysics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

ScenePhysics::ScenePhysics(Scene& scene) : _scene(scene) {}

ScenePhysics::~ScenePhysics() {
  // The scene is going silently: its objects follow without hooks, so nothing may point here.
  if (_world) _world->Orphan();
  for (Collider* c : _colliders) c->_registeredIn = nullptr;
  for (Rigidbody* rb : _bodies) rb->_registeredIn = nullptr;
  for (Joint* j : _joints) j->_registeredIn = nullptr;
}

ScenePhysics* ScenePhysics::Of(const Scene& scene) { return scene.FindAttachment<ScenePhysics>(); }

ScenePhysics* ScenePhysics::For(const Component* component) {
  GameObject* go = component ? component->gameObject() : nullptr;
  Scene* scene = go ? go->GetScene() : nullptr;
  // Checked before the attachment is requested, so a scene that isn't live doesn't get one here.
  if (!scene || !scene->IsLive()) return nullptr;
  return &scene->Attachment<ScenePhysics>();
}

}  // namespace engine
