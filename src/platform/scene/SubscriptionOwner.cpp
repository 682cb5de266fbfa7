#include "platform/scene/SubscriptionOwner.h"

namespace engine {

SubscriptionOwner::SubscriptionOwner(const Component* owner, SubscriptionLifetime lifetime) {
  if (!owner) return;
  _life = owner->Life();
  _whileEnabled = lifetime == SubscriptionLifetime::WhileEnabled;
  _disableCount = owner->DisableCount();
}

namespace {

// The life block only ever points at the component it was taken from.
const Component* OwnerOf(const ObjectLife& life) { return static_cast<const Component*>(life.object); }

}  // namespace

bool SubscriptionOwner::Alive() const { return !_life || (_life->object && !OwnerOf(*_life)->IsBeingDestroyed()); }

bool SubscriptionOwner::Ended() const {
  if (!Alive()) return true;
  return _whileEnabled && OwnerOf(*_life)->DisableCount() != _disableCount;
}

}  // namespace engine
