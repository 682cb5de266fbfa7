#pragma once
// The bonus controller of a finish without a track: nothing to build or track.
#include "finish/BonusControllerBase.h"

class DummyBonusController : public BonusControllerBase {
  ENGINE_TYPE(DummyBonusController)
};
