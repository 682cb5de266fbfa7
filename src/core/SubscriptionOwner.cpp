/*
 * Tells whether a subscription's owner has ended by comparing its life block and disable count
 * with what was captured at construction.
 */
#include "core/SubscriptionOwner.h"

SubscriptionOwner::SubscriptionOwner(const engine::Component* owner, SubscriptionLifetime lifetime) {
  // With no owner, _life stays empty, which Alive() reads as alive.
  if (!owner) return;
  _life = owner->Life();
  _whileEnabled = lifetime == SubscriptionLifetime::WhileEnabled;
  _disableCount = owner->DisableCount();
}

// The life block only ever points at the component it was taken from.
static const engine::Component* Owner(const engine::ObjectLife& life) {
  return static_cast<const engine::Component*>(life.object);
}

bool SubscriptionOwner::Alive() const { return !_life || (_life->object && !Owner(*_life)->IsBeingDestroyed()); }

bool SubscriptionOwner::Ended() const {
  if (!Alive()) return true;
  // A changed count ends the subscription even if the owner has been enabled again since.
  return _whileEnabled && Owner(*_life)->DisableCount() != _disableCount;
}
