/*
 * Carries a root transform around a list of points, one tween per leg. Awake makes the speed
 * usable and resolves the ease, Start copies the point positions and puts the root on the current
 * one, and GoToNext starts a leg whose completion calls GoToNext again. Killing the tween, on
 * level disposal or destruction, is what ends this chain.
 */
#include "obstacles/MovingPlatform.h"

#include <cmath>

#include "obstacles/HazardUtils.h"
#include "obstacles/ObstacleLog.h"
#include "utils/ListUtills.h"

void MovingPlatform::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_speed", _speed);
  v("_movingEase", _movingEase);
  v("_movingRoot", _movingRoot);
  v("_points", _points);
  v("_currentIndex", _currentIndex);
}

void MovingPlatform::Awake() {
  // Speed() divides by this value, so zero, negative and non-finite speeds must be replaced before
  // the first leg. A speed of 4 gives legs of 0.25 s.
  if (!std::isfinite(_speed) || _speed <= 0.f) {
    ObstacleLog::Warning(*this, "speed " + std::to_string(_speed) + " is not usable; one leg takes 1 s");
    _speed = 1.f;
  }
  _resolvedEase = HazardUtils::EaseByName(*this, _movingEase, "_movingEase");
  if (!_movingRoot) ObstacleLog::Warning(*this, "has no _movingRoot; it stands still");
}

void MovingPlatform::Start() {
  _currentPoints.clear();
  for (const auto& point : _points)
    if (point) _currentPoints.push_back(point->Position());
  if (_currentPoints.size() != _points.size())
    ObstacleLog::Warning(*this, "has " + std::to_string(_points.size() - _currentPoints.size()) +
                                    " missing point(s); it moves through the others");
  _level.Listen(*this, [this] { CurrentLevelOnOnLevelDisposed(); });
  if (_currentPoints.empty() || !_movingRoot) {
    if (_movingRoot) ObstacleLog::Warning(*this, "has no points; it stands still");
    return;
  }
  // The index counts into the list without its missing points, so an authored index can lie past
  // the end: with 4 points, one of them missing, index 3 becomes 0.
  if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_currentPoints.size())) _currentIndex = 0;
  _movingRoot->SetPosition(_currentPoints[_currentIndex]);
  GoToNext();
}

void MovingPlatform::GoToNext() {
  if (_currentPoints.empty() || !_movingRoot) return;
  _currentIndex = ListUtills::ClampIndexCircle(_currentPoints, _currentIndex + 1);
  engine::Ref<engine::Transform> root(_movingRoot.Get());
  _currentMovingTweener.Kill(false);
  // The duration is the same for each leg, so a longer leg moves faster. The callbacks test their
  // own reference to the root at each step.
  _currentMovingTweener = engine::Tween::To([root] { return root ? root->Position() : engine::Vector3(0.f); },
                                            [root](engine::Vector3 p) {
                                              if (root) root->SetPosition(p);
                                            },
                                            _currentPoints[_currentIndex], Speed())
                              .SetEase(_resolvedEase)
                              .OnComplete([this] { GoToNext(); });
}

void MovingPlatform::CurrentLevelOnOnLevelDisposed() {
  _level.Reset();
  _currentMovingTweener.Kill(false);
}

void MovingPlatform::OnDestroy() {
  _currentMovingTweener.Kill(false);
  Behaviour::OnDestroy();
}
