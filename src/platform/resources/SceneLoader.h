#pragma once
// Loads content/Scenes/<name>.scene into a live scene. Every object is created and every
// field read before any hook runs, so Awake sees the whole scene.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneLoader {
 public:
  // False, with a log line, when the file is missing or cannot be parsed (nothing is added
  // then). Bad entries in a readable file are logged and skipped; the rest loads.
  static bool Load(Scene& scene, const std::string& sceneName);
  static std::filesystem::path ScenePath(const std::string& sceneName);
  // The names of every scene under content/Scenes/, sorted.
  static std::vector<std::string> AllSceneNames();
  // Problems found by the most recent Load.
  static const std::vector<std::string>& LastErrors();
};

}  // namespace engine
