#pragma once
// The level caption of the game screen, with the bonus-level decorations on bonus levels.
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class LevelInfoUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(LevelInfoUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;

 private:
  engine::Ref<engine::Text> _levelText;
  SceneObjectsSwitcher _bonusLevelSwitchable;
};
