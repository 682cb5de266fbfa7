#pragma once
// A floor button that sets obstacles going (opens doors) when a crowd member steps on it.
#include <vector>

#include "obstacles/ButtonTriggerBase.h"
#include "obstacles/ObstacleBase.h"

class ActivateButton : public ButtonTriggerBase {
  ENGINE_TYPE(ActivateButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<ObstacleBase>> _obstacles;
};
