/*
 * Builds a scene from its JSON file into a live Scene. Load checks the name, parses the text and
 * hands the document to a PrefabLoader, which creates the objects and then reads their fields
 * while the scene's lifecycle is suspended; the roots are then resumed one by one. Problems from
 * each stage gather in one static list, which Load clears on entry and LastErrors exposes until
 * the next Load.
 */
#include "platform/resources/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/resources/PrefabLoader.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr const char* SceneExtension = ".scene";

std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

// Lets callers pass a name with or without the extension: "Main.scene" and "Main" both give
// "Main". One extension is removed at most.
std::string StripExtension(std::string name) {
  std::string ext = SceneExtension;
  if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    name.resize(name.size() - ext.size());
  return name;
}

bool Fail(const std::string& sceneName, const std::string& why) {
  Errors().push_back(why);
  Log::Error("Can't load scene '" + sceneName + "': " + why);
  return false;
}

}  // namespace

fs::path SceneLoader::ScenePath(const std::string& sceneName) {
  return Resources::ContentRoot() / "Scenes" / (StripExtension(sceneName) + SceneExtension);
}

bool SceneLoader::Load(Scene& scene, const std::string& sceneName) {
  Errors().clear();
  std::string name = StripExtension(sceneName);
  // The name ".scene" is empty once stripped, so it is refused here too. Two dots in a row are
  // refused anywhere in the name, even in "a..b".
  if (name.empty() || name.find("..") != std::string::npos) return Fail(sceneName, "not a scene name");
  std::string file = "Scenes/" + name + SceneExtension;
  fs::path path = ScenePath(name);
  std::error_code ec;
  // The error_code overload turns a failing file system query into false, so it ends in Fail and
  // does not throw.
  if (!fs::is_regular_file(path, ec)) return Fail(name, "there is no " + path.string());
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    return Fail(name, file + ": bad JSON: " + e.what());
  }
  if (!doc.is_object()) return Fail(name, file + ": a scene must be a JSON object");

  // Up to this point a failure returns with the scene untouched; from here on Load returns true
  // and reports problems through the list.
  PrefabLoader loader(scene, file);
  std::vector<Ref<GameObject>> roots;
  // Must come before BuildScene and stay in force through ReadFields, so hooks cannot see
  // half-read objects.
  scene.SuspendLifecycle();
  try {
    for (GameObject* root : loader.BuildScene(doc)) roots.emplace_back(root);
    loader.ReadFields();
  } catch (const std::exception& e) {
    // The exception is recorded and not passed on, because the suspension above still has to be
    // ended below. If ReadFields threw, the roots already collected are still resumed.
    Errors().push_back(file + ": " + e.what());
  }
  Errors().insert(Errors().end(), loader.Errors().begin(), loader.Errors().end());

  // One suspension, so the first resume balances it; each further root gets a matching
  // suspend/resume pair, which wakes it without touching an outer suspension.
  bool resumed = false;
  for (const Ref<GameObject>& root : roots) {
    GameObject* go = root.Get();  // an earlier root's Awake may have destroyed it
    if (!go) continue;
    if (resumed) scene.SuspendLifecycle();
    scene.ResumeLifecycle(go);
    resumed = true;
  }
  // With no root left alive the loop resumed nothing, so the suspension is ended here.
  if (!resumed) scene.ResumeLifecycle(nullptr);

  if (!Errors().empty()) {
    std::string message = std::to_string(Errors().size()) + (Errors().size() == 1 ? " problem" : " problems") +
                          " loading " + file + ":";
    for (const std::string& e : Errors()) message += "\n  " + e;
    Log::Error(message);
  }
  return true;
}

std::vector<std::string> SceneLoader::AllSceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  fs::path folder = Resources::ContentRoot() / "Scenes";
  if (!fs::is_directory(folder, ec)) return names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == SceneExtension) names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string>& SceneLoader::LastErrors() { return Errors(); }

}  // namespace engine
