/*
 * Loads templates and settings assets by path from the content root's Resources folder and keeps
 * one shared copy of each in a single store. Load normalizes the path to a key, tries the cache,
 * then parses the file and passes it to BuildTemplate or BuildAsset. Both cache the new object
 * before reading its fields, which lets resources refer to each other in a circle. Templates live
 * in a private scene, while settings assets are owned by their cache entry. Calls that drop
 * resources are refused while a load is running. Problems are collected, logged once per file and
 * kept for LastErrors.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>

#include "platform/resources/PrefabLoader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "BuildPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* PrefabExtension = ".prefab";
constexpr const char* AssetExtension = ".asset";

// Exactly one of asset and root is set in a filled entry. root is a plain pointer that may outlive
// its object, so Get must confirm that the object is alive before root is used.
struct Cached {
  std::unique_ptr<ScriptableObject> asset;  // settings assets are owned here
  GameObject* root = nullptr;               // templates are owned by the templates scene
  // A weak pointer does not count as a use, and notices a template destroyed behind our back.
  std::weak_ptr<ObjectLife> life;
  Object* Get() const {
    auto l = life.lock();
    return l ? l->object : nullptr;
  }
};

struct ResourceStore {
  fs::path root;
  bool rootChosen = false;
  int rootVersion = 0;
  std::map<std::string, Cached> cache;
  std::vector<std::string> building;  // templates whose objects are being created, outermost first
  std::vector<std::string> lastErrors;
  int depth = 0;
  std::unique_ptr<Scene> templates;

  // Created on first use, and again after Clear has dropped the old scene.
  Scene& Templates() {
    if (!templates) templates = std::make_unique<Scene>("Resources", false);
    return *templates;
  }
  // Torn down in a fixed order, templates first; Refs between the two read null either way.
  ~ResourceStore() {
    templates.reset();
    cache.clear();
  }
};

ResourceStore& TheResources() {
  static ResourceStore store;
  return store;
}

// The outermost load starts a fresh error list; loads it triggers add to it.
class LoadScope {
 public:
  explicit LoadScope(ResourceStore& s) : _s(s) {
    if (_s.depth++ == 0) _s.lastErrors.clear();
  }
  ~LoadScope() { --_s.depth; }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  ResourceStore& _s;
};

// A non-empty environment variable wins over the directory set at build time; with neither,
// "content" is taken relative to the working directory.
fs::path DefaultContentRoot() {
  if (const char* env = std::getenv("CROWDRUN_CONTENT"); env && *env) return env;
#ifdef CROWDRUN_CONTENT_DIR
  return CROWDRUN_CONTENT_DIR;
#else
  return "content";
#endif
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "Prefabs\Coin.prefab" -> "Prefabs/Coin"; false for an empty path or one that leaves Resources/.
bool Normalize(const std::string& in, std::string& out) {
  out = in;
  std::replace(out.begin(), out.end(), '\\', '/');
  while (!out.empty() && out.front() == '/') out.erase(out.begin());
  for (const char* ext : {PrefabExtension, AssetExtension})
    if (EndsWith(out, ext)) out.resize(out.size() - std::string(ext).size());
  if (out.empty()) return false;
  size_t start = 0;
  while (start <= out.size()) {
    size_t slash = out.find('/', start);
    std::string part = out.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Only a whole part equal to ".." is refused: "Prefabs/../x" fails, while "a..b" is an
    // ordinary name.
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Stem(const std::string& key) {
  size_t slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Shows how a cycle closes: with A and B being built and A asked for again, the text is "A -> B ->
// A".
std::string Chain(const std::vector<std::string>& building, const std::string& last) {
  std::string text;
  for (const std::string& b : building) text += b + " -> ";
  return text + last;
}

bool IsBuilding(const ResourceStore& s, const std::string& key) {
  return std::find(s.building.begin(), s.building.end(), key) != s.building.end();
}

// Adds the problems to the list behind LastErrors and logs them as a single entry, so one broken
// file does not flood the log.
void Report(ResourceStore& s, const std::string& file, const std::vector<std::string>& errors) {
  if (errors.empty()) return;
  s.lastErrors.insert(s.lastErrors.end(), errors.begin(), errors.end());
  std::string text = std::to_string(errors.size()) + (errors.size() == 1 ? " problem" : " problems") + " loading " + file + ":";
  for (const std::string& e : errors) text += "\n  " + e;
  Log::Error(text);
}

GameObject* BuildTemplate(ResourceStore& s, const std::string& key, const std::string& file, const Json& doc,
                          std::vector<std::string>& errors) {
  PrefabLoader loader(s.Templates(), file);
  GameObject* root = nullptr;
  // The key is listed only while objects are being created. In that phase there is no root to hand
  // out, so a request for the same key is a cycle and must fail. The pop comes after the catch, so
  // an exception cannot leave the key behind and block later loads.
  s.building.push_back(key);
  try {
    root = loader.BuildPrefab(doc, Stem(key));
  } catch (const std::exception& e) {
    errors.push_back(file + ": " + e.what());
  }
  s.building.pop_back();
  if (root) {
    root->SetResourcePath(key);
    // Cached before the fields are read, so fields of other resources loaded on the way can
    // refer back to this one.
    Cached& entry = s.cache[key];
    entry.root = root;
    entry.life = root->Life();
    try {
      // A failure here does not discard the template: it stays cached and is returned with the
      // fields read so far, and the problem is reported.
      loader.ReadFields();
    } catch (const std::exception& e) {
      errors.push_back(file + ": " + e.what());
    }
  }
  errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
  return root;
}

ScriptableObject* BuildAsset(ResourceStore& s, const std::string& key, const std::string& file, const Json& doc,
                             std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(file + ": a settings asset must be a JSON object");
    return nullptr;
  }
  // Unknown keys are reported but do not stop the load, unlike a missing or unknown type.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") errors.push_back(file + ": unknown key '" + it.key() + "'");
  auto type = doc.find("type");
  if (type == doc.end() || !type->is_string()) {
    errors.push_back(file + ": a settings asset needs a \"type\"");
    return nullptr;
  }
  std::string typeName = type->get<std::string>();
  ScriptableObject* asset = TypeRegistry::CreateAsset(typeName);
  if (!asset) {
    errors.push_back(file + ": unknown settings asset type '" + typeName + "'");
    return nullptr;
  }
  asset->SetName(Stem(key));
  asset->SetResourcePath(key);
  // The cache entry takes ownership here, before the fields are read, so an asset whose field
  // leads back to this one finds it in the cache instead of loading it again without end.
  Cached& entry = s.cache[key];
  entry.asset.reset(asset);
  entry.life = asset->Life();
  LoadContext ctx;
  ctx.where = file + ": " + typeName;
  ctx.loadResource = [](const std::string& path) { return Resources::Load(path); };
  try {
    if (auto fields = doc.find("fields"); fields != doc.end())
      reflection::ReadObject([&](Visitor& v) { asset->Reflect(v); }, *fields, ctx);
    // Runs after the fields, and also when there is no "fields" key or some fields had collected
    // errors. An exception from ReadObject skips it.
    asset->OnLoaded();
  } catch (const std::exception& e) {
    ctx.Error(e.what());
  }
  errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
  return asset;
}

// Leaves the cache entry in place; the caller erases it. The Get test keeps a template that has
// already been destroyed from being destroyed twice.
void Destroy(ResourceStore& s, Cached& entry) {
  if (entry.asset) {
    entry.asset.reset();
  } else if (entry.Get() && s.templates) {
    s.templates->DestroyImmediate(entry.root);
  }
  entry.root = nullptr;
}

// Every object of a cached resource: the asset, or each object and component of a template.
void CollectObjects(GameObject* go, std::vector<Object*>& out) {
  out.push_back(go);
  for (Component* c : go->Components()) out.push_back(c);
  for (Transform* child : go->transform()->Children()) CollectObjects(child->gameObject(), out);
}

// Calls f with the target of every Ref held in the object's reflected fields.
void ForEachReference(Object* o, const std::function<void(const Object*)>& f) {
  SerializeContext ctx;
  ctx.pathOf = [&](const Object* target) {
    f(target);
    return std::string("-");
  };
  Json ignored;
  if (auto* c = dynamic_cast<Component*>(o)) reflection::WriteObject([&](Visitor& v) { c->Reflect(v); }, ignored, ctx);
  else if (auto* a = dynamic_cast<ScriptableObject*>(o))
    reflection::WriteObject([&](Visitor& v) { a->Reflect(v); }, ignored, ctx);
}

// A non-zero depth means a Load is on the call stack, possibly holding pointers to half-read
// objects that these operations would destroy.
bool Guarded(const ResourceStore& s, const char* what) {
  if (s.depth == 0) return false;
  Log::Error(std::string("Resources::") + what + " called while a resource is loading; ignored");
  return true;
}

}  // namespace

void Resources::SetContentRoot(const fs::path& root) {
  ResourceStore& s = TheResources();
  if (Guarded(s, "SetContentRoot")) return;
  // Resources from the old root must go first, or their keys would keep answering from the cache
  // under the new root.
  Clear();
  fs::path chosen = root.empty() ? DefaultContentRoot() : root;
  // Paths are compared as text, so another spelling of the same folder counts as a change. Setting
  // the current root again clears the cache but keeps the version.
  if (!s.rootChosen || chosen.native() != s.root.native()) ++s.rootVersion;
  s.root = std::move(chosen);
  s.rootChosen = true;
}

int Resources::ContentRootVersion() {
  // Settles the default root first. Otherwise a later SetContentRoot with that same default would
  // count as a first choice and raise the version from 0 to 1 although nothing changed.
  ContentRoot();
  return TheResources().rootVersion;
}

const fs::path& Resources::ContentRoot() {
  ResourceStore& s = TheResources();
  if (!s.rootChosen) {
    s.root = DefaultContentRoot();
    s.rootChosen = true;
  }
  return s.root;
}

fs::path Resources::StreamingAssetsPath() { return ContentRoot() / "StreamingAssets"; }

Object* Resources::Load(const std::string& path) {
  ResourceStore& s = TheResources();
  // Opened before the cache lookup, so even an outermost load answered from the cache empties the
  // previous error list.
  LoadScope scope(s);
  std::string key;
  if (!Normalize(path, key)) {
    std::string message = "Resources: '" + path + "' is not a resource path";
    s.lastErrors.push_back(message);
    Log::Error(message);
    return nullptr;
  }
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    if (Object* o = it->second.Get()) return o;
    // The object was destroyed outside this store; dropping the stale entry lets the file be
    // loaded afresh.
    s.cache.erase(it);
  }
  std::string file = "Resources/" + key;
  // Comes after the cache lookup on purpose: once a template's objects exist it is found there, so
  // only a request made during object creation ends up here.
  if (IsBuilding(s, key)) {
    Report(s, file + PrefabExtension, {file + PrefabExtension + ": used while it is being built (" + Chain(s.building, key) + ")"});
    return nullptr;
  }

  std::error_code ec;
  fs::path base = ContentRoot() / "Resources" / key;
  fs::path prefabFile = base, assetFile = base;
  prefabFile += PrefabExtension;
  assetFile += AssetExtension;
  bool isPrefab = fs::is_regular_file(prefabFile, ec);
  bool isAsset = fs::is_regular_file(assetFile, ec);
  // A missing file is not reported as a problem: the caller gets null and nothing is logged.
  // LoadTemplate turns this into a "can't find" message.
  if (!isPrefab && !isAsset) return nullptr;
  std::vector<std::string> errors;
  file += isPrefab ? PrefabExtension : AssetExtension;
  if (isPrefab && isAsset) errors.push_back(file + ": there is also " + key + AssetExtension + "; the template is used");

  std::ifstream in(isPrefab ? prefabFile : assetFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    errors.push_back(file + ": can't read the file");
    Report(s, file, errors);
    return nullptr;
  }
  Json doc;
  try {
    // Comments are accepted in these files, whereas RecipeFields::ReadFile parses strict JSON.
    doc = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    errors.push_back(file + ": bad JSON: " + e.what());
    Report(s, file, errors);
    return nullptr;
  }
  Object* loaded = isPrefab ? static_cast<Object*>(BuildTemplate(s, key, file, doc, errors))
                            : static_cast<Object*>(BuildAsset(s, key, file, doc, errors));
  Report(s, file, errors);
  return loaded;
}

// Like Load, but explains a null result through problem, which is set to an empty string on
// success. The cycle test comes before Load so that the caller receives the reason, instead of
// Load logging it as a problem of its own.
GameObject* Resources::LoadTemplate(const std::string& path, std::string* problem) {
  ResourceStore& s = TheResources();
  std::string key;
  std::string why;
  GameObject* found = nullptr;
  if (!Normalize(path, key)) {
    why = "'" + path + "' is not a resource path";
  } else if (IsBuilding(s, key)) {
    why = "template '" + key + "' includes itself (" + Chain(s.building, key) + ")";
  } else if (Object* o = Load(key)) {
    found = dynamic_cast<GameObject*>(o);
    if (!found) why = "'" + key + "' is a settings asset, not a template";
  } else {
    why = Exists(key) ? "template '" + key + "' could not be loaded" : "can't find template '" + key + "'";
  }
  if (problem) *problem = why;
  return found;
}

namespace {
// Both parameters are taken by value because the coroutine resumes after LoadAsync has returned,
// when references to its arguments would dangle. The load itself still runs in one go within that
// later frame, and the callback receives null if it fails.
Routine LoadNextFrame(std::string path, std::function<void(Object*)> callback) {
  co_await NextFrame{};
  Object* loaded = Resources::Load(path);
  if (callback) callback(loaded);
}
}  // namespace

void Resources::LoadAsync(const std::string& path, std::function<void(Object*)> callback) {
  Routines::Start(LoadNextFrame(path, std::move(callback)));
}

// Does not parse anything, so true is no promise that Load succeeds. A loaded resource counts even
// if its file has since been removed.
bool Resources::Exists(const std::string& path) {
  std::string key;
  if (!Normalize(path, key)) return false;
  if (IsLoaded(key)) return true;
  std::error_code ec;
  fs::path base = ContentRoot() / "Resources" / key;
  fs::path prefabFile = base, assetFile = base;
  prefabFile += PrefabExtension;
  assetFile += AssetExtension;
  return fs::is_regular_file(prefabFile, ec) || fs::is_regular_file(assetFile, ec);
}

bool Resources::IsLoaded(const std::string& path) {
  std::string key;
  if (!Normalize(path, key)) return false;
  auto it = TheResources().cache.find(key);
  // An entry whose object has been destroyed counts as not loaded; it is left for Load or
  // UnloadUnusedAssets to erase.
  return it != TheResources().cache.end() && it->second.Get();
}

void Resources::Unload(Object* asset) {
  ResourceStore& s = TheResources();
  if (!asset || Guarded(s, "Unload")) return;
  // Any object of a template stands for the whole template.
  Object* target = asset;
  // A component on a child of a cached template leads up to that template's root. An object in
  // another scene leads to a root that is not in the cache, which ends in the warning below.
  if (GameObject* owner = reflection::OwnerObject(asset)) target = owner->transform()->Root()->gameObject();
  for (auto it = s.cache.begin(); it != s.cache.end(); ++it) {
    if (it->second.Get() == target) {
      Destroy(s, it->second);
      s.cache.erase(it);
      return;
    }
  }
  Log::Warning("Resources::Unload: " + asset->Name() + " is not a loaded resource");
}

// Works like a garbage collector over the cache. It counts the uses of each resource, subtracts
// those coming from cached resources, and treats what is left as outside use. Resources with
// outside uses, and whatever they reach through references, stay; the rest are destroyed. Two
// assets that refer only to each other have one use each, 1 - 1 = 0, so both go even though
// neither count is zero.
void Resources::UnloadUnusedAssets() {
  ResourceStore& s = TheResources();
  if (Guarded(s, "UnloadUnusedAssets")) return;
  std::vector<std::string> keys;
  std::vector<std::vector<Object*>> objects;
  std::unordered_map<const Object*, size_t> owner;  // object -> index of its resource
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    Object* o = it->second.Get();
    if (!o) {
      it = s.cache.erase(it);
      continue;
    }
    std::vector<Object*> all;
    if (it->second.asset) all.push_back(o);
    else CollectObjects(it->second.root, all);
    // keys.size() is the index this resource gets two lines below, so the push must come after
    // this loop.
    for (Object* member : all) owner[member] = keys.size();
    keys.push_back(it->first);
    objects.push_back(std::move(all));
    ++it;
  }

  // Refs held by cached resources: they are not uses from outside, but they keep what they
  // point at alive while their holder stays.
  const size_t n = keys.size();
  std::vector<long> fromCache(n, 0);
  std::vector<std::set<size_t>> edges(n);
  for (size_t i = 0; i < n; ++i)
    for (Object* member : objects[i])
      ForEachReference(member, [&](const Object* target) {
        auto found = owner.find(target);
        if (found == owner.end()) return;
        // Each reference is counted, as two fields naming one target also add two uses; edges is a
        // set because there only reachability matters. A template's references to its own parts
        // are counted here too, so it cannot keep itself alive.
        ++fromCache[found->second];
        edges[i].insert(found->second);
      });

  std::vector<bool> used(n, false);
  std::vector<size_t> pending;
  for (size_t i = 0; i < n; ++i) {
    long uses = 0;
    // One holder per object is left out as not being a use. Uses are summed over the whole
    // template, so a reference to a single child keeps all of it.
    for (Object* member : objects[i]) uses += member->Life().use_count() - 1;
    if (uses - fromCache[i] > 0) {
      used[i] = true;
      pending.push_back(i);
    }
  }
  // Spreads "used" along the references. If a scene holds template T and T refers to asset A, A
  // has 1 - 1 = 0 outside uses but is kept through T.
  while (!pending.empty()) {
    size_t i = pending.back();
    pending.pop_back();
    for (size_t j : edges[i])
      if (!used[j]) {
        used[j] = true;
        pending.push_back(j);
      }
  }
  for (size_t i = 0; i < n; ++i) {
    if (used[i]) continue;
    auto it = s.cache.find(keys[i]);
    Destroy(s, it->second);
    s.cache.erase(it);
  }
}

// Pointers obtained from Load are invalid afterwards. The content root, its version and the last
// errors are kept.
void Resources::Clear() {
  ResourceStore& s = TheResources();
  if (Guarded(s, "Clear")) return;
  s.templates.reset();
  s.cache.clear();
}

std::vector<std::string> Resources::AllResourcePaths() {
  std::vector<std::string> paths;
  for (std::string file : ResourceFiles(ContentRoot())) {
    std::string key;
    if (Normalize(file, key)) paths.push_back(key);
  }
  std::sort(paths.begin(), paths.end());
  // Coin.prefab and Coin.asset share the key "Coin", which should be listed once; unique removes
  // only neighbours, hence the sort before it.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

std::vector<std::string> Resources::ResourceFiles(const fs::path& contentRoot) {
  std::vector<std::string> files;
  fs::path folder = contentRoot / "Resources";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  // The error_code forms keep file system errors from throwing. If the walk itself fails, it ends
  // there and the files found so far are returned.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    if (ext != PrefabExtension && ext != AssetExtension) continue;
    // Gives the path below Resources with forward slashes on any platform and the extension kept,
    // such as "Prefabs/Coin.prefab".
    files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// Refers to the live list, which the next outermost Load empties; copy it to keep the messages.
const std::vector<std::string>& Resources::LastErrors() { return TheResources().lastErrors; }

}  // namespace engine
