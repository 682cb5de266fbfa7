/*
 * Builds scene objects, attaches their components and keeps the effective active flag in step down
 * the hierarchy. Adding a component, by type or by name, ends in Attach, which sets the back
 * pointer before the scene hears of the component. A change of an object's own flag goes through
 * RefreshActiveInHierarchy, which recurses into the children.
 */
#include "platform/scene/GameObject.h"

#include "platform/runtime/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _scene(scene) {
  _name = std::move(name);
  _transform = new Transform();
  _transform->_gameObject = this;
  _components.push_back(_transform);
}

GameObject::~GameObject() {
  // Reverse order deletes the transform last, since the constructor pushed it first.
  for (auto it = _components.rbegin(); it != _components.rend(); ++it) delete *it;
}

GameObject* GameObject::Create(std::string name) {
  Scene* scene = Scene::Active();
  if (!scene) {
    Log::Error("GameObject::Create without an active scene");
    return nullptr;
  }
  return scene->CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(const std::string& name) {
  Scene* scene = Scene::Active();
  return scene ? scene->Find(name) : nullptr;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(const std::string& typeName) {
  Component* component = TypeRegistry::CreateComponent(typeName);
  if (!component) return nullptr;
  Attach(component);
  return component;
}

void GameObject::Attach(Component* component) {
  component->_gameObject = this;
  _components.push_back(component);
  ++_componentsVersion;
  if (_scene) _scene->RefreshComponent(component);
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = _transform->Parent();
  // An object whose own flag is set stays inactive under an inactive parent. The parent's cached
  // flag is read here, so a parent has to be refreshed before its children.
  bool now = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
  if (now != _activeInHierarchy) {
    _activeInHierarchy = now;
    if (_scene) {
      // Components of the object first, then its children, as they switch.
      for (size_t i = 0; i < _components.size(); ++i) {
        // Fetched by index on each pass, so the loop stays valid if a call below makes the vector
        // reallocate.
        Component* c = _components[i];
        if (!now) c->OnDeactivatedInHierarchy();
        _scene->RefreshComponent(c);
      }
    }
  }
  for (size_t i = 0; i < _transform->Children().size(); ++i)
    _transform->Children()[i]->gameObject()->RefreshActiveInHierarchy();
}

}  // namespace engine
