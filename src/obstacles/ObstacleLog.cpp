#include "obstacles/ObstacleLog.h"

#include <vector>

#include "levels/LevelBase.h"
#include "levels/LevelInfo.h"
#include "levels/LevelsManager.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
// The file the object came from: the template of the level it sits in (which may still be
// being built, not yet the current level), else the object's own template when it keeps one.
std::string FileOf(const engine::Component& component, const engine::Transform*& root) {
  root = nullptr;
  for (const engine::Transform* t = component.transform(); t; t = t->Parent()) root = t;
  const engine::GameObject* go = root ? root->gameObject() : nullptr;
  if (!go) return "(no object)";
  if (const LevelBase* level = go->GetComponent<LevelBase>()) {
    LevelInfo* info = level->CurrentLevelInfo();
    if (!info && LevelsManager::HasInstance()) info = LevelsManager::Instance()->CurrentLevelInfo();
    if (info && !info->LevelTemplateAsset.ResourcePath().empty()) return info->LevelTemplateAsset.ResourcePath() + ".prefab";
    std::string name = go->Name();
    const size_t clone = name.find("(Clone)");
    if (clone != std::string::npos) name.erase(clone);
    return "Levels/" + name + ".prefab";
  }
  if (!go->ResourcePath().empty()) return go->ResourcePath() + ".prefab";
  return "(built at run time)";
}
}  // namespace

std::string ObstacleLog::Line(const engine::Component& component, std::string_view message) {
  const engine::Transform* root = nullptr;
  std::string line = FileOf(component, root);
  std::vector<std::string> names;
  for (const engine::Transform* t = component.transform(); t; t = t->Parent()) {
    std::string name = t->gameObject() ? t->gameObject()->Name() : std::string("?");
    // A copy of a template is named after it in the file.
    const size_t clone = name.find("(Clone)");
    if (clone != std::string::npos) name.erase(clone);
    names.push_back(std::move(name));
    if (t == root) break;
  }
  line += ": ";
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) line += "/";
    line += *it;
  }
  line.append(": ").append(component.TypeName()).append(": ").append(message);
  return line;
}

void ObstacleLog::Warning(const engine::Component& component, std::string_view message) {
  engine::Log::Warning(Line(component, message));
}

void ObstacleLog::Error(const engine::Component& component, std::string_view message) {
  engine::Log::Error(Line(component, message));
}
