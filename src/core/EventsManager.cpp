/*
 * Keeps one list of entries per key and delivers an event by walking a copy of that list. Plain
 * entries carry Id 0 and are matched by handler, while scoped ones take an id from a counter whose
 * first value is 1, so a handle removes exactly its own entry. Entries whose owner has ended stay
 * listed until the next Send of that key, which is why HandlersCount skips them.
 */
#include "core/EventsManager.h"

void EventsManager::Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
  _handlersDictionary[key].push_back({eventHandler, shouldAutoUnsubscribe});
}

Subscription EventsManager::SubscribeScoped(const std::string& key, IEventHandler* eventHandler,
                                            const engine::Component* owner, SubscriptionLifetime lifetime) {
  const std::uint64_t id = ++_lastId;
  _handlersDictionary[key].push_back({eventHandler, false, SubscriptionOwner(owner, lifetime), id});
  // The list is looked up by key at release time, because later subscriptions and removals would
  // invalidate an iterator or pointer to the entry taken now.
  return Subscription(_alive, [this, key, id] {
    auto it = _handlersDictionary.find(key);
    if (it == _handlersDictionary.end()) return;
    std::erase_if(it->second, [id](const EventHandlerInfo& info) { return info.Id == id; });
  });
}

void EventsManager::DropEnded(std::vector<EventHandlerInfo>& list) {
  std::erase_if(list, [](const EventHandlerInfo& info) { return info.Owner.Ended(); });
}

void EventsManager::Unsubscribe(const std::string& key, IEventHandler* eventHandler) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  auto& list = it->second;
  for (auto entry = list.begin(); entry != list.end(); ++entry)
    // Entries behind a handle are left to that handle.
    if (entry->Handler == eventHandler && entry->Id == 0) {
      list.erase(entry);
      return;
    }
}

void EventsManager::Send(const std::string& key, const std::vector<std::any>& pars) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  // Handlers may subscribe and unsubscribe while we deliver; this event goes to the
  // subscribers of the moment it was sent.
  DropEnded(it->second);
  const std::vector<EventHandlerInfo> snapshot = it->second;
  for (const EventHandlerInfo& info : snapshot)
    if (info.Handler && info.Owner.Alive()) info.Handler->OnEvent(key, pars);

  // Backwards over the current list, so removals do not skip entries still to be looked at.
  it = _handlersDictionary.find(key);
  // A handler may have subscribed under a new key, and a rehash of the map invalidates the
  // iterator found before delivery.
  if (it == _handlersDictionary.end()) return;
  for (int i = static_cast<int>(it->second.size()) - 1; i >= 0; --i) {
    auto& list = it->second;
    if (i >= static_cast<int>(list.size())) continue;
    if (list[i].ShouldAutoUnsubscribe) Unsubscribe(key, list[i].Handler);
  }
}

// Unsubscribing empties a list but leaves its key in the map, so this stays true after the last
// entry is gone.
bool EventsManager::HasHandlersList(const std::string& key) const { return _handlersDictionary.count(key) != 0; }

int EventsManager::HandlersCount(const std::string& key) const {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return 0;
  int count = 0;
  for (const EventHandlerInfo& info : it->second)
    if (!info.Owner.Ended()) ++count;
  return count;
}
