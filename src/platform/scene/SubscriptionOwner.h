#pragma once
// The component a subscription, listener, tween or delayed call was made for. It reads the
// component's life block and disable count, so nothing has to be told when the component
// goes away.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/SubscriptionLifetime.h"

namespace engine {

class SubscriptionOwner {
 public:
  // No owner: never ends by itself.
  SubscriptionOwner() = default;
  SubscriptionOwner(const Component* owner, SubscriptionLifetime lifetime);

  // False once the owner's destruction has begun; safe to call into it while true.
  bool Alive() const;
  // Destroyed, or (while enabled) disabled since the subscription was made.
  bool Ended() const;
  // Made for a component (not the "no owner" form).
  bool HasOwner() const { return _life != nullptr; }

 private:
  std::shared_ptr<ObjectLife> _life;
  bool _whileEnabled = false;
  unsigned _disableCount = 0;
};

}  // namespace engine
