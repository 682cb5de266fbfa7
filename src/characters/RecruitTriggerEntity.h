#pragma once
// A character's recruit volume: a trigger collider on the "Recruit" layer through which other
// characters find out whose volume they touched.
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"

class CharacterCollisionController;

class RecruitTriggerEntity : public engine::Behaviour {
  ENGINE_TYPE(RecruitTriggerEntity)

 public:
  void Reflect(engine::Visitor& v) override;

  // Enables or disables the volume's collider.
  void SwitchRecruitAvailability(bool isAvailable);

  ::CharacterCollisionController* CharacterCollisionController() const;
  engine::Collider* TriggerCollider() const { return _triggerCollider.Get(); }

 private:
  engine::Ref<::CharacterCollisionController> characterCollisionController;
  engine::Ref<engine::Collider> _triggerCollider;
};
