#pragma once
// Something that reacts to the presses of its buttons while it is enabled.
#include <vector>

#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonListener.h"

class DynamicComponentBase : public engine::Behaviour {
  ENGINE_TYPE(DynamicComponentBase)

 public:
  void Reflect(engine::Visitor& v) override;

  virtual void OnPointerUp() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerClick() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

  std::vector<engine::Ref<ButtonListener>> _buttonListeners;

 private:
  std::vector<Subscription> _subscriptions;
};
