/*
 * Runs one flight from shot to landing. Initialize leaves the character switched off, and AddForce
 * wakes it, clears the previous contact state and passes the push to the mover. Collisions only
 * record what was touched; the next Update turns that record into a landing, which stops the
 * mover, drops the body into a ragdoll and reports the multiplier through OnFinishFlight.
 */
#include "finish/CannonFlighterCharacter.h"

#include "audio/SoundManager.h"
#include "core/DelayManager.h"
#include "finish/BonusTarget.h"
#include "finish/CannonFlighterFuelController.h"
#include "finish/CannonFlighterMoveController.h"
#include "platform/physics/Collision.h"
#include "platform/scene/ComponentLog.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"

void CannonFlighterCharacter::Reflect(engine::Visitor& v) {
  CharacterBase::Reflect(v);
  v("_characterCollider", _characterCollider);
  v("_cannonFlighterFuelController", _cannonFlighterFuelController);
  v("_delayOnFlySound", _delayOnFlySound);
  v("_flySound", _flySound);
}

CannonFlighterFuelController* CannonFlighterCharacter::CannonFlighterFuelController() const {
  return _cannonFlighterFuelController.Get();
}

CannonFlighterMoveController* CannonFlighterCharacter::MoveController() const {
  // Null when the character's mover is of another type, so callers must check.
  return dynamic_cast<CannonFlighterMoveController*>(CharacterMovingController());
}

void CannonFlighterCharacter::Initialize() {
  CharacterBase::Initialize();
  if (!_cannonFlighterFuelController)
    engine::ComponentLog::Warning(*this, "has no fuel controller; it flies without boosting");
  SwitchCharacterAvailability(false, CharacterActivityType::All);
}

void CannonFlighterCharacter::Dispose() {
  _isFlying = false;
  CharacterBase::Dispose();
}

void CannonFlighterCharacter::AddForce(const engine::Vector3& shootForce) {
  SwitchCharacterAvailability(true, CharacterActivityType::Move);
  SwitchCharacterObjectAvailability(true, CharacterObjectActivityType::MoveEffect);
  _isFlying = true;
  _hasGroundContact = false;
  _landingTarget = nullptr;
  // The leading :: is needed because the method of the same name hides the class name inside this
  // scope.
  if (::CharacterMovingController* moving = CharacterMovingController()) moving->AddForce(shootForce);
  const std::string sound = _flySound;
  DelayManager::Instance()->ExecuteInTime(this, _delayOnFlySound, [sound] {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(sound);
  });
}

void CannonFlighterCharacter::OnCollisionEnter(const engine::Collision& collision) {
  // Contacts before the shot are ignored, so touching something while waiting to be fired cannot
  // count as a landing.
  if (IsFinished() || !_isFlying || !collision.gameObject) return;
  if (collision.gameObject->Layer() != LayerUtills::GetLayer(LayerNames::Ground)) return;
  // A fast fall meets the pad and the ground under it in one step: the pad counts.
  BonusTarget* target = collision.gameObject->GetComponent<BonusTarget>();
  // The first contact sets the target, even to none, and a later one may only fill in a missing
  // target. Ground then pad gives the pad, pad then ground keeps the pad, and of two pads the
  // first stays.
  if (!_hasGroundContact || (target && !_landingTarget)) _landingTarget = target;
  _hasGroundContact = true;
}

void CannonFlighterCharacter::Update() {
  CharacterBase::Update();
  // _hasGroundContact stays set after landing, so IsFinished is what keeps Land from running
  // again.
  if (_hasGroundContact && !IsFinished()) Land();
}

void CannonFlighterCharacter::Land() {
  BonusTarget* target = _landingTarget.Get();
  FinishCharacter();
  _isFlying = false;
  if (::CharacterMovingController* moving = CharacterMovingController()) moving->Stop();
  SwitchCharacterObjectAvailability(false, CharacterObjectActivityType::MoveEffect);
  KillCharacter(CharacterKillType::Ragdoll);
  if (target) target->Collide();
  OnFinishFlight.Invoke(target ? target->Value() : 1.f);
}
