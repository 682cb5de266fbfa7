#pragma once
// The flighter's mover: after the shot it flies ballistically for a moment, then, while it
// has fuel, every physics step holds its upward speed, so more fuel means a longer flight.
#include <memory>

#include "characters/CharacterMovingController.h"
#include "core/Timer.h"

class CannonFlighterCharacter;
class InputReaderBase;

class CannonFlighterMoveController : public CharacterMovingController {
  ENGINE_TYPE(CannonFlighterMoveController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override;
  // The shot: the push, and the ballistic delay starts.
  void AddForce(const engine::Vector3& force) override;

  bool ShouldUseFuel() const { return _shouldUseFuel; }
  float PushUpVelocity() const { return _pushUpVelocity; }

 protected:
  void FixedUpdate() override;

 private:
  engine::Ref<InputReaderBase> _inputReader;
  float _pushUpVelocity = 4.f;
  // Authored for steering in flight; the flight does not steer.
  float _sideSpeed = 0.f;
  float _delayToUseFuel = 0.4f;

  engine::Ref<CannonFlighterCharacter> _flighterCharacter;
  bool _shouldUseFuel = false;
  bool _isInitialized = false;
  bool _isShot = false;
  std::unique_ptr<CustomUpdate::Timer> _delayUseFuelTimer;
};
