#pragma once
// Wraps a callback handed to code that knows nothing of components (an ad's result, a web
// answer, a screen's "hidden" callback) so that it belongs to one: once the component is
// destroyed (or, WhileEnabled, disabled) the callback does nothing and a callback with a
// result gives its default value. The callback may then capture the component's `this`.
#include <type_traits>
#include <utility>

#include "platform/scene/SubscriptionOwner.h"

namespace engine {

template <class F>
auto OwnedCallback(const Component* owner, F callback,
                   SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed) {
  return [watch = SubscriptionOwner(owner, lifetime), callback = std::move(callback)](auto&&... args) mutable {
    using Result = std::invoke_result_t<F&, decltype(args)...>;
    if (watch.Ended()) {
      if constexpr (std::is_void_v<Result>)
        return;
      else
        return Result{};
    }
    return callback(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
