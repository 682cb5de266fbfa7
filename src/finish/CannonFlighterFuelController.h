#pragma once
// The flighter's fuel: filled by the cannon's gauge before the shot, burnt while the flight
// is boosted. A visual (the flame) shrinks away once it is gone.
#include "core/Event.h"
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

class CannonFlighterFuelController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CannonFlighterFuelController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override {}
  void Dispose() override {}

  float CurrentFuelLevel() const { return _currentFuelLevel; }
  // Never below 0; the first time it would be, the fuel visual shrinks away.
  void SetCurrentFuelLevel(float value);
  // Burns fuel for deltaTime seconds of boosting.
  void UseFuel(float deltaTime);
  float FuelDecreaseSpeed() const { return _fuelDecreaseScreed; }

  Event<float> OnFuelLevelChanged;

 protected:
  void OnDestroy() override;

 private:
  float _fuelDecreaseScreed = 0.25f;
  engine::Ref<engine::Transform> _fuelDependencyPoint;
  float _dependencyPointDecreaseDuration = 0.3f;
  float _currentFuelLevel = 0.f;
  engine::Tween _fuelPointChangeScaleTweener;
  bool _isShrinkStarted = false;
};
