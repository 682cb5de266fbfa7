/*
 * Shuttles a moving point through the authored points and drags the walls after it. The tween
 * chain started by Start and continued by GoToNext moves only that point; Update then reads its x
 * each frame and places each wall's end and collider from it. Awake decides once, in _canMove,
 * whether the chain may run, and level disposal or destruction kills the tween.
 */
#include "obstacles/MovingWall.h"

#include <cmath>

#include "obstacles/HazardUtils.h"
#include "obstacles/ObstacleLog.h"
#include "utils/ListUtills.h"

void MovingWall::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_wallsInfos", _wallsInfos);
  v("_points", _points);
  v("_movingPoint", _movingPoint);
  v("_offset", _offset);
  v("_speed", _speed);
  v("_ease", _ease);
  v("_currentIndex", _currentIndex);
}

void MovingWall::Awake() {
  if (!std::isfinite(_speed) || _speed <= 0.f) {
    ObstacleLog::Warning(*this, "speed " + std::to_string(_speed) + " is not usable; one leg takes 1 s");
    _speed = 1.f;
  }
  _resolvedEase = HazardUtils::EaseByName(*this, _ease, "_ease");
  // A single missing point is enough to keep the whole chain from starting, so the index never has
  // to skip gaps.
  bool pointsOk = !_points.empty();
  for (const auto& point : _points) pointsOk = pointsOk && point;
  _canMove = pointsOk && _movingPoint;
  if (!_canMove)
    ObstacleLog::Warning(*this, _movingPoint ? "has a missing or empty point list; it stands still"
                                             : "has no _movingPoint; it stands still");
  // With an empty list the index becomes 0 too, which is harmless because _canMove is then false
  // and Start returns before indexing.
  if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_points.size())) _currentIndex = 0;
}

void MovingWall::Start() {
  _level.Listen(*this, [this] { CurrentLevelOnOnLevelDisposed(); });
  if (!_canMove) return;
  _movingPoint->SetPosition(_points[_currentIndex]->Position());
  GoToNext();
}

void MovingWall::GoToNext() {
  if (!_canMove) return;
  _currentIndex = ListUtills::ClampIndexCircle(_points, _currentIndex + 1);
  engine::Transform* target = _points[_currentIndex].Get();
  if (!target) return;
  engine::Ref<engine::Transform> moving(_movingPoint.Get());
  _currentTweener.Kill(false);
  // The target position is read when the leg starts, so a point object moved during a leg counts
  // from the next visit on.
  _currentTweener = engine::Tween::To([moving] { return moving ? moving->Position() : engine::Vector3(0.f); },
                                      [moving](engine::Vector3 p) {
                                        if (moving) moving->SetPosition(p);
                                      },
                                      target->Position(), 1.f / _speed)
                        .SetEase(_resolvedEase)
                        .OnComplete([this] { GoToNext(); });
}

// Does not look at _canMove: the walls follow the moving point even when no tween drives it.
void MovingWall::Update() {
  engine::Transform* moving = _movingPoint.Get();
  if (!moving) return;
  const float m = moving->Position().x;
  for (const WallInfo& info : _wallsInfos) {
    engine::Transform* edge = info.WallEdge.Get();
    engine::Transform* end = info.WallMove.Get();
    if (!edge || !end) continue;
    const float e = edge->Position().x;
    engine::Vector3 position = end->Position();
    // The end stops short of the moving point, on the side of the edge. With the point at 2 and an
    // offset of 0.5, an edge at 5 gives 2.5 and an edge at -1 gives 1.5.
    position.x = m - e < 0.f ? m + _offset : m - _offset;
    end->SetPosition(position);
    if (engine::BoxCollider* collider = info.Collider.Get()) {
      engine::Vector3 size = collider->Size();
      // The width is twice the end's local x, made positive for ends on the negative side: -1.5
      // gives 3. It must follow SetPosition, which changes that local x.
      size.x = std::abs(end->LocalPosition().x * 2.f);
      collider->SetSize(size);
    }
  }
}

void MovingWall::CurrentLevelOnOnLevelDisposed() {
  _level.Reset();
  _currentTweener.Kill(false);
}

void MovingWall::OnDestroy() {
  _currentTweener.Kill(false);
  Behaviour::OnDestroy();
}
