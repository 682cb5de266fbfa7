#pragma once
// A bullet that flies straight along its own forward axis. Each physics step it moves and
// looks ahead with a ray, so a fast bullet cannot pass through a thin target; the first
// thing on its mask it reaches stops it. A runner it reaches (of any team) is killed or hurt
// unless boosted. It is destroyed once: at its first hit or when its life runs out.
#include "characters/CharacterKillType.h"
#include "effects/EffectSpawner.h"
#include "obstacles/BulletBase.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Transform.h"

class DirectionalBullet : public BulletBase {
  ENGINE_TYPE(DirectionalBullet)

 public:
  void Reflect(engine::Visitor& v) override;
  void Hit(engine::Transform* hit);
  bool IsDestroyed() const { return _isDestroyed; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine DestroyLater();
  void DestroyBullet();

  CharacterKillType _killType = CharacterKillType::None;
  engine::Ref<EffectSpawner> _hitEffect;
  float _destroyDelay = 10.f;
  bool _isDestroyed = false;
};
