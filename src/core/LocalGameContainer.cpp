#include "core/LocalGameContainer.h"

#include "platform/scene/TypeRegistry.h"

engine::Transform* LocalGameContainer::DefaultSpawnObjectsRoot() const {
  // SEAM(levels): IngameSpawnObjectsRoot of LevelsManager::Instance()->CurrentLevel()
  // (null when no level has been created).
  return nullptr;
}

engine::Transform* LocalGameContainer::PlayableGameCenterPoint() const {
  // SEAM(levels): GameCenter of LevelsManager::Instance()->CurrentLevel().
  return nullptr;
}

::CameraController* LocalGameContainer::CameraController() const {
  // SEAM(levels): CameraController of LevelsManager::Instance()->CurrentLevel(), so callers
  // always get the controller of the level created most recently.
  return nullptr;
}

const ::CurrentLevelAnalyticsInfo* LocalGameContainer::CurrentLevelAnalyticsInfo() const {
  // SEAM(levels): &LevelsManager::Instance()->CurrentLevelAnalytics().
  return nullptr;
}

ENGINE_REGISTER_COMPONENT(LocalGameContainer)
