#pragma once
// A trigger that carries crowd members along a curve (a ramp's jump, a slide). Each member
// gets its own copy of the authored curve in its own lane: it starts where the member
// touched the trigger, keeps the authored middle height and ends past the model in the
// direction the member travels. While on the curve the member's own running is off, its
// move effect shows and the subclass's animation plays; all of it is restored on landing.
// A member already on the curve is not restarted by a second contact.
#include <map>
#include <vector>

#include "characters/RunningCharacter.h"
#include "obstacles/TriggerBase.h"
#include "platform/math/Math.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "utils/BezierData.h"

class CharacterAnimatorController;

class MovementTriggerBase : public TriggerBase {
  ENGINE_TYPE(MovementTriggerBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void PlayerTeamTrigger(RunningCharacter* character) override;
  // Lets go of the level, then stops every member's curve where it is, without landing.
  void CurrentLevelOnOnLevelDisposed() override;

  // Whether members turn to face the curve while travelling it.
  virtual bool ShouldLookForward() const { return true; }
  // Moves the curve's points for a member starting at sourcePosition (see the class note).
  virtual void RecalculateBezierPoints(const engine::Vector3& sourcePosition);
  // The same from the curve's current start point.
  void RecalculateBezierPoints();
  // The member's curve ended (or was taken from it): restores it. A member not on the curve
  // is ignored.
  virtual void FinishMove(RunningCharacter* character);
  virtual void SetAnimation(bool isActive, RunningCharacter* character) = 0;
  // Puts the member on the curve.
  virtual void Setup(RunningCharacter* character);

  // Offset of the curve's end from the model point: along the model's forward axis, on the
  // side the curve's start point travels towards.
  engine::Vector3 FinalPoint() const;
  const BezierData& Curve() const { return _bezierData; }
  engine::Transform* ModelPoint() const { return _modelPoint.Get(); }
  float MoveTime() const { return _moveTime; }
  bool IsMoving() const { return _isMoving; }
  bool IsOnCurve(const RunningCharacter* character) const { return _moveTweeners.count(character) > 0; }
  int MovingCount() const { return static_cast<int>(_moveTweeners.size()); }

 protected:
  // The member's animator controller, null when it has another kind or none.
  static CharacterAnimatorController* AnimatorOf(RunningCharacter* character);
  // All four points are set.
  bool HasCurve() const;
  // The runner has a mover and the curve is complete (each lack is logged).
  bool CanCarry(RunningCharacter* character) const;

  // Authored.
  BezierData _bezierData;
  engine::Ref<engine::Transform> _modelPoint;
  float _finalPointDistanceFromModel = 0.f;
  float _moveTime = 1.f;
  float _animationSpeedParameterValue = 1.f;

  // Run time.
  struct MoveEntry {
    engine::Ref<RunningCharacter> character;
    engine::Tween tween;
  };
  // Keyed by the member's address, which stays a valid key after the member is gone.
  std::map<const RunningCharacter*, MoveEntry> _moveTweeners;
  bool _isMoving = false;
};
