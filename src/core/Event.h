#pragma once
// A multicast notification owned by the object that raises it (OnGameStateChanged,
// OnComplete ...). Subscribers are called in the order they subscribed. Invoke walks a
// snapshot of the subscribers, so a handler that subscribes or unsubscribes while the event
// is being raised changes the next raise, not this one; a subscriber whose owning component
// is destroyed meanwhile is skipped.
//
// Three ways to subscribe:
//  - Subscribe(handler) returns an id that Unsubscribe takes back (objects outside a scene);
//  - Subscribe(owner, handler) ends with the owning component (destroyed, or disabled for
//    WhileEnabled), so the handler may capture the owner's `this`;
//  - SubscribeScoped(owner, handler) also ends when the returned handle goes, for a
//    component that moves its subscription from one source to another.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Subscription.h"
#include "core/SubscriptionOwner.h"

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;
  // Never returned by Subscribe; a safe "not subscribed" value for callers to keep.
  static constexpr Id NoId = 0;

  Event() = default;
  // Subscribers belong to the owner, not to a copy of it.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

  // An empty handler is not stored and gets NoId.
  Id Subscribe(Handler handler) { return Add(std::move(handler), {}); }
  void Subscribe(const engine::Component* owner, Handler handler,
                 SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed) {
    Add(std::move(handler), SubscriptionOwner(owner, lifetime));
  }
  // owner may be null: then only the handle ends it.
  [[nodiscard]] Subscription SubscribeScoped(const engine::Component* owner, Handler handler,
                                             SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed) {
    Id id = Add(std::move(handler), SubscriptionOwner(owner, lifetime));
    if (id == NoId) return {};
    return Subscription(_alive, [this, id] { Unsubscribe(id); });
  }

  // Unknown ids (already removed, NoId) are ignored.
  void Unsubscribe(Id id) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
      if (it->id == id) {
        _handlers.erase(it);
        return;
      }
  }
  bool IsSubscribed(Id id) const {
    for (const auto& entry : _handlers)
      if (entry.id == id) return !entry.owner.Ended();
    return false;
  }
  void Clear() { _handlers.clear(); }
  int Count() const {
    int count = 0;
    for (const auto& entry : _handlers)
      if (!entry.owner.Ended()) ++count;
    return count;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    if (_handlers.empty()) return;
    DropEnded();
    std::vector<Entry> snapshot = _handlers;
    for (const Entry& entry : snapshot)
      if (entry.owner.Alive()) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Handler handler;
    SubscriptionOwner owner;
  };

  Id Add(Handler handler, SubscriptionOwner owner) {
    if (!handler) return NoId;
    Id id = ++_lastId;
    _handlers.push_back({id, std::move(handler), std::move(owner)});
    return id;
  }
  // Subscriptions whose owner has ended are forgotten before the next raise.
  void DropEnded() const {
    std::erase_if(_handlers, [](const Entry& entry) { return entry.owner.Ended(); });
  }

  mutable std::vector<Entry> _handlers;
  Id _lastId = NoId;
  // Handles check it before they unsubscribe, so an event may go before its handles.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};
