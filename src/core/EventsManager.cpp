#include "core/EventsManager.h"

void EventsManager::Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
  _handlersDictionary[key].push_back({eventHandler, shouldAutoUnsubscribe});
}

void EventsManager::Unsubscribe(const std::string& key, IEventHandler* eventHandler) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  auto& list = it->second;
  for (auto entry = list.begin(); entry != list.end(); ++entry)
    if (entry->Handler == eventHandler) {
      list.erase(entry);
      return;
    }
}

void EventsManager::Send(const std::string& key, const std::vector<std::any>& pars) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  // Handlers may subscribe and unsubscribe while we deliver; this event goes to the
  // subscribers of the moment it was sent.
  const std::vector<EventHandlerInfo> snapshot = it->second;
  for (const EventHandlerInfo& info : snapshot)
    if (info.Handler) info.Handler->OnEvent(key, pars);

  // Backwards over the current list, so removals do not skip entries still to be looked at.
  it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  for (int i = static_cast<int>(it->second.size()) - 1; i >= 0; --i) {
    auto& list = it->second;
    if (i >= static_cast<int>(list.size())) continue;
    if (list[i].ShouldAutoUnsubscribe) Unsubscribe(key, list[i].Handler);
  }
}

bool EventsManager::HasHandlersList(const std::string& key) const { return _handlersDictionary.count(key) != 0; }

int EventsManager::HandlersCount(const std::string& key) const {
  auto it = _handlersDictionary.find(key);
  return it == _handlersDictionary.end() ? 0 : static_cast<int>(it->second.size());
}
