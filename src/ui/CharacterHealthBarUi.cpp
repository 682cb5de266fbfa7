/*
 * Draws health as two fills: one jumps to the new share, the other follows by a delayed tween.
 * Show takes StartHealth as the full mark, sets both bars without animation and subscribes, so
 * that later changes run RefreshHealth animated. The character has to be set before Show, which
 * otherwise leaves the bars alone.
 */
#include "ui/CharacterHealthBarUi.h"

#include "characters/CharacterBase.h"
#include "characters/HealthComponent.h"
#include "core/DelayManager.h"

void CharacterHealthBarUi::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_currentHealthBar", _currentHealthBar);
  v("_fallingHealthBar", _fallingHealthBar);
  v("_characterImage", _characterImage);
  v("_changeFillTime", _changeFillTime);
  v("_changeFillDelay", _changeFillDelay);
}

HealthComponent* CharacterHealthBarUi::Health() const {
  CharacterBase* character = _character.Get();
  return character ? dynamic_cast<HealthComponent*>(character->HealthComponent()) : nullptr;
}

void CharacterHealthBarUi::Show() {
  _healthSubscription.Reset();
  CharacterBase* character = _character.Get();
  HealthComponent* health = Health();
  if (!character || !health) return;
  _healthSubscription = health->OnHealthChanged.SubscribeScoped(this, [this](float value) { RefreshHealth(value, true); });
  // Has to be set before the refresh below, which divides by it.
  _startHealth = health->StartHealth();
  RefreshHealth(health->CurrentHealth(), false);
  if (engine::Image* picture = _characterImage.Get()) picture->SetColor(character->CharacterColor());
}

void CharacterHealthBarUi::Hide() { _healthSubscription.Reset(); }

void CharacterHealthBarUi::StopAll() {
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_delay);
  _delay = {};
  for (const engine::Tween& t : _startedTweeners)
    if (t.IsActive()) t.Kill();
  _startedTweeners.clear();
}

void CharacterHealthBarUi::RefreshHealth(float newValue, bool isAnimate, std::function<void()> callback) {
  // Stops the previous change's delay and tween, which would otherwise pull a bar back to an
  // outdated target. A callback still waiting on that delay is dropped with it.
  StopAll();
  engine::Image* current = _currentHealthBar.Get();
  engine::Image* falling = _fallingHealthBar.Get();
  // A fighter without health to measure against shows an empty bar, not a division by zero.
  const float target = _startHealth > 0.f ? engine::math::Clamp01(newValue / _startHealth) : 0.f;
  // With both bars at 0.8 and a start health of 100, a drop to 50 gives target 0.5: the current
  // bar jumps there and the falling bar slides down. A rise to 90 instead puts the falling bar at
  // 0.9 at once and the current bar grows to meet it.
  const bool gain = current && current->FillAmount() < target;
  engine::Image* jumping = gain ? falling : current;
  engine::Image* moving = gain ? current : falling;
  if (jumping) jumping->SetFillAmount(target);
  if (!moving) {
    if (callback) callback();
    return;
  }
  if (!isAnimate) {
    moving->SetFillAmount(target);
    if (callback) callback();
    return;
  }
  // Held as a Ref and tested again after the delay and at each tween step, since the image may be
  // gone by then.
  engine::Ref<engine::Image> bar(moving);
  _delay = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _changeFillDelay, [this, bar, target, callback] {
    if (!bar) return;
    _startedTweeners.push_back(engine::Tween::To([bar] { return bar ? bar->FillAmount() : 0.f; },
                                                       [bar](float fill) {
                                                         if (bar) bar->SetFillAmount(fill);
                                                       },
                                                       target, _changeFillTime)
                                         .SetUpdate(true)
                                         .OnComplete(callback));
  });
}
