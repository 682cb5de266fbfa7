#pragma once
#include <memory>

#include "core/SingletonRegistry.h"

// A plain-object service, created with its parameterless constructor on first access and
// initialized once.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T* Instance() {
    if (!_instance) {
      Create();
    }
    return _instance.get();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static T* Create() {
    _instance.reset(new T());
    SingletonRegistry::Add([] { _instance.reset(); });
    _instance->Initialize();
    return _instance.get();
  }

  virtual void Initialize() {}
  virtual void DummyCall() {}

 private:
  static inline std::unique_ptr<T> _instance;
};
