#pragma once
// A slide: members travel the curve facing their way, playing the slide. The curve's middle
// point sits beside the model, on the member's side, by the authored distance.
#include "obstacles/MovementTriggerBase.h"

class SlipTrigger : public MovementTriggerBase {
  ENGINE_TYPE(SlipTrigger)

 public:
  void Reflect(engine::Visitor& v) override;

  void RecalculateBezierPoints(const engine::Vector3& sourcePosition) override;
  using MovementTriggerBase::RecalculateBezierPoints;
  void SetAnimation(bool isActive, RunningCharacter* character) override;

  float MiddlePointDistance() const { return _middlePointDistance; }

 private:
  float _middlePointDistance = 0.f;
};
