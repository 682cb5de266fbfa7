#pragma once
// A floor button: a crowd member stepping on it swaps its unpressed look for the pressed one
// and plays the press on its animator. Buttons that operate parts of the level build on it.
#include "obstacles/TriggerBase.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Ref.h"
#include "utils/SceneObjectsSwitcher.h"

class ButtonTriggerBase : public TriggerBase {
  ENGINE_TYPE(ButtonTriggerBase)

 public:
  // The animator's trigger parameter of the press.
  static constexpr const char* Collide = "Collide";

  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  engine::Animator* ButtonAnimator() const { return _animator.Get(); }
  const SceneObjectsSwitcher& TriggerObjects() const { return _triggerObjects; }

 private:
  engine::Ref<engine::Animator> _animator;
  SceneObjectsSwitcher _triggerObjects;
};
