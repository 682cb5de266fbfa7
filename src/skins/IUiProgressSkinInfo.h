#pragma once
// A screen's show info that carries the skin offered for percent progress.
class ISkinReward;

class IUiProgressSkinInfo {
 public:
  virtual ~IUiProgressSkinInfo() = default;
  virtual ISkinReward* Reward() const = 0;
  virtual void SetReward(ISkinReward* reward) = 0;
};
