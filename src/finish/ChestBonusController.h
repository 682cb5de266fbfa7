#pragma once
// The bonus controller of a finish without a track (the chest finish): nothing to build or track.
#include "finish/BonusControllerBase.h"

class ChestBonusController : public BonusControllerBase {
  ENGINE_TYPE(ChestBonusController)
};
