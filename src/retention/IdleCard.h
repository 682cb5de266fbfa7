#pragma once
// One idle card as the idle screen sees it. Tapping it asks the controller to upgrade it.
#include "core/Event.h"
#include "retention/IdleCardDynamicData.h"
#include "retention/IdleCardStaticData.h"

class IdleCard {
 public:
  Event<IdleCard&> TryBuyCardEvent;
  IdleCardStaticData staticData;
  IdleCardDynamicData dynamicData;

  // A locked or maxed card refuses (false) and raises nothing.
  bool TryBuyCard();
};
