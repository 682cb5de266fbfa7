#pragma once
// Passes on the solid collisions of the body part it sits on (a ragdoll's bone), so one
// listener can hear every part of a body land.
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
