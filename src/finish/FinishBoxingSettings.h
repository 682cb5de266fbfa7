#pragma once
// How strong the player's boxer is: a base health, a little more per "Force" card level and
// more health and punch per runner that merged into it.
#include "platform/scene/ScriptableObject.h"

class FinishBoxingSettings : public engine::ScriptableObject {
  ENGINE_TYPE(FinishBoxingSettings)

 public:
  void Reflect(engine::Visitor& v) override {
    v("PlayerDamageIncreasePerCharacter", PlayerDamageIncreasePerCharacter);
    v("PlayerHealthIncreasePerCharacter", PlayerHealthIncreasePerCharacter);
    v("PlayerStartHealth", PlayerStartHealth);
    v("PlayerAdditionalHealthMultiplier", PlayerAdditionalHealthMultiplier);
  }

  float PlayerDamageIncreasePerCharacter = 0.f;
  float PlayerHealthIncreasePerCharacter = 0.f;
  float PlayerStartHealth = 10.f;
  float PlayerAdditionalHealthMultiplier = 0.01f;
};
