/*
 * Gives each object an id and a life block, and hands destruction and cloning over to a scene. The
 * destructor clears the pointer in the shared block, so a Ref that outlives its target reads null.
 * Destroy and DontDestroyOnLoad also take a component and find its owner first.
 */
#include "platform/scene/Object.h"

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<ObjectLife>()) { _life->object = this; }

Object::~Object() { _life->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
  if (!object) return;
  GameObject* owner = dynamic_cast<GameObject*>(object);
  if (!owner)
    if (auto* c = dynamic_cast<Component*>(object)) owner = c->gameObject();
  if (owner && owner->GetScene()) {
    // The owner only supplies the scene; the object itself is passed on, so a component stays
    // distinct from its whole GameObject.
    owner->GetScene()->Destroy(object, delay);
    return;
  }
  Log::Warning("Destroy ignored for " + object->Name() + ": it is not a scene object");
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
  return Instantiate(original, parent, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  Scene* scene = parent && parent->gameObject()->GetScene() ? parent->gameObject()->GetScene() : Scene::Active();
  if (!scene || !original) return nullptr;
  return scene->Instantiate(original, parent, worldPositionStays);
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  // The flag is set on the root alone, even when a nested child was given.
  if (go) go->transform()->Root()->gameObject()->_persistent = true;
}

}  // namespace engine
