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
// The file the object came from: the current level's template when the object sits inside
// that level, else the object's own template when it keeps one.
std::string FileOf(const engine::Component& component, const engine::Transform*& root) {
  root = nullptr;
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  for (const engine::Transform* t = component.transform(); t; t = t->Parent()) {
    root = t;
    if (level && t == level->transform()) {
      if (LevelInfo* info = level->CurrentLevelInfo())
        if (!info->LevelTemplateAsset.ResourcePath().empty()) return info->LevelTemplateAsset.ResourcePath() + ".prefab";
      return "Levels/" + level->LevelName() + ".prefab";
    }
  }
  const engine::GameObject* go = root ? root->gameObject() : nullptr;
  if (go && !go->ResourcePath().empty()) return go->ResourcePath() + ".prefab";
  return "(built at run time)";
}
}  // namespace

std::string ObstacleLog::Line(const engine::Component& component, std::string_view message) {
  const engine::Transform* root = nullptr;
  std::string line = FileOf(component, root);
  std::vector<std::string> names;
  for (const engine::Transform* t = component.transform(); t; t = t->Parent()) {
    names.push_back(t->gameObject() ? t->gameObject()->Name() : std::string("?"));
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
