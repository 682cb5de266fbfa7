#pragma once
// One skin of the player's crowd, as authored in Settings/Skins.
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/LocalRendererSkinInfo.h"
#include "skins/SkinRewardSOBase.h"
#include "skins/SkinTypes.h"

class DefaultSkinReward : public SkinRewardSOBase<DefaultSkinResourceHandler, LocalRendererSkinInfo> {
  ENGINE_TYPE(DefaultSkinReward)

 public:
  DefaultSkinResourceHandler* Handler() const override;
  std::string SkinType() const override { return SkinTypes::Default; }
};
