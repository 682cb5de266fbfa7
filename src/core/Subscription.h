#pragma once
// Keeps one subscription alive for as long as the handle lives: destroying, resetting or
// assigning over it unsubscribes. The source may go first; the handle then does nothing.
#include <functional>
#include <memory>

class Subscription {
 public:
  Subscription() = default;
  // cancel runs at most once, and only while source is alive.
  Subscription(std::weak_ptr<void> source, std::function<void()> cancel);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset();
  // Holds a subscription whose source still exists (it may have ended with its owner).
  explicit operator bool() const { return _cancel && !_source.expired(); }

 private:
  std::weak_ptr<void> _source;
  std::function<void()> _cancel;
};
