#pragma once
// The showing of the skin-offer popup: the skin whose bar is full and what to do once the
// player has taken or skipped it.
#include <functional>

#include "skins/IUiProgressSkinInfo.h"
#include "ui/ScreenBaseShowInfo.h"

class CommonProgressSkinScreenInfo : public ScreenBaseShowInfo, public IUiProgressSkinInfo {
 public:
  ISkinReward* Reward() const override { return _reward; }
  void SetReward(ISkinReward* reward) override { _reward = reward; }

  std::function<void()> Callback;

 private:
  ISkinReward* _reward = nullptr;
};
