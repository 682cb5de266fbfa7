#pragma once
// The built-in resource store: templates (".prefab") and settings assets (".asset") under
// content/Resources/, loaded by resource path without extension ("Prefabs/GameManager").
// Templates live in an inert scene of their own: they never run hooks and are cloned with
// Object::Instantiate. Loads are cached until unloaded.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class Resources {
 public:
  // The folder that holds Resources/, StreamingAssets/ and Scenes/.
  static void SetContentRoot(const std::filesystem::path& root);
  static const std::filesystem::path& ContentRoot();
  static std::filesystem::path StreamingAssetsPath();

  // Null when there is no such resource or it cannot be read (the reason is logged).
  static Object* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    Object* o = Load(path);
    if (!o) return nullptr;
    if (T* typed = dynamic_cast<T*>(o)) return typed;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    }
    return nullptr;
  }
  // Completes on the next frame (the callback gets null when the load failed).
  static void LoadAsync(const std::string& path, std::function<void(Object*)> callback);
  static bool Exists(const std::string& path);

  static void Unload(Object* asset);
  // Drops every cached resource that nothing references any more.
  static void UnloadUnusedAssets();
  // Drops the whole cache (tests and shutdown).
  static void Clear();

  // Every resource path under content/Resources/, sorted.
  static std::vector<std::string> AllResourcePaths();
  // Problems found by the most recent Load (unknown fields, unresolved references ...).
  static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
