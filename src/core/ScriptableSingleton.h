#pragma once
#include <memory>
#include <string>

#include "core/SingletonRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

// A settings asset reached from anywhere: loaded from the resource store by its type name,
// or an empty asset (and an error line) when the file is missing.
template <class T>
class ScriptableSingleton : public engine::ScriptableObject {
 public:
  static std::string ScriptableName() { return T::StaticTypeName; }

  static T* Instance() {
    if (T* cached = _asset.Get()) return cached;
    if (_fallback) return _fallback.get();
    if (T* loaded = engine::Resources::Load<T>(ScriptableName())) {
      _asset = loaded;
    } else {
      engine::Log::Error("Can't find resource of " + ScriptableName());
      _fallback.reset(new T());
    }
    SingletonRegistry::Add([] {
      _asset = nullptr;
      _fallback.reset();
    });
    return Instance();
  }

 private:
  static inline engine::Ref<T> _asset;
  static inline std::unique_ptr<T> _fallback;
};
