#pragma once
// A multicast notification owned by the object that raises it (OnGameStateChanged,
// OnComplete ...). Subscribe returns an id that Unsubscribe takes back. Invoke walks a
// snapshot of the subscribers, so a handler that subscribes or unsubscribes while the event
// is being raised changes the next raise, not this one.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
  Id Subscribe(Handler handler) {
    if (!handler) return NoId;
    Id id = ++_lastId;
    _handlers.push_back({id, std::move(handler)});
    return id;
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
      if (entry.id == id) return true;
    return false;
  }
  void Clear() { _handlers.clear(); }
  int Count() const { return static_cast<int>(_handlers.size()); }
  bool Empty() const { return _handlers.empty(); }

  void Invoke(Args... args) const {
    if (_handlers.empty()) return;
    std::vector<Entry> snapshot = _handlers;
    for (const Entry& entry : snapshot) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> _handlers;
  Id _lastId = NoId;
};
