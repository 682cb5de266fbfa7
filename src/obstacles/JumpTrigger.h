#pragma once
// A jump ramp: members fly along the curve without turning to face it, playing the jump,
// and the level camera widens its view while anyone is in the air: once when the first
// member takes off, back to the size it had at the level's start when the last one lands.
#include "characters/TweenInfo.h"
#include "obstacles/MovementTriggerBase.h"

class CameraController;

class JumpTrigger : public MovementTriggerBase {
  ENGINE_TYPE(JumpTrigger)

 public:
  void Reflect(engine::Visitor& v) override;

  bool ShouldLookForward() const override { return false; }
  void Setup(RunningCharacter* character) override;
  void FinishMove(RunningCharacter* character) override;
  void SetAnimation(bool isActive, RunningCharacter* character) override;

  const TweenInfo& FovTweenInfo() const { return _fovTweenInfo; }
  const TweenInfo& ReturnFovSwitchInfo() const { return _returnFovSwitchInfo; }

 protected:
  // Remembers the camera size to come back to.
  void Start() override;

 private:
  ::CameraController* LevelCamera() const;

  TweenInfo _fovTweenInfo;
  TweenInfo _returnFovSwitchInfo;
};
