#pragma once
// A runner's name and flag on its name plate.
#include "characters/CharacterCountryInfo.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CharacterCoutryUi : public engine::Behaviour {
  ENGINE_TYPE(CharacterCoutryUi)

 public:
  void Reflect(engine::Visitor& v) override;
  // The flag shows only when the info names one.
  void Initialize(const CharacterCountryInfo& info);

 private:
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Image> _country;
};
