#pragma once
// While enabled, a click on its button is published on the event bus under its key.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"

class ButtonClickListener : public engine::Behaviour {
  ENGINE_TYPE(ButtonClickListener)

 public:
  void Reflect(engine::Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& Key() const { return _key; }

 private:
  std::string _key;
  engine::Ref<engine::Button> _button;
  ButtonClickSubscription _click;
};
