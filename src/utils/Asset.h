#pragma once
// Something that can be loaded on demand and released again.
#include <functional>

class Asset {
 public:
  virtual ~Asset() = default;

  virtual bool IsLoaded() const = 0;
  virtual void Load() = 0;
  virtual void LoadAsync(std::function<void()> callback) = 0;
  virtual void Unload() = 0;
  // The asset to hand to another user; the asset itself unless a subclass shares differently.
  virtual Asset* Copy() { return this; }
  void Dispose() { Unload(); }
};
