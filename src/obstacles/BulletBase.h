#pragma once
// What a gun fires: how far it looks ahead each physics step, how fast it flies, what it
// does to a runner it reaches and which layers stop it. What it does on its way is the
// subclass's.
#include "characters/DamageInfo.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"

class BulletBase : public engine::Behaviour {
  ENGINE_TYPE(BulletBase)

 public:
  void Reflect(engine::Visitor& v) override;

  float RaycastDistance() const { return _raycastDistance; }
  float Speed() const { return _speed; }
  int LayerMask() const { return _layerMask; }

 protected:
  void Start() override {}
  void FixedUpdate() override {}
  void OnTriggerEnter(engine::Collider* other) override {}

  float _raycastDistance = 0.5f;
  float _speed = 10.f;
  DamageInfo _damageInfo;
  int _layerMask = 0;
};
