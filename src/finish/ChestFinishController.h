#pragma once
// The bonus level's finish: the crowd merges into one leader at the giant chest, the leader
// punches it, leaps on top, the chest bursts open and the level is won. The coins
// multiplier stays the level's.
#include <string>

#include "finish/FinishUnionController.h"
#include "platform/animation/Animator.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "utils/BezierData.h"
#include "utils/MinMaxFloat.h"

class ChestFinishController : public FinishUnionController {
  ENGINE_TYPE(ChestFinishController)

 public:
  static constexpr const char* ChestHit = "Hit";

  void Reflect(engine::Visitor& v) override;
  void Dispose() override;

  bool CanFinishedCharacterJump() const override;
  void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) override;
  engine::Transform* FinalPoint() const override;

  bool IsChestOpened() const { return _isChestOpened; }

 protected:
  void OnLastCharacterFinishMove() override;

 private:
  void Leap();
  void Land();

  engine::Ref<EffectSpawner> _landingEffect;
  engine::Ref<EffectSpawner> _chestOpenEffect;
  engine::Ref<engine::Animator> _chestAnimator;
  float _chestOpenEffectDelay = 0.5f;
  float _delayToWin = 1.f;
  std::string _chestOpenSound;
  std::string _jumpSound;
  BezierData _bezierJumpData;
  MinMaxFloat _jumpTime;
  MinMaxFloat _height;
  engine::AnimationCurve _jumpCurve;
  float _jumpDelay = 0.5f;
  float _rotateDelay = 0.f;
  float _rotateSpeed = 1.f;
  float _rotateAngle = 0.f;

  bool _isLeaping = false;
  bool _isChestOpened = false;
  engine::Tween _rotateTween;
};
