#pragma once
// An enemy that meets a runner: both run to the point halfway between them along straight
// paths in the same time, and both die there by splat.
#include "characters/IEnemySuicide.h"
#include "platform/tween/Tween.h"

class EnemyImplementation;

class EnemySuicideController : public IEnemySuicide {
  ENGINE_TYPE(EnemySuicideController)

 public:
  // Of the run's curve only the number of path points is used.
  struct RunCurveInfo {
    int Amount = 10;

    void Reflect(engine::Visitor& v) { v("Amount", Amount); }
  };

  void Reflect(engine::Visitor& v) override;

  void Suicide(RunningCharacter* character) override;

  EnemyImplementation* Implementation() const;
  float RunDuration() const { return _runDuration; }
  float RunPercentage() const { return _runPercentage; }
  int PathAmount() const { return _bezierDataInfo.Amount; }

 private:
  engine::Ref<EnemyImplementation> _enemyImplementation;
  RunCurveInfo _bezierDataInfo;
  float _runDuration = 0.5f;
  float _runPercentage = 1.1f;
};
