/*
 * Adds a fuelled phase to the ballistic flight. AddForce applies the push and starts a delay
 * timer; once that has run out, each FixedUpdate overwrites the vertical speed and burns fuel
 * until the tank is empty. After that, or if the fuel controller or body is missing, the flight is
 * left to the base mover.
 */
#include "finish/CannonFlighterMoveController.h"

#include "characters/InputReaderBase.h"
#include "finish/CannonFlighterCharacter.h"
#include "finish/CannonFlighterFuelController.h"
#include "platform/runtime/Time.h"

void CannonFlighterMoveController::Reflect(engine::Visitor& v) {
  CharacterMovingController::Reflect(v);
  v("_inputReader", _inputReader);
  v("_pushUpVelocity", _pushUpVelocity);
  v("_sideSpeed", _sideSpeed);
  v("_delayToUseFuel", _delayToUseFuel);
}

void CannonFlighterMoveController::Initialize() {
  CharacterMovingController::Initialize();
  _flighterCharacter = gameObject()->GetComponent<CannonFlighterCharacter>();
  _isInitialized = true;
}

void CannonFlighterMoveController::Dispose() {
  if (_delayUseFuelTimer) _delayUseFuelTimer->Stop();
  // Clearing this makes later physics steps skip the boost even though _isShot stays set.
  _isInitialized = false;
  CharacterMovingController::Dispose();
}

void CannonFlighterMoveController::AddForce(const engine::Vector3& force) {
  CharacterMovingController::AddForce(force);
  if (_delayUseFuelTimer) _delayUseFuelTimer->Stop();
  _delayUseFuelTimer = std::make_unique<CustomUpdate::Timer>(_delayToUseFuel);
  _delayUseFuelTimer->Start();
  _isShot = true;
}

void CannonFlighterMoveController::FixedUpdate() {
  CharacterMovingController::FixedUpdate();
  if (!_isInitialized || !_isShot) return;
  if (!_shouldUseFuel) {
    // A missing timer counts as an elapsed delay. Once true the flag stays true, and the timer is
    // no longer asked.
    _shouldUseFuel = !_delayUseFuelTimer || !_delayUseFuelTimer->IsRunning();
    if (!_shouldUseFuel) return;
  }
  CannonFlighterCharacter* flighter = _flighterCharacter.Get();
  CannonFlighterFuelController* fuel = flighter ? flighter->CannonFlighterFuelController() : nullptr;
  engine::Rigidbody* body = MovingRigidbody();
  if (!fuel || !body || fuel->CurrentFuelLevel() <= 0.f) return;
  engine::Vector3 velocity = body->Velocity();
  // Only y is replaced, so the forward speed from the shot is kept. Setting the speed rather than
  // adding to it holds the climb steady instead of building up step after step.
  velocity.y = _pushUpVelocity;
  body->SetVelocity(velocity);
  fuel->UseFuel(engine::Time::FixedDeltaTime());
}
