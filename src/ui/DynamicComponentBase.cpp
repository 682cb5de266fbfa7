/*
 * Holds three subscriptions for each live button listener from enable to disable. The handlers
 * call virtual methods, so a subclass only overrides the presses it cares about.
 */
#include "ui/DynamicComponentBase.h"

void DynamicComponentBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_buttonListeners", _buttonListeners);
}

void DynamicComponentBase::OnEnable() {
  // Starting from an empty list keeps a repeated enable from handling each press twice.
  _subscriptions.clear();
  for (const engine::Ref<ButtonListener>& ref : _buttonListeners)
    if (ButtonListener* listener = ref.Get()) {
      _subscriptions.push_back(listener->EventPointerDown.SubscribeScoped(this, [this] { OnPointerDown(); }));
      _subscriptions.push_back(listener->EventPointerClick.SubscribeScoped(this, [this] { OnPointerClick(); }));
      _subscriptions.push_back(listener->EventPointerUp.SubscribeScoped(this, [this] { OnPointerUp(); }));
    }
}

void DynamicComponentBase::OnDisable() { _subscriptions.clear(); }
