#pragma once
// Global balance values of the game, authored in Settings/GameSettings.
#include "platform/scene/ScriptableObject.h"

class GameSettings : public engine::ScriptableObject {
  ENGINE_TYPE(GameSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  int AdRewardMultiplier() const { return _adRewardMultiplier; }

  // Free crowd colour switches the player gets per day.
  int FreeColorSwitchesInDay = 2;

  // SEAM(rewards): the main-currency reward assets WinReward (win after a normal level),
  // BonusWinReward (win after a bonus level) and LoseReward (lose screen) go here as
  // engine::Ref<MainCurrencyRewardSO> fields, reflected under those names.

 private:
  // Applied to the win reward when the player watches an ad on the win screen.
  int _adRewardMultiplier = 5;
};
