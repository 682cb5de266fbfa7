/*
 * Turns an asset identifier into a path and, on demand, into a loaded asset. Path queries go
 * through Resolved, which caches its answer; blocking calls load through Load and callback ones
 * through LoadAsyncThen, and both pass the result through Typed before keeping it in _loadedAsset.
 * Unload clears that reference, after which the next request loads again.
 */
#include "utils/AssetLink.h"

#include "core/DelayManager.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "utils/ComponentUtils.h"
#include "utils/GuidMapper.h"
#include "utils/PathUtils.h"

using engine::GameObject;
using engine::Object;

AssetLink::AssetLink(Object* asset) : AssetLink() { SetAsset(asset); }

// The copy gets its own _self because that holds a link's address; a shared one would still look
// alive after the original was destroyed. The cache is not copied and is rebuilt on first use.
AssetLink::AssetLink(const AssetLink& other)
    : AssetGuid(other.AssetGuid), _loadedAsset(other._loadedAsset), _self(std::make_shared<AssetLink*>(this)) {}

AssetLink& AssetLink::operator=(const AssetLink& other) {
  if (this != &other) {
    AssetGuid = other.AssetGuid;
    // _self is left alone, since this object's address does not change.
    _cache.reset();
    _loadedAsset = other._loadedAsset;
  }
  return *this;
}

const AssetLink::Cache& AssetLink::Resolved() const {
  // AssetGuid is public and can change at any time, so the cache is matched against it. References
  // handed out earlier end when a new identifier is resolved.
  if (_cache && _cache->guid == AssetGuid) return *_cache;
  auto cache = std::make_unique<Cache>();
  cache->guid = AssetGuid;
  cache->fullPath = GuidMapper::GuidToAssetPath(AssetGuid);

  std::string withoutExtension = PathUtils::RemovePathExtension(cache->fullPath);
  size_t slash = withoutExtension.rfind('/');
  cache->name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);

  cache->type = cache->fullPath.find(".prefab") != std::string::npos ? Type::GameObject : Type::Object;

  const std::string folder = ResourceFolder;
  // In "Content/Game/Resources/Levels/Level_3.prefab" the folder starts at 13 and is 10 long, so
  // the resource path is cut from 23. Without the folder it stays empty and IsResource is false.
  size_t at = cache->fullPath.find(folder);
  if (at != std::string::npos)
    cache->resourcePath = PathUtils::RemovePathExtension(cache->fullPath.substr(at + folder.size()));

  _cache = std::move(cache);
  return *_cache;
}

const std::string& AssetLink::FullPath() const { return Resolved().fullPath; }
const std::string& AssetLink::ResourcePath() const { return Resolved().resourcePath; }
const std::string& AssetLink::Name() const { return Resolved().name; }
AssetLink::Type AssetLink::AssetType() const { return Resolved().type; }

bool AssetLink::IsLoaded() const {
  Object* loaded = _loadedAsset.Get();
  // The name check makes an asset kept from an earlier identifier count as not loaded once the
  // names differ.
  return loaded && ComponentUtils::OriginalName(loaded) == Name();
}

Object* AssetLink::Typed(Object* loaded) const {
  // Only ".prefab" links are checked; a mismatch is logged and becomes null, so the link stays
  // unloaded.
  if (!loaded || AssetType() == Type::Object) return loaded;
  if (dynamic_cast<GameObject*>(loaded)) return loaded;
  engine::Log::Error("AssetLink: " + ResourcePath() + " is not a scene-object template");
  return nullptr;
}

void AssetLink::Load() {
  if (IsLoaded() || !IsResource()) return;
  // A failed load leaves the reference null, so the next call tries again.
  _loadedAsset = Typed(engine::Resources::Load(ResourcePath()));
}

void AssetLink::LoadAsyncThen(std::function<void(Object*)> done) {
  if (IsLoaded()) {
    // Here the callback runs before this method returns, so callers must not count on it coming
    // later.
    done(_loadedAsset.Get());
    return;
  }
  if (!IsResource()) return;
  // Holding only a weak pointer, the pending load does not extend the link's life; once the link
  // is destroyed, lock() gives null and its memory is not touched.
  std::weak_ptr<AssetLink*> self = _self;
  engine::Resources::LoadAsync(ResourcePath(), [self, done = std::move(done)](Object* loaded) {
    std::shared_ptr<AssetLink*> alive = self.lock();
    if (!alive) return;
    AssetLink* link = *alive;
    link->_loadedAsset = link->Typed(loaded);
    done(link->_loadedAsset.Get());
  });
}

void AssetLink::LoadAsync(std::function<void()> callback) {
  // LoadAsyncThen calls its argument unchecked, so an empty callback is caught here; the load
  // itself still goes ahead.
  LoadAsyncThen([callback = std::move(callback)](Object*) {
    if (callback) callback();
  });
}

void AssetLink::Unload() {
  if (!IsLoaded() || !IsResource()) return;
  // Pointer and type are read before the reference is cleared, because the release below still
  // needs them.
  Object* loaded = _loadedAsset.Get();
  bool isTemplate = AssetType() == Type::GameObject;
  _loadedAsset = nullptr;
  if (!isTemplate) {
    engine::Resources::Unload(loaded);
  } else if (engine::Engine::Current()) {
    // Instances destroyed this frame hold on to the template until the frame ends.
    if (DelayManager* delays = DelayManager::Instance())
      delays->ExecuteInOneFrame([] { engine::Resources::UnloadUnusedAssets(); });
    else
      engine::Resources::UnloadUnusedAssets();
  } else {
    engine::Resources::UnloadUnusedAssets();
  }
}

Object* AssetLink::GetAsset() {
  Load();
  return _loadedAsset.Get();
}

GameObject* AssetLink::GetInstance() {
  Object* asset = GetAsset();
  if (!asset) return nullptr;
  // Typed lets assets without a ".prefab" path through unchecked, so the kind is tested again
  // before instantiating.
  auto* tpl = dynamic_cast<GameObject*>(asset);
  if (!tpl) {
    engine::Log::Warning("AssetLink: " + ResourcePath() + " is not a template, nothing to instantiate");
    return nullptr;
  }
  return Object::Instantiate(tpl);
}

void AssetLink::GetAssetAsync(std::function<void(Object*)> callback) {
  LoadAsyncThen([callback = std::move(callback)](Object* loaded) {
    if (callback) callback(loaded);
  });
}

void AssetLink::GetInstanceAsync(std::function<void(GameObject*)> callback) {
  LoadAsyncThen([callback = std::move(callback)](Object* loaded) {
    GameObject* instance = nullptr;
    if (auto* tpl = dynamic_cast<GameObject*>(loaded)) instance = Object::Instantiate(tpl);
    else if (loaded) engine::Log::Warning("AssetLink: loaded asset is not a template, nothing to instantiate");
    // Also called with null when the load gave nothing or something other than a template, so the
    // callback must check its argument.
    if (callback) callback(instance);
  });
}
