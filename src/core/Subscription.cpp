/*
 * Pairs a cancel callback with a weak reference to its source, so the callback runs at most once
 * and not after the source has gone.
 */
#include "core/Subscription.h"

#include <utility>

Subscription::Subscription(std::weak_ptr<void> source, std::function<void()> cancel)
    : _source(std::move(source)), _cancel(std::move(cancel)) {}

// A moved-from std::function has an unspecified value, so the exchange empties it and the old
// handle cancels nothing.
Subscription::Subscription(Subscription&& other) noexcept
    : _source(std::move(other._source)), _cancel(std::exchange(other._cancel, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _source = std::move(other._source);
    _cancel = std::exchange(other._cancel, nullptr);
  }
  return *this;
}

void Subscription::Reset() {
  // Both members are emptied before the callback runs, so a Reset reached from inside it finds
  // nothing to cancel; the locked pointer keeps the source alive during the call.
  std::function<void()> cancel = std::exchange(_cancel, nullptr);
  std::shared_ptr<void> source = _source.lock();
  _source.reset();
  if (cancel && source) cancel();
}
