#pragma once
// One titled group of skins of a shop section, in display order.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "skins/DefaultSkinReward.h"

struct DefaultSkinSubsectionInfo {
  std::string SubsectionName;
  std::vector<engine::Ref<DefaultSkinReward>> SubsectionSkins;
  float Height = 0.f;

  void Reflect(engine::Visitor& v) {
    v("SubsectionName", SubsectionName);
    v("SubsectionSkins", SubsectionSkins);
    v("Height", Height);
  }
};
