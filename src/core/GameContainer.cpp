/*
 * Answers questions about the current level by passing them on to the registered levels component,
 * or with null when there is none. The getters go through CommonLevels, which casts the stored
 * reference on each call, so no level object is cached here and an answer follows whatever the
 * source reports at that moment.
 */
#include "core/GameContainer.h"

#include "core/IGameContainerSource.h"
#include "core/SingletonRegistry.h"

void GameContainer::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_textsSettings", _textsSettings);
}

void GameContainer::SetCommonLevels(engine::Component* source) {
  _commonLevels = source;
  // The reference is static and belongs to no single container, so the registry gets a callback
  // that empties it.
  SingletonRegistry::Add([] { _commonLevels = {}; });
}

const IGameContainerSource* GameContainer::CommonLevels() {
  // Null also results when the component does not implement IGameContainerSource.
  return dynamic_cast<const IGameContainerSource*>(_commonLevels.Get());
}

engine::Camera* GameContainer::MainCamera() const {
  const IGameContainerSource* levels = CommonLevels();
  return levels ? levels->LevelMainCamera() : nullptr;
}

engine::Transform* GameContainer::DefaultSpawnObjectsRoot() const {
  const IGameContainerSource* levels = CommonLevels();
  return levels ? levels->LevelSpawnObjectsRoot() : nullptr;
}

engine::Transform* GameContainer::PlayableGameCenterPoint() const {
  const IGameContainerSource* levels = CommonLevels();
  return levels ? levels->LevelPlayableGameCenterPoint() : nullptr;
}

::CameraController* GameContainer::CameraController() const {
  const IGameContainerSource* levels = CommonLevels();
  return levels ? levels->LevelCameraController() : nullptr;
}

const ::CurrentLevelAnalyticsInfo* GameContainer::CurrentLevelAnalyticsInfo() const {
  const IGameContainerSource* levels = CommonLevels();
  return levels ? levels->LevelAnalyticsInfo() : nullptr;
}
