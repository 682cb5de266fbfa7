/*
 * Adjusts the middle point of the slide's curve after the base class has recalculated it, and
 * turns the slide animation on and off.
 */
#include "obstacles/SlipTrigger.h"

#include "characters/CharacterAnimatorController.h"

void SlipTrigger::Reflect(engine::Visitor& v) {
  MovementTriggerBase::Reflect(v);
  v("_middlePointDistance", _middlePointDistance);
}

void SlipTrigger::RecalculateBezierPoints(const engine::Vector3& sourcePosition) {
  MovementTriggerBase::RecalculateBezierPoints(sourcePosition);
  // The base call has to come first, and without a curve there are no end points to read below.
  if (!HasCurve()) return;
  const engine::Vector3 along = _bezierData.Point3->Position() - _bezierData.Point1->Position();
  // Crossing with up gives a level direction at right angles to the curve. A curve going straight
  // up gives zero as well, which the length test catches before the division.
  engine::Vector3 side = glm::cross(along, engine::math::Up());
  // A curve with no length has no side: the middle point stays on the model.
  const float length = glm::length(side);
  side = length > 1e-6f ? side / length : engine::Vector3(0.f);
  const float sign = glm::dot(side, _modelPoint->Position() - sourcePosition) >= 0.f ? 1.f : -1.f;

  engine::Vector3 middle = _modelPoint->Position() + side * (sign * _middlePointDistance);
  middle.y = sourcePosition.y;
  middle.x = sourcePosition.x;
  _bezierData.Point2->SetPosition(middle);
}

void SlipTrigger::SetAnimation(bool isActive, RunningCharacter* character) {
  if (CharacterAnimatorController* animator = AnimatorOf(character)) animator->SetSlip(isActive);
}
