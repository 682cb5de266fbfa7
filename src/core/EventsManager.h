#pragma once
// A string-keyed publish/subscribe bus between UI widgets, animations and the objects that
// react to them. Keys are compared exactly. A subscriber must unsubscribe before it goes away.
#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IEventHandler.h"
#include "core/Singleton.h"

class EventsManager : public Singleton<EventsManager> {
 public:
  class EventHandlerInfo {
   public:
    IEventHandler* Handler = nullptr;
    bool ShouldAutoUnsubscribe = false;
  };

  // No duplicate check: a handler subscribed twice receives every event twice.
  void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe = false);
  // Removes the first entry of that handler under key; unknown keys and handlers are ignored.
  void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
  // Delivers to a snapshot of the key's subscribers in subscription order, then drops the
  // auto-unsubscribing ones.
  void Send(const std::string& key, const std::vector<std::any>& pars = {});

  // Whether a subscriber list exists for key (it does once anyone subscribed).
  bool HasHandlersList(const std::string& key) const;
  int HandlersCount(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
};
