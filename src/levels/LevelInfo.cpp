/*
 * Turns the asset link into a LevelBase through a GameObject cast and a component lookup; a failed
 * lookup stores null, so the next call tries and logs again.
 */
#include "levels/LevelInfo.h"

#include "levels/LevelBase.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

LevelBase* LevelInfo::LevelTemplate() {
  if (LevelBase* cached = _levelTemplate.Get()) return cached;
  auto* go = dynamic_cast<engine::GameObject*>(LevelTemplateAsset.GetAsset());
  LevelBase* level = go ? go->GetComponent<LevelBase>() : nullptr;
  if (!level) engine::Log::Error("LevelInfo: '" + LevelTemplateAsset.Name() + "' is not a level template");
  _levelTemplate = level;
  return level;
}

void LevelInfo::Dispose() {
  _levelTemplate = {};
  LevelTemplateAsset.Unload();
}
