/*
 * Converts rigidbody constraints to and from JSON through one table of names. Writing looks for a
 * name that matches the whole value and otherwise splits the value into a list of names; reading
 * takes a name, a list or a number and reports other input through the load context. The table's
 * order matters only for writing, where it decides which names are tried first.
 */
#include "platform/physics/RigidbodyConstraints.h"

#include <string>

namespace engine {

const std::vector<std::pair<const char*, RigidbodyConstraints>>& RigidbodyConstraintNames() {
  using C = RigidbodyConstraints;
  // Combinations first, so writing a value picks the shortest spelling.
  static const std::vector<std::pair<const char*, C>> names{
      {"None", C::None},
      {"FreezeAll", C::FreezeAll},
      {"FreezePosition", C::FreezePosition},
      {"FreezeRotation", C::FreezeRotation},
      {"FreezePositionX", C::FreezePositionX},
      {"FreezePositionY", C::FreezePositionY},
      {"FreezePositionZ", C::FreezePositionZ},
      {"FreezeRotationX", C::FreezeRotationX},
      {"FreezeRotationY", C::FreezeRotationY},
      {"FreezeRotationZ", C::FreezeRotationZ},
  };
  return names;
}

namespace {

bool Lookup(const std::string& name, RigidbodyConstraints& out) {
  for (const auto& [n, value] : RigidbodyConstraintNames())
    if (name == n) {
      out = value;
      return true;
    }
  return false;
}

}  // namespace

void FieldTraits<RigidbodyConstraints>::ToJson(const RigidbodyConstraints& v, Json& j, SerializeContext&) {
  for (const auto& [name, value] : RigidbodyConstraintNames())
    if (value == v) {
      j = name;
      return;
    }
  // A mix that has no name of its own: the list of what it is made of, combinations first.
  j = Json::array();
  RigidbodyConstraints left = v;
  for (const auto& [name, value] : RigidbodyConstraintNames()) {
    // None has no bits, so HasAll would accept it for whatever is left and put it in every list.
    // For example 30 (14 | 16) gives FreezePosition, which leaves 16, then FreezeRotationX.
    if (value == RigidbodyConstraints::None || !HasAll(left, value)) continue;
    j.push_back(name);
    // Removing the written flags keeps a combination's single axes from being listed again after
    // it.
    left &= ~value;
  }
}

void FieldTraits<RigidbodyConstraints>::FromJson(RigidbodyConstraints& v, const Json& j, LoadContext& ctx) {
  constexpr int all = static_cast<int>(RigidbodyConstraints::FreezeAll);
  if (j.is_number_integer()) {
    long long n = j.get<long long>();
    // The mask is 126, as bit 0 belongs to no flag: 1 is refused just like 128.
    if (n < 0 || (n & ~static_cast<long long>(all)) != 0) return ctx.Error("constraints " + std::to_string(n) + " has unknown bits");
    v = static_cast<RigidbodyConstraints>(n);
    return;
  }
  if (j.is_string()) {
    RigidbodyConstraints value;
    if (!Lookup(j.get<std::string>(), value)) return ctx.Error("unknown constraints '" + j.get<std::string>() + "'");
    v = value;
    return;
  }
  if (j.is_array()) {
    // Collected apart from v, so a bad entry leaves the field as it was. An empty list gives None.
    RigidbodyConstraints combined = RigidbodyConstraints::None;
    for (const Json& e : j) {
      RigidbodyConstraints value;
      if (!e.is_string() || !Lookup(e.get<std::string>(), value))
        return ctx.Error("unknown constraints entry " + e.dump());
      combined |= value;
    }
    v = combined;
    return;
  }
  ctx.Error("expected constraints as a name, a list of names or a number");
}

}  // namespace engine
