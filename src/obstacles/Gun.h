#pragma once
// A gun beside the track: from its first frame it fires a bullet from its muzzle every shot
// delay, for as long as its object is active and its level stands.
#include "effects/EffectSpawner.h"
#include "obstacles/BulletBase.h"
#include "obstacles/CurrentLevelListener.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class Gun : public engine::Behaviour {
  ENGINE_TYPE(Gun)

 public:
  void Reflect(engine::Visitor& v) override;
  void Shot();
  void CurrentLevelOnOnLevelDisposed();

  int ShotsFired() const { return _shotsFired; }
  float ShotDelay() const { return _shotDelay; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Stop();

  float _shotDelay = 1.f;
  engine::Ref<BulletBase> _bulletTemplate;
  engine::Ref<engine::Transform> _spawnBulletPoint;
  engine::Ref<EffectSpawner> _shotEffect;

  engine::RoutineHandle _nextShot;
  CurrentLevelListener _level;
  int _shotsFired = 0;
};
