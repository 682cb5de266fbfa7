#include "core/GameContainer.h"

void GameContainer::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_textsSettings", _textsSettings);
}

engine::Camera* GameContainer::MainCamera() const {
  // SEAM(levels): the camera of CommonLevelsManager::Instance()'s current level.
  return nullptr;
}

engine::Transform* GameContainer::DefaultSpawnObjectsRoot() const {
  // SEAM(levels): the spawn-objects root of CommonLevelsManager::Instance()'s current level.
  return nullptr;
}

engine::Transform* GameContainer::PlayableGameCenterPoint() const {
  // SEAM(levels): PlayableGameCenterPoint of CommonLevelsManager::Instance()'s current level.
  return nullptr;
}

::CameraController* GameContainer::CameraController() const {
  // SEAM(levels): the camera controller of CommonLevelsManager::Instance()'s current level.
  return nullptr;
}

const ::CurrentLevelAnalyticsInfo* GameContainer::CurrentLevelAnalyticsInfo() const {
  // SEAM(levels): CommonLevelsManager::Instance()'s analytics record of the current level.
  return nullptr;
}
