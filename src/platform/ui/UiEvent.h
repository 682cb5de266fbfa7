#pragma once
// A list of callbacks that a widget fires (a button's click, a toggle's new value). Listeners
// are added from code; each gets an id to remove it with. A listener may add or remove
// listeners while the event fires: the change applies from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty function is refused (returns 0, which no listener ever gets).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    _listeners.push_back({++_nextId, std::move(listener)});
    return _nextId;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  int ListenerCount() const { return static_cast<int>(_listeners.size()); }

  void Invoke(Args... args) const {
    // A copy, so listeners that change the list do not break the loop.
    std::vector<Entry> snapshot = _listeners;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> _listeners;
  int _nextId = 0;
};

}  // namespace engine
