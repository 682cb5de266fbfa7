/*
 * Turns an accepted tap into an event; true does not mean that a level was bought.
 */
#include "retention/IdleCard.h"

bool IdleCard::TryBuyCard() {
  if (dynamicData.state == IdleCardStates::Locked || dynamicData.state == IdleCardStates::LockedMax) return false;
  TryBuyCardEvent.Invoke(*this);
  return true;
}
