#pragma once
// A scene object: a name, an active flag, a physics layer, a transform and components.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  ENGINE_TYPE(GameObject)

 public:
  // A new root object in the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // The first active object with this name in the active scene (searched depth first).
  static GameObject* Find(const std::string& name);

  ~GameObject() override;

  Transform* transform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  bool IsPersistent() const { return _persistent; }

  template <class T>
  T* AddComponent() {
    T* component = new T();
    static_cast<Component*>(component)->_phases = phases::Of<T>();
    Attach(component);
    return component;
  }
  // By registered type name; null when the name is unknown.
  Component* AddComponent(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform->Children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->Parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<Component*>& Components() const { return _components; }
  // Moves whenever a component is added or removed, so a list built from Components() can
  // be kept until it does.
  unsigned ComponentsVersion() const { return _componentsVersion; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Object;
  GameObject(std::string name, Scene* scene);
  void Attach(Component* component);
  void RefreshActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    for (Transform* child : _transform->Children()) child->gameObject()->CollectInChildren<T>(found, includeInactive);
  }

  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<Component*> _components;  // owned; the transform is the first
  unsigned _componentsVersion = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _persistent = false;
  bool _destroying = false;
  int _layer = 0;
  int _hierarchyIndex = -1;  // numbered by the scene, see Scene::HierarchyIndex
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

// Clones the object of a component and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);

}  // namespace engine
