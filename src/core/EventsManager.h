#pragma once
// A string-keyed publish/subscribe bus between UI widgets, animations and the objects that
// react to them. Keys are compared exactly. A plain subscriber must unsubscribe before it
// goes away; one made for a component ends with it (or with the returned handle).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IEventHandler.h"
#include "core/Singleton.h"
#include "core/Subscription.h"
#include "core/SubscriptionOwner.h"

class EventsManager : public Singleton<EventsManager> {
 public:
  class EventHandlerInfo {
   public:
    IEventHandler* Handler = nullptr;
    bool ShouldAutoUnsubscribe = false;
    SubscriptionOwner Owner;
    std::uint64_t Id = 0;
  };

  // No duplicate check: a handler subscribed twice receives every event twice.
  void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe = false);
  // Ends with owner as well as with the handle (or with the handle alone when owner is null).
  [[nodiscard]] Subscription SubscribeScoped(const std::string& key, IEventHandler* eventHandler,
                                             const engine::Component* owner, SubscriptionLifetime lifetime);
  // Removes the first plain entry of that handler under key; unknown keys and handlers are ignored.
  void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
  // Delivers to a snapshot of the key's subscribers in subscription order (skipping those
  // whose owner is destroyed meanwhile), then drops the auto-unsubscribing ones.
  void Send(const std::string& key, const std::vector<std::any>& pars = {});

  // Whether a subscriber list exists for key (it does once anyone subscribed).
  bool HasHandlersList(const std::string& key) const;
  int HandlersCount(const std::string& key) const;

 private:
  void DropEnded(std::vector<EventHandlerInfo>& list);

  std::unordered_map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
  std::uint64_t _lastId = 0;
  // Handles check it before they unsubscribe, so the bus may go before them.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};
