/*
 * Links the Reflect lists of components and assets to typed JSON and copy operations. A Reflect
 * method calls the visitor with a name and a field; the visitor's template operator looks up
 * OpsFor<T>, a table of three functions built from FieldTraits<T>, and passes it on with an
 * untyped pointer to the field. Visitors therefore need no knowledge of field types, and a new
 * field type needs only a FieldTraits specialisation. Lists, maps and nested reflected types call
 * the traits of their parts, so the process recurses, with the context object carrying errors,
 * reference lookups or the clone map through every level.
 */
#pragma once
// Authored fields of components and settings assets are listed once, in Reflect(Visitor&).
// The same list loads them from JSON, writes them back out and copies them when a
// hierarchy is cloned. Each field type gets its operations from FieldTraits<T>.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace engine {

class Component;
class GameObject;
using Json = nlohmann::json;

// Loading: reports problems and resolves references ("Child/Path" inside the document being
// loaded, "@Resource/Path" for templates and settings assets).
// Far above any authored list (the longest the game ships has a few dozen entries): a longer
// one is a damaged or generated file, refused before it costs gigabytes to read.
inline constexpr std::size_t MaxListEntries = 100000;

// Errors pile up here while loading goes on, so the caller has to look at the list afterwards.
// With where set to "mass", the message "expected a number" is stored as "mass: expected a
// number".
struct LoadContext {
  std::string where;
  std::vector<std::string> errors;
  std::function<Object*(const std::string& path)> resolvePath;
  std::function<Object*(const std::string& resourcePath)> loadResource;
  void Error(const std::string& message) { errors.push_back(where.empty() ? message : where + ": " + message); }
};

// Writing: names references (an object inside the document, or a resource).
struct SerializeContext {
  // May be unset or return an empty string; ReferenceName then falls back to the object's resource
  // path.
  std::function<std::string(const Object*)> pathOf;
};

// Cloning: references to objects inside the cloned hierarchy are remapped to the copies.
struct CloneContext {
  // Maps each original to its copy. An entry must be present before a field that refers to that
  // original is copied, or the copy keeps pointing at the original.
  std::unordered_map<const Object*, Object*> map;
  // An object without an entry comes back unchanged, so references to shared assets or to objects
  // outside the cloned hierarchy stay as they are.
  Object* Remap(Object* source) const {
    auto it = map.find(source);
    return it == map.end() ? source : it->second;
  }
};

// The void pointers carry no type, so each must point to the very type T whose OpsFor<T> made the
// table. For copy that holds for both destination and source.
struct FieldOps {
  void (*toJson)(const void* field, Json& out, SerializeContext& ctx);
  void (*fromJson)(void* field, const Json& in, LoadContext& ctx);
  void (*copy)(void* destination, const void* source, CloneContext& ctx);
};

// Enable exists only for the enable_if specialisations below. The primary template has no body, so
// reflecting a field of an unsupported type fails to compile instead of being skipped.
template <class T, class Enable = void>
struct FieldTraits;

// Declared ahead because Visitor calls it, while its definition needs the traits further down.
template <class T>
const FieldOps& OpsFor();

class Visitor {
 public:
  virtual ~Visitor() = default;
  virtual void Visit(const char* name, void* field, const FieldOps& ops) = 0;
  // Gives a visitor the field's address, not a copy. CopyObject collects such addresses in one
  // pass and reads them in the next, so Reflect must pass members that outlive the call, not local
  // variables.
  template <class T>
  void operator()(const char* name, T& field) {
    Visit(name, &field, OpsFor<T>());
  }
};

// Asks for a Reflect callable on a non-const object, which is why the traits for reflected types
// cast const away when they write or read a source.
template <class T>
concept Reflected = requires(T& t, Visitor& v) { t.Reflect(v); };

// Enum names for content files: specialise through ENGINE_ENUM_NAMES.
template <class T>
struct EnumNames {
  // An enum without names is written as a number, and a string for it is refused on loading.
  static constexpr bool defined = false;
};

namespace reflection {
// Reads the fields of one reflected object from a JSON object; unknown keys are errors.
void ReadObject(const std::function<void(Visitor&)>& reflect, const Json& in, LoadContext& ctx);
void WriteObject(const std::function<void(Visitor&)>& reflect, Json& out, SerializeContext& ctx);
// Copies field by field between two objects of the same type.
void CopyObject(const std::function<void(Visitor&)>& reflectDestination,
                const std::function<void(Visitor&)>& reflectSource, CloneContext& ctx);
// Returns the object itself for a GameObject, the owner for a component, and null for anything
// else, such as an asset.
GameObject* OwnerObject(Object* object);
Component* FindComponent(GameObject* gameObject, bool (*matches)(Component*));
Object* ResolveReference(const Json& in, LoadContext& ctx);
std::string ReferenceName(const Object* object, SerializeContext& ctx);
// An int field holding an axis (0 = x, 1 = y, 2 = z), written "X", "Y" or "Z"; a number
// still reads, so an out-of-range one reaches the component's own check.
void Axis(Visitor& v, const char* name, int& axis);
}  // namespace reflection

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
  static void ToJson(const T& v, Json& j, SerializeContext&) { j = v; }
  static void FromJson(T& v, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      // A number also reads as a bool: 0 gives false and anything else, such as 0.5, gives true.
      if (j.is_boolean()) v = j.get<bool>();
      else if (j.is_number()) v = j.get<double>() != 0;
      else ctx.Error("expected a bool");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) v = j.get<std::string>();
      else ctx.Error("expected a string");
    } else {
      if (!j.is_number()) return ctx.Error("expected a number");
      double d = j.get<double>();
      // Out-of-range values would be undefined when converted; keep the default instead.
      if constexpr (std::is_integral_v<T>) {
        // For an unsigned char, 300 is above 255 and -1 is below 0, so both are reported and v
        // keeps its value. Written as a negated test so that NaN, for which both comparisons are
        // false, is refused as well.
        if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
          return ctx.Error("number " + j.dump() + " is out of range");
        // A whole number in decimal form passes: 3.0 is stored as 3, while 2.5 is an error.
        if (j.is_number_integer() || d == static_cast<double>(static_cast<long long>(d))) {
          v = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>()) : static_cast<T>(j.get<long long>());
        } else {
          return ctx.Error("expected a whole number, not " + j.dump());
        }
      } else {
        // For a float field 1e39 is beyond the largest value, about 3.4e38, and would otherwise
        // turn into infinity.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
          return ctx.Error("number " + j.dump() + " is out of range");
        v = static_cast<T>(d);
      }
    }
  }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void ToJson(const T& v, Json& j, SerializeContext&) {
    // The first name listed for the value is written; a value without a name falls through to the
    // number below.
    if constexpr (EnumNames<T>::defined) {
      for (const auto& [name, value] : EnumNames<T>::Values())
        if (value == v) {
          j = name;
          return;
        }
    }
    j = static_cast<U>(v);
  }
  static void FromJson(T& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // An integer is cast straight to the enum, named or not, so it also reads back what ToJson
      // writes for a value without a name.
      v = static_cast<T>(j.get<long long>());
      return;
    }
    if constexpr (EnumNames<T>::defined) {
      if (j.is_string()) {
        for (const auto& [name, value] : EnumNames<T>::Values())
          if (j.get<std::string>() == name) {
            v = value;
            return;
          }
        ctx.Error("unknown enum value '" + j.get<std::string>() + "'");
        return;
      }
    }
    ctx.Error("expected an enum value");
  }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <int N, class V>
struct VectorFieldTraits {
  static void ToJson(const V& v, Json& j, SerializeContext&) {
    j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
  }
  static void FromJson(V& v, const Json& j, LoadContext& ctx) {
    static const char* axes[] = {"x", "y", "z", "w"};
    // The length must match exactly: [1, 2] is no Vector3, and neither is a list of four.
    if (j.is_array() && static_cast<int>(j.size()) == N) {
      for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return ctx.Error("expected numbers in a vector");
        v[i] = j[i].get<float>();
      }
    } else if (j.is_object()) {
      // The object form may name just some axes: {"y": 2} read into (1, 1, 1) gives (1, 2, 1).
      // Missing axes are not reported.
      for (int i = 0; i < N; ++i)
        if (j.contains(axes[i]) && j[axes[i]].is_number()) v[i] = j[axes[i]].get<float>();
    } else {
      ctx.Error("expected a vector of " + std::to_string(N));
    }
  }
  static void Copy(V& d, const V& s, CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vector2> : VectorFieldTraits<2, Vector2> {};
template <>
struct FieldTraits<Vector3> : VectorFieldTraits<3, Vector3> {};
template <>
struct FieldTraits<Vector4> : VectorFieldTraits<4, Vector4> {};

// Rotations are authored as Euler degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quaternion> {
  static void ToJson(const Quaternion& q, Json& j, SerializeContext&);
  static void FromJson(Quaternion& q, const Json& j, LoadContext& ctx);
  static void Copy(Quaternion& d, const Quaternion& s, CloneContext&) { d = s; }
};

// Colours are [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
  static void ToJson(const Color& c, Json& j, SerializeContext&);
  static void FromJson(Color& c, const Json& j, LoadContext& ctx);
  static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void ToJson(const std::vector<T>& v, Json& j, SerializeContext& ctx) {
    j = Json::array();
    for (const T& item : v) {
      Json e;
      FieldTraits<T>::ToJson(item, e, ctx);
      j.push_back(std::move(e));
    }
  }
  static void FromJson(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected a list");
    // Tested before the resize below, so an oversized list allocates no elements and leaves the
    // old ones in place.
    if (j.size() > MaxListEntries)
      return ctx.Error("a list of " + std::to_string(j.size()) + " entries is longer than the limit of " +
                       std::to_string(MaxListEntries) + "; not read");
    // Clearing first makes resize build every element afresh. Fields missing from an entry then
    // take the defaults of T instead of whatever the element at that index held before.
    v.clear();
    v.resize(j.size());
    // Needs v[i] to be a real T&, which std::vector<bool> does not offer, so a list of bools
    // cannot use these traits.
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::FromJson(v[i], j[i], ctx);
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
};

// Limited to string keys, because the keys of a JSON object are strings.
template <class K, class T>
struct FieldTraits<std::map<K, T>, std::enable_if_t<std::is_same_v<K, std::string>>> {
  static void ToJson(const std::map<K, T>& m, Json& j, SerializeContext& ctx) {
    j = Json::object();
    for (const auto& [k, item] : m) FieldTraits<T>::ToJson(item, j[k], ctx);
  }
  static void FromJson(std::map<K, T>& m, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected a map");
    if (j.size() > MaxListEntries)
      return ctx.Error("a map of " + std::to_string(j.size()) + " entries is longer than the limit of " +
                       std::to_string(MaxListEntries) + "; not read");
    m.clear();
    // m[key] creates a default item, which the traits then fill; an entry that fails to read stays
    // in the map with that default.
    for (auto it = j.begin(); it != j.end(); ++it) FieldTraits<T>::FromJson(m[it.key()], it.value(), ctx);
  }
  static void Copy(std::map<K, T>& d, const std::map<K, T>& s, CloneContext& ctx) {
    d.clear();
    for (const auto& [k, item] : s) FieldTraits<T>::Copy(d[k], item, ctx);
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void ToJson(const Ref<T>& r, Json& j, SerializeContext& ctx) {
    std::string name = reflection::ReferenceName(r.Get(), ctx);
    // A reference without a name is written as null, which FromJson reads back as an empty
    // reference without an error.
    j = name.empty() ? Json(nullptr) : Json(name);
  }
  static void FromJson(Ref<T>& r, const Json& j, LoadContext& ctx) {
    // Cleared before anything can fail, so a bad reference ends up null, unlike a bad number,
    // which leaves the old value in place.
    r = nullptr;
    if (j.is_null()) return;
    Object* found = reflection::ResolveReference(j, ctx);
    // No message here, since ResolveReference has already reported a failure, and an empty string
    // is a valid way to refer to nothing.
    if (!found) return;
    T* typed = Adapt(found);
    if (!typed) ctx.Error("reference " + j.dump() + " is not a " + std::string(TypeLabel()));
    r = typed;
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
    Object* source = s.Get();
    // A destroyed source reads as null and is copied as null. The remapped pointer is a plain
    // Object, so the cast brings it back to T, or to null if it is something else.
    d = source ? dynamic_cast<T*>(ctx.Remap(source)) : nullptr;
  }
  static T* Adapt(Object* o) {
    // An exact match wins before any search. The cast needs T to be a complete type, so code that
    // reflects a Ref<T> must include the header of T.
    if (T* direct = dynamic_cast<T*>(o)) return direct;
    if constexpr (std::is_same_v<T, GameObject>) {
      // A Ref<GameObject> may therefore name a component and gets the object that owns it.
      return reflection::OwnerObject(o);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      GameObject* owner = reflection::OwnerObject(o);
      if (!owner) return nullptr;
      // A path that leads to a GameObject thus fits a Ref<Rigidbody>: the first Rigidbody on that
      // object is taken. The lambda captures nothing, as it has to convert to a plain function
      // pointer, and its test makes the static_cast correct.
      return static_cast<T*>(reflection::FindComponent(owner, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
    } else {
      return nullptr;
    }
  }
  static const char* TypeLabel() {
    if constexpr (requires { T::StaticTypeName; }) return T::StaticTypeName;
    else return "matching object";
  }
};

template <Reflected T>
struct FieldTraits<T> {
  static void ToJson(const T& v, Json& j, SerializeContext& ctx) {
    // Reflect takes a non-const object, but the writer behind it only reads the fields through
    // toJson.
    reflection::WriteObject([&](Visitor& vis) { const_cast<T&>(v).Reflect(vis); }, j, ctx);
  }
  static void FromJson(T& v, const Json& j, LoadContext& ctx) {
    reflection::ReadObject([&](Visitor& vis) { v.Reflect(vis); }, j, ctx);
  }
  static void Copy(T& d, const T& s, CloneContext& ctx) {
    reflection::CopyObject([&](Visitor& vis) { d.Reflect(vis); }, [&](Visitor& vis) { const_cast<T&>(s).Reflect(vis); }, ctx);
  }
};

// Types with their own JSON conversion (curves, records) go through it.
template <class T>
concept JsonConvertible = !Reflected<T> && !std::is_arithmetic_v<T> && !std::is_enum_v<T> && requires(Json& j, const T& v, T& out) {
  // The kinds excluded above have specialisations of their own; a type that fitted two of them
  // would make FieldTraits<T> ambiguous.
  to_json(j, v);
  from_json(j, out);
};

template <JsonConvertible T>
struct FieldTraits<T> {
  static void ToJson(const T& v, Json& j, SerializeContext&) { to_json(j, v); }
  static void FromJson(T& v, const Json& j, LoadContext& ctx) {
    try {
      // An exception from the type's own conversion becomes one more entry in the error list, so
      // the remaining fields are still read.
      from_json(j, v);
    } catch (const std::exception& e) {
      ctx.Error(e.what());
    }
  }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <class T>
const FieldOps& OpsFor() {
  using Traits = FieldTraits<T>;
  // One table per T, built on first use and kept until the program ends, so the reference returned
  // stays valid. Each lambda casts the untyped pointer back to T before it calls the traits.
  static const FieldOps ops{
      [](const void* f, Json& j, SerializeContext& c) { Traits::ToJson(*static_cast<const T*>(f), j, c); },
      [](void* f, const Json& j, LoadContext& c) { Traits::FromJson(*static_cast<T*>(f), j, c); },
      [](void* d, const void* s, CloneContext& c) { Traits::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c); },
  };
  return ops;
}

}  // namespace engine

// ENGINE_ENUM_NAMES(CharacterTeam, {"None", CharacterTeam::None}, {"Player", CharacterTeam::Player})
#define ENGINE_ENUM_NAMES(Type, ...)                                                  \
  template <>                                                                        \
  struct engine::EnumNames<Type> {                                                   \
    static constexpr bool defined = true;                                            \
    static const std::vector<std::pair<const char*, Type>>& Values() {               \
      static const std::vector<std::pair<const char*, Type>> values{__VA_ARGS__};    \
      return values;                                                                 \
    }                                                                                \
  };
