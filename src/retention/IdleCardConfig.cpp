/*
 * Names the authored fields for the visitor and computes price and value linearly from the level.
 */
#include "retention/IdleCardConfig.h"

void IdleCardConfig::Reflect(engine::Visitor& v) {
  v("idleType", idleType);
  v("cardBackground", cardBackground);
  v("disabledCardBackground", disabledCardBackground);
  v("cardIcon", cardIcon);
  v("disabledCardIcon", disabledCardIcon);
  v("name", name);
  v("positionIndex", positionIndex);
  v("startPrice", startPrice);
  v("priceChangeValue", priceChangeValue);
  v("startModificator", startModificator);
  v("modificatorChangeValue", modificatorChangeValue);
  v("maxLevel", maxLevel);
}

// Levels count from 1 here: startPrice 100 with a step of 50 gives 100 at level 1 and 200 at level
// 3.
int IdleCardConfig::Price(int level) const { return startPrice + priceChangeValue * (level - 1); }

float IdleCardConfig::Modificator(int level) const {
  return startModificator + modificatorChangeValue * static_cast<float>(level - 1);
}
