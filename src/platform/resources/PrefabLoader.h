#pragma once
// Turns a template or scene document (see docs/content-format.md) into scene objects, in two
// passes: BuildPrefab / BuildScene create every object and component, then ReadFields reads
// component fields, so a reference can name any object of the document. A live scene must
// have its lifecycle suspended until ReadFields is done, or hooks would see unread fields.
// Problems are collected, never thrown: a bad entry is skipped and the rest still loads.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

class Scene;

class PrefabLoader {
 public:
  // file names the document in messages ("Resources/Prefabs/Runner.prefab").
  PrefabLoader(Scene& scene, std::string file);

  // Pass one for a template: the document is one object; its root is named defaultName
  // unless the document names it. Null (with an error) when the document is not an object.
  GameObject* BuildPrefab(const nlohmann::json& document, const std::string& defaultName);
  // Pass one for a scene: {"objects": [...]}, each entry a root object. References then
  // start with a root's name.
  std::vector<GameObject*> BuildScene(const nlohmann::json& document);
  // Pass two: component fields and nested-template overrides.
  void ReadFields();

  const std::vector<std::string>& Errors() const { return _errors; }

  // Deepest nesting of "children" in one document (docs/content-format.md, Limits).
  static constexpr int MaxDepth = 64;
  // Most objects one document builds, its nested templates' objects included: about 2,000
  // runners, several times the biggest crowd a level reaches. Building slows past linear above
  // it (the physics world's pair bookkeeping), so the rest of such a file is not built.
  static constexpr long long MaxObjects = 40000;

 private:
  struct FieldWork {
    Component* component = nullptr;  // fields of a component the document added
    GameObject* instance = nullptr;  // or an override inside this nested instance
    nlohmann::json data;
    std::string where;
  };

  GameObject* BuildObject(const nlohmann::json& entry, Transform* parent, const std::string& parentLabel,
                          const std::string& defaultName);
  // Places the formation's members as children of parent, in grid order (see the format doc).
  void BuildFormation(const nlohmann::json& formation, GameObject* parent, const std::string& label);
  void ReadComponents(GameObject* go, const nlohmann::json& list, const std::string& label);
  void ApplyOverride(const FieldWork& work);
  Object* Resolve(GameObject* base, const std::string& path) const;
  void Error(const std::string& where, const std::string& message);

  // More members than any level holds is a typing slip, not a formation.
  static constexpr long long MaxFormation = 10000;

  Scene& _scene;
  std::string _file;
  long long _objects = 0;             // built so far, for MaxObjects
  bool _tooManyReported = false;
  GameObject* _root = nullptr;        // the template's root; null for a scene
  std::vector<GameObject*> _roots;    // a scene's roots
  std::vector<FieldWork> _work;
  std::vector<std::string> _errors;
  int _depth = 0;  // levels of "children" being built
};

}  // namespace engine
