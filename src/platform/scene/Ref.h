#pragma once
// A handle to a scene object, component or asset that reads as null once the target has
// been destroyed, so stale references are skipped instead of followed.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) _life = static_cast<const Object*>(object)->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return _life && _life->object ? static_cast<T*>(_life->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  void Reset() { _life.reset(); }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  // A template so that a plain pointer matches exactly: with a fixed `const T*` parameter
  // some compilers find the conversion to T* just as good and call the comparison ambiguous.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
  bool operator==(U* other) const {
    return Get() == static_cast<const T*>(other);
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const { return std::hash<const void*>()(r.Get()); }
};
