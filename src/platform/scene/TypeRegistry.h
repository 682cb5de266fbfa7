#pragma once
// Maps the type names written in content files to factories of components and settings assets.
// Each layer fills it with one explicit call (RegisterPlatformTypes, RegisterGameTypes);
// registering a name again replaces its factory, so a second call changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class ScriptableObject;

class TypeRegistry {
 public:
  using ComponentFactory = std::function<Component*()>;
  using AssetFactory = std::function<ScriptableObject*()>;

  static bool RegisterComponent(const std::string& name, ComponentFactory factory);
  static bool RegisterAsset(const std::string& name, AssetFactory factory);
  // Null when the name is unknown; the caller owns the result.
  static Component* CreateComponent(const std::string& name);
  static ScriptableObject* CreateAsset(const std::string& name);
  // The type's frame phases (phases::Of) go with every component the factory makes.
  template <class T>
  static void AddComponent(const std::string& name) {
    RegisterComponent(name, [] {
      Component* c = new T();
      c->_phases = phases::Of<T>();
      return c;
    });
  }
  template <class T>
  static void AddAsset(const std::string& name) {
    RegisterAsset(name, [] { return static_cast<ScriptableObject*>(new T()); });
  }
  static bool HasComponent(const std::string& name);
  static bool HasAsset(const std::string& name);
  static std::vector<std::string> ComponentNames();
  static std::vector<std::string> AssetNames();
};

}  // namespace engine
