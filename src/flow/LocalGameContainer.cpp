/*
 * Answers the container's level-bound questions by asking LevelsManager for its current level on
 * every call, so nothing is cached and a change of level shows at once. Without a level the camera
 * and transform accessors give null, which callers must expect.
 */
#include "flow/LocalGameContainer.h"

#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"

namespace {

LevelBase* CurrentLevel() { return LevelsManager::Instance()->CurrentLevel(); }

}  // namespace

engine::Camera* LocalGameContainer::MainCamera() const {
  ::CameraController* controller = CameraController();
  return controller ? controller->CurrentCamera() : nullptr;
}

engine::Transform* LocalGameContainer::DefaultSpawnObjectsRoot() const {
  LevelBase* level = CurrentLevel();
  return level ? level->IngameSpawnObjectsRoot() : nullptr;
}

engine::Transform* LocalGameContainer::PlayableGameCenterPoint() const {
  LevelBase* level = CurrentLevel();
  return level ? level->GameCenter() : nullptr;
}

::CameraController* LocalGameContainer::CameraController() const {
  // Always the controller of the level created most recently.
  LevelBase* level = CurrentLevel();
  return level ? level->CameraController() : nullptr;
}

const ::CurrentLevelAnalyticsInfo* LocalGameContainer::CurrentLevelAnalyticsInfo() const {
  // Takes the address of what the manager returns by reference, so unlike the accessors above it
  // does not depend on a level.
  return &LevelsManager::Instance()->CurrentLevelAnalytics();
}
