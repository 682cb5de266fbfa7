#pragma once
// The component a subscription or delayed call was made for. It reads the component's life
// block and disable count, so nothing has to be told when the component goes away.
#include <memory>

#include "core/SubscriptionLifetime.h"
#include "platform/scene/Component.h"

class SubscriptionOwner {
 public:
  // No owner: never ends by itself.
  SubscriptionOwner() = default;
  SubscriptionOwner(const engine::Component* owner, SubscriptionLifetime lifetime);

  // False once the owner's destruction has begun; safe to call into it while true.
  bool Alive() const;
  // Destroyed, or (while enabled) disabled since the subscription was made.
  bool Ended() const;

 private:
  std::shared_ptr<engine::ObjectLife> _life;
  bool _whileEnabled = false;
  unsigned _disableCount = 0;
};
