#pragma once
// A template or settings asset referenced by its 32-character identifier, so heavy content
// (levels, screens) is read from the resource store only when needed. The identifier maps
// to a project path ("Content/Game/Resources/Levels/Level_3.prefab"); the part after the
// first "Resources/" without its extension is the resource path ("Levels/Level_3").
// Authored as a field: { "AssetGuid": "..." }.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "utils/Asset.h"

class AssetLink : public Asset {
 public:
  static constexpr const char* ResourceFolder = "Resources/";

  // What the path names: a scene-object template (".prefab") or any other asset.
  enum class Type { Object, GameObject };

  std::string AssetGuid;

  AssetLink() : _self(std::make_shared<AssetLink*>(this)) {}
  explicit AssetLink(engine::Object* asset);
  AssetLink(const AssetLink& other);
  AssetLink& operator=(const AssetLink& other);
  ~AssetLink() override = default;

  void Reflect(engine::Visitor& v) { v("AssetGuid", AssetGuid); }

  // Worked out from the identifier once (again only if the identifier changes).
  const std::string& FullPath() const;
  const std::string& ResourcePath() const;
  // The file name without extension ("Level_3"); "" when the path ends with "/".
  const std::string& Name() const;
  Type AssetType() const;
  bool IsResource() const { return !ResourcePath().empty(); }
  // A loaded asset whose base name (without "(Clone)") is Name.
  bool IsLoaded() const override;

  // Loads from the resource store when not loaded yet and the link names a resource.
  void Load() override;
  // Calls back at once when loaded; otherwise, for a resource, once the load completed.
  // A link that is neither never calls back. If the link itself is gone by then, nobody
  // is called.
  void LoadAsync(std::function<void()> callback) override;
  // Forgets the loaded asset and lets the store release it: a settings asset at once, a
  // template's unused resources on the next frame while the game runs.
  void Unload() override;

  // The loaded asset (loading it first), or null.
  engine::Object* GetAsset();
  // A new instance of the loaded template in the active scene, or null.
  engine::GameObject* GetInstance();
  void GetAssetAsync(std::function<void(engine::Object*)> callback);
  void GetInstanceAsync(std::function<void(engine::GameObject*)> callback);

  engine::Object* LoadedAsset() const { return _loadedAsset.Get(); }

 protected:
  // Lets editor tools fill the identifier from an asset; nothing happens at run time.
  virtual void SetAsset(engine::Object* asset) {}

 private:
  struct Cache {
    std::string guid;
    std::string fullPath, resourcePath, name;
    Type type = Type::Object;
  };
  const Cache& Resolved() const;
  void LoadAsyncThen(std::function<void(engine::Object*)> done);
  engine::Object* Typed(engine::Object* loaded) const;

  mutable std::unique_ptr<Cache> _cache;
  engine::Ref<engine::Object> _loadedAsset;
  // Lets a pending asynchronous load find out whether the link still exists.
  std::shared_ptr<AssetLink*> _self;
};
