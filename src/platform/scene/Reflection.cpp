/*
 * Turns a type's Reflect list into loading, saving and copying by running it with a different
 * visitor for each job. ReadObject looks up every listed field in the JSON, WriteObject creates a
 * key for each, and CopyObject pairs the fields of two objects by position. The rest resolves and
 * names references, and converts axes, rotations and colours. Problems in the input are added to
 * the LoadContext instead of being thrown, so one load can report several.
 */
#include "platform/scene/Reflection.h"

#include <cstdio>
#include <set>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine::reflection {
namespace {

// Remembers each name it visits so that ReportUnknown can pick out the keys no field asked for;
// that call is only right after the whole Reflect pass. A field whose key is missing keeps the
// value it had, which is how defaults survive.
class ObjectReader final : public Visitor {
 public:
  ObjectReader(const Json& in, LoadContext& ctx) : _in(in), _ctx(ctx) {}
  void Visit(const char* name, void* field, const FieldOps& ops) override {
    _known.insert(name);
    auto it = _in.find(name);
    if (it == _in.end()) return;
    std::string outer = _ctx.where;
    // Extends the error path for nested objects: with "body" outside and "mass" here, messages
    // start with "body.mass". The outer path is put back afterwards so that the next sibling does
    // not inherit this name.
    _ctx.where = outer.empty() ? name : outer + "." + name;
    ops.fromJson(field, *it, _ctx);
    _ctx.where = outer;
  }
  void ReportUnknown() {
    for (auto it = _in.begin(); it != _in.end(); ++it)
      if (!_known.count(it.key())) _ctx.Error("unknown field '" + it.key() + "'");
  }

 private:
  const Json& _in;
  LoadContext& _ctx;
  std::set<std::string> _known;
};

class ObjectWriter final : public Visitor {
 public:
  ObjectWriter(Json& out, SerializeContext& ctx) : _out(out), _ctx(ctx) {}
  void Visit(const char* name, void* field, const FieldOps& ops) override { ops.toJson(field, _out[name], _ctx); }

 private:
  Json& _out;
  SerializeContext& _ctx;
};

class FieldCollector final : public Visitor {
 public:
  std::vector<void*> fields;
  void Visit(const char*, void* field, const FieldOps&) override { fields.push_back(field); }
};

// Matches the nth visited field with the nth collected pointer and never compares names or types.
// Both Reflect passes must therefore list the same fields in the same order, since ops.copy casts
// the source pointer blindly; the bounds check covers only a shorter source list.
class FieldApplier final : public Visitor {
 public:
  FieldApplier(const std::vector<void*>& source, CloneContext& ctx) : _source(source), _ctx(ctx) {}
  void Visit(const char*, void* field, const FieldOps& ops) override {
    if (_next < _source.size()) ops.copy(field, _source[_next++], _ctx);
  }

 private:
  const std::vector<void*>& _source;
  CloneContext& _ctx;
  size_t _next = 0;
};

}  // namespace

void ReadObject(const std::function<void(Visitor&)>& reflect, const Json& in, LoadContext& ctx) {
  if (!in.is_object()) {
    ctx.Error("expected an object");
    return;
  }
  ObjectReader reader(in, ctx);
  reflect(reader);
  reader.ReportUnknown();
}

void WriteObject(const std::function<void(Visitor&)>& reflect, Json& out, SerializeContext& ctx) {
  // Starts from an empty object, so old content is dropped and a type without fields gives {}
  // instead of null.
  out = Json::object();
  ObjectWriter writer(out, ctx);
  reflect(writer);
}

void CopyObject(const std::function<void(Visitor&)>& reflectDestination,
                const std::function<void(Visitor&)>& reflectSource, CloneContext& ctx) {
  FieldCollector collector;
  reflectSource(collector);
  FieldApplier applier(collector.fields, ctx);
  reflectDestination(applier);
}

GameObject* OwnerObject(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) return go;
  if (auto* component = dynamic_cast<Component*>(object)) return component->gameObject();
  return nullptr;
}

// Takes a plain function pointer so that the templated caller, FieldTraits<Ref<T>>::Adapt, can
// supply the type test. The first match in component order wins.
Component* FindComponent(GameObject* gameObject, bool (*matches)(Component*)) {
  for (Component* c : gameObject->Components())
    if (matches(c)) return c;
  return nullptr;
}

Object* ResolveReference(const Json& in, LoadContext& ctx) {
  if (!in.is_string()) {
    ctx.Error("a reference must be a string: " + in.dump());
    return nullptr;
  }
  std::string text = in.get<std::string>();
  // An empty string means no reference and is not an error.
  if (text.empty()) return nullptr;
  Object* found = nullptr;
  // "@Props/Crate" asks loadResource for "Props/Crate", while "Arm/Hand" goes to resolvePath
  // whole. If the callback needed is not set, found stays null and the reference is reported as
  // unresolved.
  if (text[0] == '@') {
    if (ctx.loadResource) found = ctx.loadResource(text.substr(1));
  } else if (ctx.resolvePath) {
    found = ctx.resolvePath(text);
  }
  if (!found) ctx.Error("unresolved reference '" + text + "'");
  return found;
}

namespace {

constexpr const char* AxisNames[] = {"X", "Y", "Z"};

const FieldOps AxisOps{
    [](const void* field, Json& out, SerializeContext&) {
      int axis = *static_cast<const int*>(field);
      // Axis 1 is written as "Y", but 5 is written as the number 5, so an odd value survives a
      // save and load.
      if (axis >= 0 && axis <= 2) out = AxisNames[axis];
      else out = axis;
    },
    [](void* field, const Json& in, LoadContext& ctx) {
      int& axis = *static_cast<int*>(field);
      if (in.is_string()) {
        for (int i = 0; i < 3; ++i)
          if (in.get<std::string>() == AxisNames[i]) {
            axis = i;
            return;
          }
        return ctx.Error("unknown axis '" + in.get<std::string>() + "' (X, Y or Z)");
      }
      FieldTraits<int>::FromJson(axis, in, ctx);
    },
    [](void* destination, const void* source, CloneContext&) {
      *static_cast<int*>(destination) = *static_cast<const int*>(source);
    },
};

}  // namespace

void Axis(Visitor& v, const char* name, int& axis) { v.Visit(name, &axis, AxisOps); }

std::string ReferenceName(const Object* object, SerializeContext& ctx) {
  if (!object) return {};
  if (ctx.pathOf) {
    std::string path = ctx.pathOf(object);
    if (!path.empty()) return path;
  }
  // Adds the '@' that ResolveReference strips again. A path inside the document is preferred to
  // this one.
  if (!object->ResourcePath().empty()) return "@" + object->ResourcePath();
  return {};
}

}  // namespace engine::reflection

namespace engine {

void FieldTraits<Quaternion>::ToJson(const Quaternion& q, Json& j, SerializeContext&) {
  Vector3 e = math::EulerAngles(q);
  j = Json::array({e.x, e.y, e.z});
}

void FieldTraits<Quaternion>::FromJson(Quaternion& q, const Json& j, LoadContext& ctx) {
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
    q = math::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  } else if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
             j[3].is_number()) {
    // The constructor takes w first while the JSON has it last. Normalising lets [0, 0, 0, 2] load
    // as the identity rotation.
    q = glm::normalize(Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  } else {
    ctx.Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  }
}

void FieldTraits<Color>::ToJson(const Color& c, Json& j, SerializeContext&) { j = Json::array({c.r, c.g, c.b, c.a}); }

void FieldTraits<Color>::FromJson(Color& c, const Json& j, LoadContext& ctx) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& e : j)
      if (!e.is_number()) return ctx.Error("expected numbers in a colour");
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f);
    return;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // Length 7 is '#' with six digits and leaves alpha at 255; length 9 adds two digits for alpha.
    // "#FF8000" reads as 255, 128, 0 and becomes about (1, 0.502, 0, 1).
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
        std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
        (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1)) {
      c = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
      return;
    }
  }
  ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB\"");
}

}  // namespace engine
