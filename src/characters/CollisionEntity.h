#pragma once
// Placed on a body part: tells listeners (the ragdoll's landing) when a solid collision with
// that part begins, while the flag allows it.
#include "core/Event.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Behaviour.h"

class CollisionEntity : public engine::Behaviour {
  ENGINE_TYPE(CollisionEntity)

 public:
  void Reflect(engine::Visitor& v) override;
  bool ShouldSendCollisionEvents() const { return _shouldSendCollisionEvents; }
  void SetShouldSendCollisionEvents(bool value) { _shouldSendCollisionEvents = value; }

  Event<const engine::Collision&> OnCollisionEnterEvent;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool _shouldSendCollisionEvents = true;
};
