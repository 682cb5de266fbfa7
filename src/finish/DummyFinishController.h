#pragma once
// The plain finish: finished runners dance where their walk ends and, once the whole crowd is
// in, the level is won after a short delay. The coins multiplier stays the level's.
#include "finish/FinishControllerBase.h"
#include "platform/runtime/Routine.h"

class DummyFinishController : public FinishControllerBase {
  ENGINE_TYPE(DummyFinishController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Dispose() override;
  void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) override;

 protected:
  void OnLastFinishedCharacter() override;

 private:
  float _delayToWin = 0.f;
  engine::RoutineHandle _winHandle;
};
