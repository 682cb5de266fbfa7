#pragma once
// A card's derived state: never saved, recomputed from the stored level and the coins.
#include <string>

#include "retention/IdleCardStates.h"
#include "retention/IdleCardUpdateData.h"

struct IdleCardDynamicData {
  IdleCardStates state = IdleCardStates::Locked;
  // The stored level (0 before the first upgrade).
  int level = 0;
  // Price of the next level.
  int price = 0;

  void Set(IdleCardStates newState, int newLevel, int newPrice);
  // Labels for the card; levelFormat replaces "{0}" with the level counted from 1.
  IdleCardUpdateData GetUpdateData(const std::string& levelFormat) const;

  // levelFormat with every "{0}" replaced by value.
  static std::string FormatLevel(const std::string& levelFormat, int value);
};
