#pragma once
// A floor button that smashes destroyable parts of the level (a barrier ahead) when a crowd
// member steps on it.
#include <vector>

#include "obstacles/ButtonTriggerBase.h"
#include "obstacles/CollisionDestroyableObject.h"

class DestroyButton : public ButtonTriggerBase {
  ENGINE_TYPE(DestroyButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<CollisionDestroyableObject>> _destroyableObjects;
};
