#pragma once
// A card's value and price at one level.

struct IdleLevelInfo {
  float modificator = 0.f;
  int price = 0;
};
