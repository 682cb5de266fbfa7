#pragma once
// The flight screen's show info: the character that flies.
#include "finish/CannonFlighterCharacter.h"
#include "platform/scene/Ref.h"
#include "ui/ScreenBaseShowInfo.h"

class CannonFlighterScreenShowInfo : public ScreenBaseShowInfo {
 public:
  // Its fuel controller feeds the fuel gauge.
  engine::Ref<CannonFlighterCharacter> Character;
};
