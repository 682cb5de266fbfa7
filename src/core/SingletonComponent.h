#pragma once
#include <string>

#include "core/IInitable.h"
#include "core/SingletonRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

// A service that lives on a scene object. The first access finds the active object named
// after the type, or clones the template "Prefabs/<type>", or makes an empty object with the
// component; the object then survives scene changes and Initialize() runs once.
template <class T>
class SingletonComponent : public engine::Behaviour, public IInitable {
 public:
  static constexpr const char* ResourcesPath = "Prefabs/";

  static T* Instance() {
    if (T* existing = _instance.Get()) return existing;
    return Lookup();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }

  virtual void DummyCall() {}
  void Initialize() override {}

 protected:
  // The first-frame hook; overrides call the base first.
  void Start() override {}

 private:
  static T* Lookup() {
    const std::string name = T::StaticTypeName;
    T* component = nullptr;
    if (engine::GameObject* found = engine::GameObject::Find(name)) {
      component = found->GetComponent<T>();
    }
    if (!component) {
      if (auto* tpl = engine::Resources::Load<engine::GameObject>(ResourcesPath + name)) {
        if (engine::GameObject* copy = engine::Object::Instantiate(tpl)) component = copy->GetComponent<T>();
      }
    }
    if (!component) {
      engine::GameObject* go = engine::GameObject::Create(name);
      if (!go) return nullptr;
      component = go->AddComponent<T>();
    }
    _instance = component;
    SingletonRegistry::Add([] { _instance = nullptr; });
    engine::Object::DontDestroyOnLoad(component->gameObject());
    static_cast<IInitable*>(component)->Initialize();
    return component;
  }

  static inline engine::Ref<T> _instance;
};
