#pragma once
// Global balance values of the game, authored in Settings/GameSettings.
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "resources/MainCurrencyRewardSO.h"

class GameSettings : public engine::ScriptableObject {
  ENGINE_TYPE(GameSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  int AdRewardMultiplier() const { return _adRewardMultiplier; }

  // Free crowd colour switches the player gets per day.
  int FreeColorSwitchesInDay = 2;

  // Coins paid by the result screens: after a normal win, after a bonus-level win, and the
  // consolation on the lose screen.
  engine::Ref<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO> WinReward;
  engine::Ref<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO> BonusWinReward;
  engine::Ref<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO> LoseReward;

 private:
  // Applied to the win reward when the player watches an ad on the win screen.
  int _adRewardMultiplier = 5;
};
