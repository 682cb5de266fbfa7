#pragma once
// One idle card as authored in the idle settings: looks, and price and value growing by a
// fixed step per level. Pictures are named by their picture resource.
#include <string>

#include "platform/scene/Reflection.h"

struct IdleCardConfig {
  std::string idleType;
  std::string cardBackground;
  std::string disabledCardBackground;
  std::string cardIcon;
  std::string disabledCardIcon;
  std::string name;
  // The card's slot among the cards; the configs must use exactly 0 ... n-1.
  int positionIndex = 0;
  int startPrice = 0;
  int priceChangeValue = 0;
  float startModificator = 0.f;
  float modificatorChangeValue = 0.f;
  int maxLevel = 0;

  void Reflect(engine::Visitor& v);

  int Price(int level) const;
  float Modificator(int level) const;
  // The card stops one below maxLevel: its label then reads maxLevel.
  bool IsMaxLevel(int level) const { return maxLevel == level + 1; }
};
