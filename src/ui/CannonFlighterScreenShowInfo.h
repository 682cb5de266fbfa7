#pragma once
// The flight screen's show info: the character that flies.
#include "ui/ScreenBaseShowInfo.h"

class CannonFlighterScreenShowInfo : public ScreenBaseShowInfo {
 public:
  // SEAM(cannon): Character (CannonFlighterCharacter), the flying character; its fuel
  // controller feeds the fuel gauge.
};
