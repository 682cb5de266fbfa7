#pragma once
// Axes a rigidbody may not move along or turn around (world axes). Flags combine with |.
// In content files the field is a name ("FreezeRotation"), a list of names
// (["FreezePositionY", "FreezeRotationX"]) or the number.
#include "platform/scene/Reflection.h"

namespace engine {

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) { return (value & flags) == flags; }

// Names of the combinations and single flags, as written in content files.
const std::vector<std::pair<const char*, RigidbodyConstraints>>& RigidbodyConstraintNames();

template <>
struct FieldTraits<RigidbodyConstraints> {
  static void ToJson(const RigidbodyConstraints& v, Json& j, SerializeContext& ctx);
  static void FromJson(RigidbodyConstraints& v, const Json& j, LoadContext& ctx);
  static void Copy(RigidbodyConstraints& d, const RigidbodyConstraints& s, CloneContext&) { d = s; }
};

}  // namespace engine
