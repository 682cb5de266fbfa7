#include "characters/PointerKeysSubscription.h"

#include "core/EventsManager.h"
#include "platform/runtime/Log.h"

void PointerKeysSubscription::Subscribe(IEventHandler* handler, const std::string& readerName,
                                        const std::string& downKey, const std::string& upKey,
                                        float& coefficientOfConvergence) {
  // A second Initialize must not make the bus deliver every press twice.
  Unsubscribe(handler);
  if (downKey.empty() || upKey.empty())
    engine::Log::Warning(readerName + " lacks a down or up event key; those presses are not read");
  if (!(coefficientOfConvergence >= 0.f && coefficientOfConvergence <= 1.f)) {
    engine::Log::Warning(readerName + ": convergence coefficient " + std::to_string(coefficientOfConvergence) +
                         " is outside 0..1; using 0.0125");
    coefficientOfConvergence = 0.0125f;
  }
  EventsManager* bus = EventsManager::Instance();
  bus->Subscribe(downKey, handler);
  bus->Subscribe(upKey, handler);
  _downKey = downKey;
  _upKey = upKey;
  _isSubscribed = true;
}

void PointerKeysSubscription::Unsubscribe(IEventHandler* handler) {
  if (!_isSubscribed) return;
  _isSubscribed = false;
  if (!EventsManager::HasInstance()) return;
  EventsManager* bus = EventsManager::Instance();
  bus->Unsubscribe(_downKey, handler);
  bus->Unsubscribe(_upKey, handler);
}
