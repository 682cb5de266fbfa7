#pragma once
// The frame phases (fixed update, update, late update) a component type runs. A type that
// keeps Component's empty hook for a phase has nothing to do in it, so the scene's walk of
// that phase skips its components. Read from the type where it is known (its registration,
// AddComponent<T>); a hook the type overrides, even privately, counts as run.
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

namespace phases {

constexpr uint8_t FixedUpdate = 1, Update = 2, LateUpdate = 4, All = 7;

// True only when T's hook is visibly Component's own.
template <class T>
concept KeepsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
concept KeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept KeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };

template <class T>
constexpr uint8_t Of() {
  uint8_t mask = 0;
  if constexpr (!KeepsFixedUpdate<T>) mask |= FixedUpdate;
  if constexpr (!KeepsUpdate<T>) mask |= Update;
  if constexpr (!KeepsLateUpdate<T>) mask |= LateUpdate;
  return mask;
}

}  // namespace phases
}  // namespace engine
