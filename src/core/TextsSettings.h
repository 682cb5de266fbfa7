#pragma once
// Display strings of the game (captions, formats, the default player name). Every value can
// be replaced in the asset; these are the fallbacks.
#include <string>

#include "platform/scene/ScriptableObject.h"

class TextsSettings : public engine::ScriptableObject {
  ENGINE_TYPE(TextsSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::string PlayerDefaultName = "Player";
  std::string LevelFormat = "{0}";
  std::string BonusLevel = " ";
  std::string BonusLevelFormat = "{0}";
  std::string DayFormat = "Day {0}";
  std::string CurrencyReward = "Reward {0}";
  std::string CurrencyAdditionalReward = "+{0}";
  std::string UnlockRandomFormat = "Unlock random for {0}";
  std::string GetMoneyForAd = "Get money\n{0}";
  std::string ChestRoomInfo = "Get in chest room";
  std::string Unlocked = "Unlocked";
  std::string Use = "Use";
  std::string Used = "Used";
  std::string Play = "Play";
};
