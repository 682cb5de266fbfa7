#pragma once
// Something carried back and forth through fixed points (a platform, a sliding saw, a press
// head): the points' positions are taken on the first frame, so moving the point objects
// later changes nothing, and the root shuttles through them in a loop.
#include <string>
#include <vector>

#include "obstacles/CurrentLevelListener.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class MovingPlatform : public engine::Behaviour {
  ENGINE_TYPE(MovingPlatform)

 public:
  void Reflect(engine::Visitor& v) override;
  void GoToNext();
  void CurrentLevelOnOnLevelDisposed();

  // The leg duration.
  float Speed() const { return 1.f / _speed; }
  int CurrentIndex() const { return _currentIndex; }
  const std::vector<engine::Vector3>& CurrentPoints() const { return _currentPoints; }
  bool IsMoving() const { return _currentMovingTweener.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float _speed = 1.f;
  std::string _movingEase;
  engine::Ref<engine::Transform> _movingRoot;
  std::vector<engine::Ref<engine::Transform>> _points;
  int _currentIndex = 0;

  std::vector<engine::Vector3> _currentPoints;
  engine::Ease _resolvedEase = engine::Ease::Linear;
  engine::Tween _currentMovingTweener;
  CurrentLevelListener _level;
};
