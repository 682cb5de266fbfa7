#pragma once
// Walls that slide open and shut: a moving point shuttles through authored points in a loop,
// and each wall's moving end follows it (offset back toward its fixed edge) while the wall's
// collider stretches from the edge to that end. The colliders do the harm (a death zone on
// them); the wall only moves.
#include <string>
#include <vector>

#include "obstacles/CurrentLevelListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class MovingWall : public engine::Behaviour {
  ENGINE_TYPE(MovingWall)

 public:
  struct WallInfo {
    engine::Ref<engine::Transform> WallEdge;
    engine::Ref<engine::Transform> WallMove;
    engine::Ref<engine::BoxCollider> Collider;

    void Reflect(engine::Visitor& v) {
      v("WallEdge", WallEdge);
      v("WallMove", WallMove);
      v("Collider", Collider);
    }
  };

  void Reflect(engine::Visitor& v) override;
  void GoToNext();
  void CurrentLevelOnOnLevelDisposed();

  int CurrentIndex() const { return _currentIndex; }
  bool IsMoving() const { return _currentTweener.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<WallInfo> _wallsInfos;
  std::vector<engine::Ref<engine::Transform>> _points;
  engine::Ref<engine::Transform> _movingPoint;
  float _offset = 0.f;
  float _speed = 1.f;
  std::string _ease;
  int _currentIndex = 0;

  engine::Ease _resolvedEase = engine::Ease::Linear;
  engine::Tween _currentTweener;
  CurrentLevelListener _level;
  bool _canMove = false;
};
