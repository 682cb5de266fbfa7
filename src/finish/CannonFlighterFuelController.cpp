/*
 * Stores the fuel level, announces each write to it and shrinks a linked visual when the fuel runs
 * out. UseFuel is a timed subtraction that goes through SetCurrentFuelLevel, so clamping,
 * shrinking and the event are handled in one place.
 */
#include "finish/CannonFlighterFuelController.h"

void CannonFlighterFuelController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_fuelDecreaseScreed", _fuelDecreaseScreed);
  v("_fuelDependencyPoint", _fuelDependencyPoint);
  v("_dependencyPointDecreaseDuration", _dependencyPointDecreaseDuration);
}

void CannonFlighterFuelController::OnDestroy() {
  _fuelPointChangeScaleTweener.Kill();
  Behaviour::OnDestroy();
}

void CannonFlighterFuelController::SetCurrentFuelLevel(float value) {
  _currentFuelLevel = value;
  if (value < 0.f) {
    _currentFuelLevel = 0.f;
    // The flag is never cleared, so refilling and emptying again does not start a second shrink.
    if (!_isShrinkStarted)
      if (engine::Transform* point = _fuelDependencyPoint.Get()) {
        _isShrinkStarted = true;
        engine::Ref<engine::Transform> ref(point);
        _fuelPointChangeScaleTweener = engine::Tween::To(
            [ref] { return ref ? ref->LocalScale() : engine::Vector3(0.f); },
            [ref](engine::Vector3 scale) {
              if (ref) ref->SetLocalScale(scale);
            },
            engine::Vector3(0.f), _dependencyPointDecreaseDuration);
      }
  }
  OnFuelLevelChanged.Invoke(_currentFuelLevel);
}

void CannonFlighterFuelController::UseFuel(float deltaTime) {
  // At the default rate of 0.25 per second, a level of 0.5 lasts about two seconds of boosting.
  SetCurrentFuelLevel(_currentFuelLevel - _fuelDecreaseScreed * deltaTime);
}
