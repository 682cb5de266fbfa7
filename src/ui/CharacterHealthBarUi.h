#pragma once
// A fighter's health bar: the current bar shows the health, a falling bar behind it shows
// what was just lost and catches up after a short delay; a heal grows the current bar
// instead. The character's picture takes the fighter's colour.
#include <functional>
#include <vector>

#include "characters/CharacterBase.h"
#include "characters/HealthComponent.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "ui/IScreenComponent.h"

class CharacterHealthBarUi : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CharacterHealthBarUi)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;

  // value is the health; the bars show value / StartHealth.
  void RefreshHealth(float newValue, bool isAnimate, std::function<void()> callback = {});
  void StopAll();

  CharacterBase* Character() const { return _character.Get(); }
  void SetCharacter(CharacterBase* character) { _character = character; }
  float StartHealth() const { return _startHealth; }
  void SetStartHealth(float value) { _startHealth = value; }

 private:
  HealthComponent* Health() const;

  engine::Ref<engine::Image> _currentHealthBar;
  engine::Ref<engine::Image> _fallingHealthBar;
  engine::Ref<engine::Image> _characterImage;
  float _changeFillTime = 0.3f;
  float _changeFillDelay = 0.3f;

  engine::RoutineHandle _delay;
  std::vector<engine::Tween> _startedTweeners;
  engine::Ref<CharacterBase> _character;
  float _startHealth = 1.f;
  Subscription _healthSubscription;
};
