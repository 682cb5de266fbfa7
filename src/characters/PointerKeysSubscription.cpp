/*
 * Joins one handler to a down key and an up key on the event bus, after checking the settings, and
 * keeps both subscriptions so that they can be dropped together.
 */
#include "characters/PointerKeysSubscription.h"

#include "core/EventsManager.h"
#include "platform/runtime/Log.h"

void PointerKeysSubscription::Subscribe(IEventHandler* handler, const engine::Component* reader,
                                        const std::string& readerName, const std::string& downKey,
                                        const std::string& upKey, float& coefficientOfConvergence) {
  // A second Initialize must not make the bus deliver every press twice.
  Unsubscribe();
  if (downKey.empty() || upKey.empty())
    engine::Log::Warning(readerName + " lacks a down or up event key; those presses are not read");
  // Written as a negated range test so that NaN, which fails every comparison, is caught too. The
  // parameter is a reference: a caller's 1.5 is itself replaced by 0.0125.
  if (!(coefficientOfConvergence >= 0.f && coefficientOfConvergence <= 1.f)) {
    engine::Log::Warning(readerName + ": convergence coefficient " + std::to_string(coefficientOfConvergence) +
                         " is outside 0..1; using 0.0125");
    coefficientOfConvergence = 0.0125f;
  }
  EventsManager* bus = EventsManager::Instance();
  _down = bus->SubscribeScoped(downKey, handler, reader, SubscriptionLifetime::UntilDestroyed);
  _up = bus->SubscribeScoped(upKey, handler, reader, SubscriptionLifetime::UntilDestroyed);
}

void PointerKeysSubscription::Unsubscribe() {
  _down.Reset();
  _up.Reset();
}
