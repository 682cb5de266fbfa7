#pragma once
// A general-purpose location: how the scene is dressed while its levels are played, its
// picture, and its levels in play order.
#include <string>
#include <vector>

#include "levels/CommonLevelInfo.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "utils/FogConfiguration.h"

class CommonLocationInfo {
 public:
  std::string LocationName;
  // A sprite recipe's name.
  std::string LocationSprite;
  engine::Color EnvironmentColor{1.f, 1.f, 1.f, 1.f};
  engine::Ref<engine::Material> SkyboxMaterial;
  ::FogConfiguration FogConfiguration;
  std::vector<CommonLevelInfo> LevelInfos;
  engine::Color CameraColor{0.f, 0.f, 0.f, 1.f};

  void Reflect(engine::Visitor& v) {
    v("LocationName", LocationName);
    v("LocationSprite", LocationSprite);
    v("EnvironmentColor", EnvironmentColor);
    v("SkyboxMaterial", SkyboxMaterial);
    v("FogConfiguration", FogConfiguration);
    v("LevelInfos", LevelInfos);
    v("CameraColor", CameraColor);
  }

  std::vector<CommonLevelInfo>& Levels() { return LevelInfos; }
  const std::vector<CommonLevelInfo>& Levels() const { return LevelInfos; }

  // The level at the saved level index of the location; null when it has no levels.
  CommonLevelInfo* CurrentLevel();
  CommonLevel* CurrentLevelTemplate();
  // |index| modulo the level count; null when there are no levels.
  CommonLevelInfo* LevelByIndex(int index);
  void Refresh(bool isForce);
};
