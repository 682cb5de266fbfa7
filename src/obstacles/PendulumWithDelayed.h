#pragma once
// A pendulum that swings from one end to the other in one eased move, rests at each end for
// its delay, and swings back: still at the ends (a runner beside it is safe), deadly in the
// swing. It starts at the first end and rests there before the first swing.
#include <string>

#include "obstacles/CurrentLevelListener.h"
#include "platform/math/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class PendulumWithDelayed : public engine::Behaviour {
  ENGINE_TYPE(PendulumWithDelayed)

 public:
  void Reflect(engine::Visitor& v) override;
  void GoToNext();
  void CurrentLevelOnOnLevelDisposed();

  bool IsLeft() const { return _isLeft; }
  bool IsSwinging() const { return _currentTweenet.IsActive(); }
  const engine::Quaternion& QStart() const { return _qStart; }
  const engine::Quaternion& QEnd() const { return _qEnd; }
  engine::Transform* Root() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Quaternion PendulumRotation(float angle) const;
  void Stop();

  float _angle = 90.f;
  float _speed = 1.5f;
  std::string _ease;
  float _delay = 0.f;
  engine::Ref<engine::Transform> _root;

  engine::Quaternion _qStart{1, 0, 0, 0};
  engine::Quaternion _qEnd{1, 0, 0, 0};
  bool _isLeft = false;
  float _restZ = 0.f;
  engine::Ease _resolvedEase = engine::Ease::Linear;
  engine::Tween _currentTweenet;
  engine::RoutineHandle _delayed;
  engine::RoutineHandle _startRoutine;
  CurrentLevelListener _level;
};
