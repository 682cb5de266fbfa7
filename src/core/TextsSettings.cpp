/*
 * Offers each display string to the visitor under its own member name, after the base class's
 * fields; a value the visitor leaves alone keeps its default from the declaration.
 */
#include "core/TextsSettings.h"

void TextsSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("PlayerDefaultName", PlayerDefaultName);
  v("LevelFormat", LevelFormat);
  v("BonusLevel", BonusLevel);
  v("BonusLevelFormat", BonusLevelFormat);
  v("DayFormat", DayFormat);
  v("CurrencyReward", CurrencyReward);
  v("CurrencyAdditionalReward", CurrencyAdditionalReward);
  v("UnlockRandomFormat", UnlockRandomFormat);
  v("GetMoneyForAd", GetMoneyForAd);
  v("ChestRoomInfo", ChestRoomInfo);
  v("Unlocked", Unlocked);
  v("Use", Use);
  v("Used", Used);
  v("Play", Play);
}
