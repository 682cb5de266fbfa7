/*
 * Each runner gets its own tween and an entry in _moveTweeners, while the curve's transforms are
 * shared and moved again for every take-off. Setup creates the entry and switches the runner's own
 * movement off; FinishMove removes it and switches that movement on again. The path's end and its
 * kill both call FinishMove, and the entry makes sure that only the first call counts.
 */
#include "obstacles/MovementTriggerBase.h"

#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "utils/BezierUtils.h"

namespace {
// +1 for zero or above, -1 below.
float SignOf(float value) { return value >= 0.f ? 1.f : -1.f; }
}  // namespace

void MovementTriggerBase::Reflect(engine::Visitor& v) {
  TriggerBase::Reflect(v);
  v("_bezierData", _bezierData);
  v("_modelPoint", _modelPoint);
  v("_finalPointDistanceFromModel", _finalPointDistanceFromModel);
  v("_moveTime", _moveTime);
  v("_animationSpeedParameterValue", _animationSpeedParameterValue);
}

CharacterAnimatorController* MovementTriggerBase::AnimatorOf(RunningCharacter* character) {
  return character ? dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()) : nullptr;
}

bool MovementTriggerBase::HasCurve() const {
  return _bezierData.Point1 && _bezierData.Point2 && _bezierData.Point3 && _modelPoint;
}

engine::Vector3 MovementTriggerBase::FinalPoint() const {
  if (!_modelPoint || !_bezierData.Point1) return engine::Vector3(0.f);
  const engine::Vector3 forward = _modelPoint->Forward();
  // The sign makes the end lie beyond the model whichever way the model faces. With the start at z
  // 4, the model at z 10 and a distance of 3, a forward of +z gives side +1 and a forward of -z
  // gives side -1; both yield an offset of +3, so the end is at z 13.
  const float side = SignOf(glm::dot(forward, _modelPoint->Position() - _bezierData.Point1->Position()));
  return forward * (_finalPointDistanceFromModel * side);
}

void MovementTriggerBase::RecalculateBezierPoints(const engine::Vector3& sourcePosition) {
  if (!HasCurve()) return;
  // The start moves first, because FinalPoint and the end's height both read it.
  _bezierData.Point1->SetPosition(sourcePosition);

  engine::Vector3 end = _modelPoint->Position() + FinalPoint();
  // The end takes its height and lane from the start: a runner at (2, 0, 4) and a model at (0, 1,
  // 10) with an offset of +3 along z end at (2, 0, 13).
  end.y = _bezierData.Point1->Position().y;
  end.x = sourcePosition.x;
  _bezierData.Point3->SetPosition(end);

  engine::Vector3 middle = _bezierData.Point2->Position();
  // Only the lane changes; the authored height and depth shape the arc.
  middle.x = sourcePosition.x;
  _bezierData.Point2->SetPosition(middle);
}

void MovementTriggerBase::RecalculateBezierPoints() {
  if (!_bezierData.Point1) return;
  RecalculateBezierPoints(_bezierData.Point1->Position());
}

void MovementTriggerBase::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (!character || IsOnCurve(character)) return;
  Setup(character);
}

bool MovementTriggerBase::CanCarry(RunningCharacter* character) const {
  if (!character || !character->CharacterMovingController()) {
    engine::ComponentLog::Warning(*this, "the runner has no mover and stays off the curve");
    return false;
  }
  if (!HasCurve()) {
    engine::ComponentLog::Warning(*this, "lacks a curve point or its model point; the runner passes by");
    return false;
  }
  return true;
}

void MovementTriggerBase::Setup(RunningCharacter* character) {
  if (!CanCarry(character)) return;
  ::CharacterMovingController* moving = character->CharacterMovingController();
  _isMoving = true;
  RecalculateBezierPoints(character->transform()->Position());
  // Sampled into a list of its own, so moving the shared points for the next runner does not bend
  // this one's path.
  const std::vector<engine::Vector3> points = BezierUtils::GetPoints(_bezierData, 1.1f);

  // The path starts before the runner's own movement is switched off: a curve the runner
  // was still on lets go of it (and restores it) first, then this one takes over.
  const RunningCharacter* key = character;
  engine::Tween tween = moving->MovePath(
      points, _moveTime,
      engine::OwnedCallback(this, [this, key] { FinishMove(const_cast<RunningCharacter*>(key)); }),
      _animationSpeedParameterValue, engine::Ease::Linear, ShouldLookForward(), nullptr);
  // Taken off the curve by anything else (another path, the runner's end): it is let go.
  tween.OnKill(engine::OwnedCallback(this, [this, key] { FinishMove(const_cast<RunningCharacter*>(key)); }));
  // The address serves for lookup only; the Ref beside it is what FinishMove asks whether the
  // runner still exists.
  _moveTweeners[key] = MoveEntry{engine::Ref<RunningCharacter>(character), tween};

  character->SwitchCharacterObjectAvailability(true, CharacterObjectActivityType::MoveEffect);
  character->SwitchCharacterAvailability(false, CharacterActivityType::Move);
  SetAnimation(true, character);
}

void MovementTriggerBase::FinishMove(RunningCharacter* character) {
  auto it = _moveTweeners.find(character);
  // Covers a second notice for the same runner and a kill during level disposal.
  if (it == _moveTweeners.end()) return;
  // Copied out because erasing the entry destroys the original. Erasing comes before the restoring
  // calls, so a nested FinishMove for this runner finds nothing.
  const engine::Ref<RunningCharacter> member = it->second.character;
  _moveTweeners.erase(it);
  // A runner that died on the way keeps its death state.
  if (RunningCharacter* alive = member.Get(); alive && !alive->IsDisposed()) {
    alive->SwitchCharacterObjectAvailability(false, CharacterObjectActivityType::MoveEffect);
    alive->SwitchCharacterAvailability(true, CharacterActivityType::Move);
    SetAnimation(false, alive);
  }
  if (_moveTweeners.empty()) _isMoving = false;
}

void MovementTriggerBase::CurrentLevelOnOnLevelDisposed() {
  TriggerBase::CurrentLevelOnOnLevelDisposed();
  // Forgotten first, so the kills below land nobody.
  std::map<const RunningCharacter*, MoveEntry> entries;
  // The swap also keeps the loop below on a local map that no callback can change.
  entries.swap(_moveTweeners);
  _isMoving = false;
  for (auto& [key, entry] : entries) entry.tween.Kill(false);
}
