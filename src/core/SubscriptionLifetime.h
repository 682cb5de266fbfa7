#pragma once

// How long a subscription or delayed call made for a component lasts.
enum class SubscriptionLifetime {
  UntilDestroyed,  // survives disabling: screens and managers that listen while hidden
  WhileEnabled,    // ends at the component's next OnDisable
};
