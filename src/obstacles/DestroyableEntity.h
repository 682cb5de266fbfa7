#pragma once
// Placed on the colliders runners touch: hiding it hides the destroyable prop it belongs to
// (the nearest one among its parents when none is authored).
#include "obstacles/CollisionDestroyableObject.h"
#include "obstacles/IDestroyable.h"
#include "platform/scene/Behaviour.h"

class DestroyableEntity : public engine::Behaviour, public IDestroyable {
  ENGINE_TYPE(DestroyableEntity)

 public:
  void Reflect(engine::Visitor& v) override;
  void Hide() override;
  CollisionDestroyableObject* DestroyableObject() const { return _destroyableObject.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<CollisionDestroyableObject> _destroyableObject;
};
