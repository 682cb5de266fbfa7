/*
 * Hands the tunable values and reward references to a visitor by field name, after the base
 * fields.
 */
#include "resources/GameSettings.h"

void GameSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("FreeColorSwitchesInDay", FreeColorSwitchesInDay);
  v("_adRewardMultiplier", _adRewardMultiplier);
  v("WinReward", WinReward);
  v("BonusWinReward", BonusWinReward);
  v("LoseReward", LoseReward);
}
