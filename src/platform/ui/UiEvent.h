#pragma once
// A list of callbacks that a widget fires (a button's click, a toggle's new value). Listeners
// are added from code; each gets an id to remove it with. A listener added for a component
// ends with it (destroyed, or disabled for WhileEnabled), so it may capture the component's
// `this`. A listener may add or remove listeners while the event fires: the change applies
// from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/SubscriptionOwner.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty function is refused (returns 0, which no listener ever gets).
  int AddListener(Listener listener) { return Add(std::move(listener), {}); }
  int AddListener(const Component* owner, Listener listener,
                  SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed) {
    return Add(std::move(listener), SubscriptionOwner(owner, lifetime));
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  int ListenerCount() const {
    int count = 0;
    for (const Entry& e : _listeners)
      if (!e.owner.Ended()) ++count;
    return count;
  }

  void Invoke(Args... args) const {
    if (_listeners.empty()) return;
    // Listeners whose component has ended are forgotten first.
    std::erase_if(_listeners, [](const Entry& e) { return e.owner.Ended(); });
    // A copy, so listeners that change the list do not break the loop.
    std::vector<Entry> snapshot = _listeners;
    for (const Entry& e : snapshot)
      if (!e.owner.Ended()) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    SubscriptionOwner owner;
  };
  int Add(Listener listener, SubscriptionOwner owner) {
    if (!listener) return 0;
    _listeners.push_back({++_nextId, std::move(listener), std::move(owner)});
    return _nextId;
  }
  mutable std::vector<Entry> _listeners;
  int _nextId = 0;
};

}  // namespace engine
