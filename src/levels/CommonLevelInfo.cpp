/*
 * Resolves a level link to its CommonLevel component on first use and keeps the result, so Refresh
 * and later callers share one lookup until Dispose.
 */
#include "levels/CommonLevelInfo.h"

#include "levels/CommonLevel.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

CommonLevel* CommonLevelInfo::LevelTemplate() {
  if (CommonLevel* cached = _levelTemplate.Get()) return cached;
  auto* go = dynamic_cast<engine::GameObject*>(LevelTemplateAsset.GetAsset());
  CommonLevel* level = go ? go->GetComponent<CommonLevel>() : nullptr;
  if (!level) engine::Log::Error("CommonLevelInfo: '" + LevelTemplateAsset.Name() + "' is not a common level template");
  // A failed lookup stores null, so the next call tries again and logs again.
  _levelTemplate = level;
  return level;
}

void CommonLevelInfo::Dispose() {
  _levelTemplate = {};
  LevelTemplateAsset.Unload();
}

void CommonLevelInfo::Refresh(bool isForce) {
  const std::string& guid = LevelTemplateAsset.AssetGuid;
  if (guid.empty()) return;
  // _lastGuid is not reflected, so it starts empty and the first refresh reads the template.
  if (isForce || guid != _lastGuid) {
    if (CommonLevel* level = LevelTemplate()) Type = level->LevelType();
  }
  _lastGuid = guid;
}
