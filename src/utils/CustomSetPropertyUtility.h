#pragma once
// Setters that report whether anything changed, so UI and settings code refreshes only on
// a real change.
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/math/Math.h"

class CustomSetPropertyUtility {
 public:
  // Replaces and returns true unless all four channels are approximately equal.
  static bool SetColor(engine::Color& currentValue, engine::Color newValue);

  // Replaces and returns true unless the values compare equal.
  template <class T>
  static bool SetStruct(T& currentValue, std::type_identity_t<T> newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
  }

  // False when both are null or both point at the same object (identity, not contents);
  // otherwise replaces and returns true.
  template <class T>
  static bool SetClass(std::shared_ptr<T>& currentValue, std::type_identity_t<std::shared_ptr<T>> newValue) {
    if (currentValue.get() == newValue.get()) return false;
    currentValue = std::move(newValue);
    return true;
  }
  template <class T>
  static bool SetClass(T*& currentValue, std::type_identity_t<T*> newValue) {
    if (currentValue == newValue) return false;
    currentValue = newValue;
    return true;
  }
};
