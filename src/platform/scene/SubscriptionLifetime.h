#pragma once

namespace engine {

// How long a subscription, listener, tween or delayed call made for a component lasts.
enum class SubscriptionLifetime {
  UntilDestroyed,  // survives disabling: screens and managers that listen while hidden
  WhileEnabled,    // ends at the component's next OnDisable
};

}  // namespace engine
