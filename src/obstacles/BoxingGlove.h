#pragma once
// A punching glove beside the track: it rests for its delay, punches (the animator's
// "Punch" on) for its punch time, pulls back, and again, in a fixed rhythm until the level
// is torn down. The fist's death zone does the harm.
#include "obstacles/CurrentLevelListener.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

class BoxingGlove : public engine::Behaviour {
  ENGINE_TYPE(BoxingGlove)

 public:
  static constexpr const char* PunchParameterName = "Punch";

  void Reflect(engine::Visitor& v) override;
  void TryPunch();
  void Stop();
  void CurrentLevelOnOnLevelDisposed();

  bool IsPunching() const { return _isPunching; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetPunch(bool isPunching);

  engine::Ref<engine::Animator> _animator;
  float _delayBetweenPunches = 1.f;
  float _punchDuration = 0.5f;

  engine::RoutineHandle _delayed;
  CurrentLevelListener _level;
  bool _isPunching = false;
};
