#pragma once
// The runner the cannon fires over the bonus track. Its first touch of the ground ends the
// flight and reports the value of the target it landed on (1 off the targets).
#include <string>

#include "characters/CharacterBase.h"
#include "core/Event.h"
#include "platform/physics/Collider.h"

class BonusTarget;
class CannonFlighterFuelController;
class CannonFlighterMoveController;

class CannonFlighterCharacter : public CharacterBase {
  ENGINE_TYPE(CannonFlighterCharacter)

 public:
  void Reflect(engine::Visitor& v) override;

  // Ready in the barrel, every activity off.
  void Initialize() override;
  void Dispose() override;
  // The blast: flying, with the push of the shot.
  void AddForce(const engine::Vector3& shootForce);

  ::CannonFlighterFuelController* CannonFlighterFuelController() const;
  CannonFlighterMoveController* MoveController() const;
  bool IsFlying() const { return _isFlying; }
  bool IsLanded() const { return IsFinished(); }

  Event<float> OnFinishFlight;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Lands once the step's contacts are all in.
  void Update() override;

 private:
  engine::Ref<engine::Collider> _characterCollider;
  engine::Ref<::CannonFlighterFuelController> _cannonFlighterFuelController;
  float _delayOnFlySound = 0.2f;
  std::string _flySound;

  void Land();

  bool _isFlying = false;
  bool _hasGroundContact = false;
  engine::Ref<BonusTarget> _landingTarget;
};
