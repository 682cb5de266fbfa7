#pragma once
// The player's name field: shows the saved name (empty while it is still the default) and
// saves every change.
#include "platform/scene/Behaviour.h"
#include "platform/ui/InputField.h"
#include "ui/IScreenComponent.h"

class PlayerNameSaver : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(PlayerNameSaver)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;

 private:
  void StopListening();

  engine::Ref<engine::InputField> _inputField;
  int _listener = 0;
};
