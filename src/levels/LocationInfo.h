#pragma once
// A location of the catalogue: how the scene is dressed while its levels are played, and the
// levels in play order.
#include <string>
#include <vector>

#include "levels/LevelInfo.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "utils/FogConfiguration.h"

class LocationInfo {
 public:
  std::string LocationName;
  // The location's picture on the location strip: a sprite recipe's name.
  std::string LocationSprite;
  engine::Color EnvironmentColor{1.f, 1.f, 1.f, 1.f};
  engine::Ref<engine::Material> SkyboxMaterial;
  ::FogConfiguration FogConfiguration;
  std::vector<LevelInfo> LocationLevels;
  engine::Color CameraColor{0.f, 0.f, 0.f, 1.f};

  std::vector<LevelInfo>& Levels() { return LocationLevels; }
  const std::vector<LevelInfo>& Levels() const { return LocationLevels; }

  void Reflect(engine::Visitor& v) {
    v("LocationName", LocationName);
    v("LocationSprite", LocationSprite);
    v("EnvironmentColor", EnvironmentColor);
    v("SkyboxMaterial", SkyboxMaterial);
    v("FogConfiguration", FogConfiguration);
    v("LocationLevels", LocationLevels);
    v("CameraColor", CameraColor);
  }
};
