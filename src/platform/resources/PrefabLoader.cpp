/*
 * Turns a parsed prefab or scene document into game objects in two stages. BuildPrefab or
 * BuildScene first creates the objects and their components, sets names, layers and transforms,
 * and queues component fields and overrides in _work. ReadFields must run after that: it works
 * through the queue, when a path in a field can already reach objects that come later in the
 * document. Problems are gathered in _errors with the file and the object's label, and building
 * goes on with what is left.
 */
#include "platform/resources/PrefabLoader.h"

#include <exception>
#include <initializer_list>

#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// Builds the slash-separated label used in messages: "Squad" and "Leader" give "Squad/Leader",
// while an object at the top has just its name.
std::string Child(const std::string& parentLabel, const std::string& name) {
  return parentLabel.empty() ? name : parentLabel + "/" + name;
}

}  // namespace

PrefabLoader::PrefabLoader(Scene& scene, std::string file) : _scene(scene), _file(std::move(file)) {}

void PrefabLoader::Error(const std::string& where, const std::string& message) {
  _errors.push_back(_file + ": " + where + ": " + message);
}

// defaultName is used when the document has no valid "name" of its own and is not an instance of
// another template. _root is set only once the whole tree is built, and paths in fields are later
// looked up from it.
GameObject* PrefabLoader::BuildPrefab(const Json& document, const std::string& defaultName) {
  if (!document.is_object()) {
    _errors.push_back(_file + ": a template must be a JSON object");
    return nullptr;
  }
  _root = BuildObject(document, nullptr, "", defaultName);
  return _root;
}

// Each entry of "objects" becomes a root, in file order. An entry that is not an object is
// reported by its index and skipped, so the others still load. A document without "objects" is an
// empty scene, not an error.
std::vector<GameObject*> PrefabLoader::BuildScene(const Json& document) {
  if (!document.is_object()) {
    _errors.push_back(_file + ": a scene must be a JSON object");
    return {};
  }
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "objects") Error("(scene)", "unknown key '" + it.key() + "'");
  auto objects = document.find("objects");
  if (objects == document.end()) return {};
  if (!objects->is_array()) {
    Error("(scene)", "\"objects\" must be a list");
    return {};
  }
  for (size_t i = 0; i < objects->size(); ++i) {
    const Json& entry = (*objects)[i];
    if (!entry.is_object()) {
      Error("objects[" + std::to_string(i) + "]", "expected an object");
      continue;
    }
    if (GameObject* go = BuildObject(entry, nullptr, "", "GameObject")) _roots.push_back(go);
  }
  return _roots;
}

namespace {

// Counts the root and everything below it, so a root with two childless children gives 3. The list
// of open nodes replaces recursion, which keeps a deep template off the call stack.
long long CountObjects(const Transform& root) {
  long long count = 0;
  std::vector<const Transform*> open{&root};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    ++count;
    for (int i = 0; i < t->ChildCount(); ++i) open.push_back(t->GetChild(i));
  }
  return count;
}

}  // namespace

// Builds one object and, through its children and formation, everything below it. The name is
// settled first because the messages need it, then the object is created or instantiated, and only
// then are its settings applied. The result is null when the object limit has been reached.
GameObject* PrefabLoader::BuildObject(const Json& entry, Transform* parent, const std::string& parentLabel,
                                      const std::string& defaultName) {
  std::string name = defaultName;
  bool named = false;
  if (auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      name = it->get<std::string>();
      named = true;
    } else {
      Error(Child(parentLabel, name), "\"name\" must be a string");
    }
  }

  // Checked before anything is created. The flag keeps the message to one per loader, although
  // every later object in the document also ends up here.
  if (_objects >= MaxObjects) {
    if (!_tooManyReported)
      Error(Child(parentLabel, name), "the file builds more than " + std::to_string(MaxObjects) +
                                          " objects; this one and the rest are not built");
    _tooManyReported = true;
    return nullptr;
  }

  GameObject* go = nullptr;
  GameObject* instance = nullptr;
  auto prefab = entry.find("prefab");
  if (prefab != entry.end()) {
    if (!prefab->is_string() || prefab->get<std::string>().empty()) {
      Error(Child(parentLabel, name), "\"prefab\" must be a resource path");
    } else {
      std::string path = prefab->get<std::string>();
      std::string problem;
      if (GameObject* original = Resources::LoadTemplate(path, &problem)) {
        go = _scene.Instantiate(original, parent, false);
        instance = go;
        if (go && !named) name = original->Name();
      } else {
        // The stand-in takes the template's file name, as the instance would have.
        if (!named) name = path.substr(path.find_last_of('/') + 1);
        Error(Child(parentLabel, name), problem);
      }
    }
  }
  if (!go) {
    // Also the stand-in for a nested template that could not be loaded, so the rest of the
    // document still finds its children.
    go = _scene.CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent, false);
  }
  go->SetName(name);
  // An instance adds all the objects its template brought along: a root with four children adds 5.
  // Children listed in this document are not attached yet, and each adds itself in its own call.
  _objects += instance ? CountObjects(*instance->transform()) : 1;
  const std::string label = Child(parentLabel, name);

  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsOneOf(it.key(),
                 {"name", "active", "layer", "transform", "components", "children", "formation", "prefab", "overrides"}))
      Error(label, "unknown key '" + it.key() + "'");

  if (auto it = entry.find("active"); it != entry.end()) {
    if (it->is_boolean()) go->SetActive(it->get<bool>());
    else Error(label, "\"active\" must be true or false");
  }
  if (auto it = entry.find("layer"); it != entry.end()) {
    if (it->is_string()) {
      // An unknown name is reported and the object keeps the layer it has, which for an instance
      // may come from its template.
      int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer >= 0) go->SetLayer(layer);
      else Error(label, "unknown layer '" + it->get<std::string>() + "'");
    } else if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < Layers::Count) {
      go->SetLayer(static_cast<int>(it->get<long long>()));
    } else {
      Error(label, "\"layer\" must be a layer name or a number 0..31");
    }
  }
  if (auto it = entry.find("transform"); it != entry.end()) {
    // The transform is read at once instead of being queued, with a context that has no path or
    // resource lookup. Its errors are collected there and then appended to the loader's own.
    LoadContext ctx;
    ctx.where = _file + ": " + label + ": transform";
    reflection::ReadObject([&](Visitor& v) { go->transform()->Reflect(v); }, *it, ctx);
    _errors.insert(_errors.end(), ctx.errors.begin(), ctx.errors.end());
  }
  if (auto it = entry.find("components"); it != entry.end()) ReadComponents(go, *it, label);
  if (auto it = entry.find("children"); it != entry.end()) {
    if (!it->is_array()) {
      Error(label, "\"children\" must be a list");
    } else if (_depth >= MaxDepth) {
      // Building recurses per level; far deeper than any real object, it would run the stack dry.
      Error(label, "children nest deeper than " + std::to_string(MaxDepth) + " levels");
    } else {
      // Counts the "children" lists now open above the object being built, so siblings share one
      // level and the count is back where it was after the loop.
      ++_depth;
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& child = (*it)[i];
        if (!child.is_object()) {
          Error(label + "/children[" + std::to_string(i) + "]", "expected an object");
          continue;
        }
        BuildObject(child, go->transform(), label, "GameObject");
      }
      --_depth;
    }
  }
  if (auto it = entry.find("formation"); it != entry.end()) BuildFormation(*it, go, label);
  if (auto it = entry.find("overrides"); it != entry.end()) {
    if (!it->is_array()) {
      Error(label, "\"overrides\" must be a list");
    } else if (instance) {
      // A null component marks the entry as an override for ReadFields. These entries are queued
      // after the fields of this object's own components and children, and in list order, so a
      // later override of the same field is applied last.
      for (const Json& o : *it) _work.push_back({nullptr, instance, o, label});
    } else if (prefab == entry.end()) {
      // When "prefab" was given but its template could not be loaded, that has already been
      // reported, and the overrides are dropped without a second message.
      Error(label, "\"overrides\" only apply to a nested template (\"prefab\")");
    }
  }
  return go;
}

// Places copies of "member" in a grid under parent. Count, columns, spacing, origin and member are
// all checked before the first copy is built, so a mistake in one of them leaves no half-built
// grid.
void PrefabLoader::BuildFormation(const Json& formation, GameObject* parent, const std::string& label) {
  const std::string where = label + ": formation";
  if (!formation.is_object()) return Error(where, "expected { \"count\": ..., \"member\": { ... } }");
  for (auto it = formation.begin(); it != formation.end(); ++it)
    if (!IsOneOf(it.key(), {"count", "columns", "spacing", "origin", "member"}))
      Error(where, "unknown key '" + it.key() + "'");
  // Reads a whole number between least and MaxFormation into out. A missing key gives the
  // fallback, and the result is then false without a message if the fallback is below least.
  auto whole = [&](const char* key, long long fallback, long long least, long long& out) {
    auto it = formation.find(key);
    if (it == formation.end()) {
      out = fallback;
      return fallback >= least;
    }
    if (!it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > MaxFormation) {
      Error(where, "\"" + std::string(key) + "\" must be a whole number from " + std::to_string(least) + " to " +
                       std::to_string(MaxFormation));
      return false;
    }
    out = it->get<long long>();
    return true;
  };
  long long count = 0, columns = 0;
  if (!formation.contains("count")) return Error(where, "a formation needs a \"count\"");
  // Without "columns" all members stand in a single row. A count of 0 then makes the columns fall
  // back to 0, below their least of 1, and the method returns quietly with nothing built.
  if (!whole("count", 0, 0, count) || !whole("columns", count, 1, columns)) return;
  double spacing[2] = {1, 1};
  if (auto it = formation.find("spacing"); it != formation.end()) {
    if (it->is_number()) {
      spacing[0] = spacing[1] = it->get<double>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      spacing[0] = (*it)[0].get<double>();
      spacing[1] = (*it)[1].get<double>();
    } else {
      return Error(where, "\"spacing\" must be a number or [across, along]");
    }
  }
  double origin[3] = {0, 0, 0};
  if (auto it = formation.find("origin"); it != formation.end()) {
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
      return Error(where, "\"origin\" must be a position [x, y, z]");
    for (int i = 0; i < 3; ++i) origin[i] = (*it)[i].get<double>();
  }
  auto memberIt = formation.find("member");
  if (memberIt == formation.end() || !memberIt->is_object())
    return Error(where, "a formation needs a \"member\" object to place");
  const Json& member = *memberIt;
  if (auto t = member.find("transform"); t != member.end() && t->is_object() && t->contains("position"))
    return Error(where, "the formation places its members: give \"origin\" instead of a member position");
  // Members are named after the member's name (or its template) and their place in the grid.
  std::string prefix = "GameObject";
  if (auto n = member.find("name"); n != member.end() && n->is_string()) {
    prefix = n->get<std::string>();
  } else if (auto p = member.find("prefab"); p != member.end() && p->is_string()) {
    const std::string path = p->get<std::string>();
    prefix = path.substr(path.find_last_of('/') + 1);
  }
  for (long long i = 0; i < count; ++i) {
    // Each member gets its own copy, because the name and position are written into it. Other keys
    // in the member's transform are kept.
    Json entry = member;
    entry["name"] = prefix + std::to_string(i);
    // Columns are centred on the origin and rows run from it along z. With 3 columns and a spacing
    // of 2, member 0 is at column 0 - 1 = -1, so x is 2 below the origin. Member 4 is at column 1
    // - 1 = 0 and row 4 / 3 = 1, so it stands at the origin's x with z 2 above it. An even number
    // of columns gives halves: 4 run from -1.5 to 1.5.
    const double column = static_cast<double>(i % columns) - static_cast<double>(columns - 1) / 2;
    const double row = static_cast<double>(i / columns);
    entry["transform"]["position"] = {origin[0] + column * spacing[0], origin[1], origin[2] + row * spacing[1]};
    BuildObject(entry, parent->transform(), label, "GameObject");
  }
}

// Adds the components straight away but only queues their fields, since a field may name an object
// that is not built yet. A bad entry is reported and skipped, and the rest of the list is still
// read.
void PrefabLoader::ReadComponents(GameObject* go, const Json& list, const std::string& label) {
  if (!list.is_array()) {
    Error(label, "\"components\" must be a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    std::string where = label + ": components[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      Error(where, "expected { \"type\": ..., \"fields\": { ... } }");
      continue;
    }
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string() || type->get<std::string>().empty()) {
      Error(where, "a component needs a \"type\"");
      continue;
    }
    std::string typeName = type->get<std::string>();
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (!IsOneOf(it.key(), {"type", "fields"})) Error(label + ": " + typeName, "unknown key '" + it.key() + "'");
    if (typeName == "Transform") {
      Error(label, "the transform is set with the \"transform\" key, not as a component");
      continue;
    }
    // The registry is asked first, so AddComponent is called only with a known component type. The
    // message below tells a settings asset type from a name that is not known at all.
    Component* component = TypeRegistry::HasComponent(typeName) ? go->AddComponent(typeName) : nullptr;
    if (!component) {
      Error(label, TypeRegistry::HasAsset(typeName) ? "'" + typeName + "' is a settings asset type, not a component"
                                                    : "unknown component type '" + typeName + "'");
      continue;
    }
    if (auto fields = entry.find("fields"); fields != entry.end())
      _work.push_back({component, nullptr, *fields, label + ": " + typeName});
  }
}

// Works through the queue in the order it was filled. The swap empties _work first, so a second
// call does not apply the same entries again.
void PrefabLoader::ReadFields() {
  std::vector<FieldWork> work;
  work.swap(_work);
  for (const FieldWork& w : work) {
    if (!w.component) {
      ApplyOverride(w);
      continue;
    }
    LoadContext ctx;
    ctx.where = _file + ": " + w.where;
    // The null base makes Resolve start at the document's root, or at its list of roots for a
    // scene.
    ctx.resolvePath = [this](const std::string& path) { return Resolve(nullptr, path); };
    ctx.loadResource = [](const std::string& path) { return Resources::Load(path); };
    // An exception while reading one component becomes an ordinary error, so the remaining entries
    // are still applied.
    try {
      reflection::ReadObject([&](Visitor& v) { w.component->Reflect(v); }, w.data, ctx);
    } catch (const std::exception& e) {
      ctx.Error(std::string("can't read fields: ") + e.what());
    }
    _errors.insert(_errors.end(), ctx.errors.begin(), ctx.errors.end());
  }
}

// Changes one object inside a nested instance: its transform, the fields of one of its components,
// or both. Unknown keys are only reported, while a bad "path" or a missing target ends the
// override.
void PrefabLoader::ApplyOverride(const FieldWork& w) {
  const Json& o = w.data;
  if (!o.is_object()) {
    Error(w.where, "an override must be { \"path\": ..., \"type\": ..., \"fields\": { ... } }");
    return;
  }
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!IsOneOf(it.key(), {"path", "type", "fields", "transform"}))
      Error(w.where + " (override)", "unknown key '" + it.key() + "'");
  std::string path = ".";
  if (auto it = o.find("path"); it != o.end()) {
    if (!it->is_string()) {
      Error(w.where + " (override)", "\"path\" must be a string");
      return;
    }
    path = it->get<std::string>();
  }
  auto type = o.find("type");
  auto transform = o.find("transform");
  if ((type == o.end() && transform == o.end()) || (type != o.end() && !type->is_string())) {
    Error(w.where + " (override)", "an override needs a component \"type\" or a \"transform\"");
    return;
  }
  // For an instance labelled "Squad/Tank", the path "Turret" gives "Squad/Tank/Turret". The path
  // "." means the instance itself and keeps its label.
  std::string targetLabel = path == "." || path.empty() ? w.where : w.where + "/" + path;
  Transform* target = w.instance->transform()->Find(path);
  if (!target) {
    Error(w.where + " (override)", "no object '" + path + "' in the nested template");
    return;
  }
  if (transform != o.end()) {
    LoadContext ctx;
    ctx.where = _file + ": " + targetLabel + ": transform (override)";
    reflection::ReadObject([&](Visitor& v) { target->Reflect(v); }, *transform, ctx);
    _errors.insert(_errors.end(), ctx.errors.begin(), ctx.errors.end());
  }
  if (type == o.end()) {
    if (o.contains("fields")) Error(targetLabel + " (override)", "\"fields\" need a component \"type\"");
    return;
  }
  std::string typeName = type->get<std::string>();
  Component* component = nullptr;
  // Takes the first component whose type name matches, so with two of the same type the override
  // goes to the earlier one.
  for (Component* c : target->gameObject()->Components())
    if (typeName == c->TypeName()) {
      component = c;
      break;
    }
  if (!component) {
    Error(targetLabel + " (override)", "no " + typeName + " component to override");
    return;
  }
  auto fields = o.find("fields");
  // Naming a type without "fields" is accepted and changes nothing on the component.
  if (fields == o.end()) return;
  LoadContext ctx;
  ctx.where = _file + ": " + targetLabel + ": " + typeName + " (override)";
  // Paths in an override start at the nested instance, not at the document's root.
  ctx.resolvePath = [this, instance = w.instance](const std::string& p) { return Resolve(instance, p); };
  ctx.loadResource = [](const std::string& p) { return Resources::Load(p); };
  try {
    reflection::ReadObject([&](Visitor& v) { component->Reflect(v); }, *fields, ctx);
  } catch (const std::exception& e) {
    ctx.Error(std::string("can't read fields: ") + e.what());
  }
  _errors.insert(_errors.end(), ctx.errors.begin(), ctx.errors.end());
}

// Looks a path up from base when one is given, otherwise from the prefab's root. BuildScene leaves
// _root unset, so a scene's paths go on to the search through _roots. Null means that nothing
// matched.
Object* PrefabLoader::Resolve(GameObject* base, const std::string& path) const {
  if (!base) base = _root;
  if (base) {
    Transform* t = base->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // A scene: the first name is one of the document's roots.
  size_t slash = path.find('/');
  // "Squad/Leader/Gun" splits into "Squad" and "Leader/Gun". Without a slash the whole path is the
  // first name and the rest is empty.
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  for (GameObject* root : _roots) {
    if (root->Name() != first) continue;
    if (rest.empty()) return root;
    // Several roots may share a name. If the rest of the path is not found under one of them, the
    // search goes on to the next with that name.
    if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

}  // namespace engine
