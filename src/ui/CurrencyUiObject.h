#pragma once
// One flying currency icon. It comes from the object pool and goes back to it when it
// lands; its destroyed event tells the flight that it has arrived.
#include <vector>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

class CurrencyUiObject : public engine::Behaviour {
  ENGINE_TYPE(CurrencyUiObject)

 public:
  // Tweens that a new move of the icon replaces.
  std::vector<engine::Tween>& CurrentTweeners() { return _currentTweeners; }
  void Track(const engine::Tween& tween);

  // Kills the tracked tweens that still run.
  void StopTweener();
  // Stops it, announces the arrival once and parks the icon in its pool.
  void DestroyObject();

  Event<> OnCurrencyObjectDestroyed;

 private:
  std::vector<engine::Tween> _currentTweeners;
};
