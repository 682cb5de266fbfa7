#pragma once
// The analytics event of a skin becoming the player's: "skin_unlock" with its type, name,
// rarity and how it was won.
#include <string>

#include "skins/ISkinReward.h"

class SkinUnlockAnalytics {
 public:
  static constexpr const char* EventName = "skin_unlock";

  static void Send(const ISkinReward& skin, const std::string& unlockType);
};
