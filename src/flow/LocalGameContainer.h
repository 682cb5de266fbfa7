#pragma once
// This game's levels come from LevelsManager, so the level-bound accessors read its level.
#include "core/GameContainer.h"

class LocalGameContainer : public GameContainer {
  ENGINE_TYPE(LocalGameContainer)

 public:
  engine::Camera* MainCamera() const override;
  engine::Transform* DefaultSpawnObjectsRoot() const override;
  engine::Transform* PlayableGameCenterPoint() const override;
  ::CameraController* CameraController() const override;
  const ::CurrentLevelAnalyticsInfo* CurrentLevelAnalyticsInfo() const override;
};
