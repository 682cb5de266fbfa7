#pragma once
// The built-in resource store: templates (".prefab") and settings assets (".asset") under
// content/Resources/, loaded by resource path without extension ("Prefabs/GameManager").
// Templates live in an inert scene of their own: they never run hooks, GameObject::Find does
// not see them, and they are cloned with Object::Instantiate. Loads are cached until unloaded.
//
// Problems in a file (unknown component type or field, unresolved reference, bad value, bad
// JSON) are collected in LastErrors() as "<file>: <where>: <what>" and logged with one
// Log::Error line per file. A file that cannot be parsed gives null; a file with some bad
// entries still loads with everything that could be read. A missing file gives null without
// a log line: callers say what they were looking for.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class Resources {
 public:
  // The folder that holds Resources/, StreamingAssets/, Scenes/ and ProjectSettings/. By
  // default the CROWDRUN_CONTENT environment variable, else the source tree's content/
  // folder (CROWDRUN_CONTENT_DIR, set by the build). Setting it drops the cache; an empty
  // path goes back to the default.
  static void SetContentRoot(const std::filesystem::path& root);
  static const std::filesystem::path& ContentRoot();
  // Grows each time the content root changes, so caches built from its files can tell they
  // are stale with one comparison.
  static int ContentRootVersion();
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
  // A template for a nested instance; null with the reason in problem when the file is
  // missing, is a settings asset, or is the template being built (a prefab that includes itself).
  static GameObject* LoadTemplate(const std::string& path, std::string* problem = nullptr);
  // Runs a routine that waits for the next frame, then loads and calls back (with null when
  // the load failed). Nothing happens until the engine runs a frame.
  static void LoadAsync(const std::string& path, std::function<void(Object*)> callback);
  static bool Exists(const std::string& path);
  static bool IsLoaded(const std::string& path);

  // Destroys a cached resource (any object of a template unloads the whole template);
  // references to it read null afterwards.
  static void Unload(Object* asset);
  // Drops every cached resource that nothing references any more. A resource is in use while
  // a Ref to it (or to any object of a template) exists outside the cache: the use count of
  // its ObjectLife shared_ptr is above one (the object's own) plus the Refs held by reflected
  // fields of cached resources. Resources reached only from other cached resources go with
  // them, so unused cycles go too. Refs kept in members that are not reflected count as uses.
  static void UnloadUnusedAssets();
  // Drops the whole cache (tests and shutdown).
  static void Clear();

  // Every resource path under content/Resources/, sorted.
  static std::vector<std::string> AllResourcePaths();
  // Every ".prefab" and ".asset" file below <contentRoot>/Resources/, as paths relative to
  // that folder with "/" separators and extensions, sorted.
  static std::vector<std::string> ResourceFiles(const std::filesystem::path& contentRoot);
  // Problems found by the most recent Load (unknown fields, unresolved references ...),
  // including those of the files it loaded on the way.
  static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
