#pragma once
// The track the cannon's flighter flies over: laid from the cannon on, one chunk ahead of the
// flighter whenever it moves; the target it lands on pays.
#include "finish/BonusControllerBase.h"

class CannonBonusController : public BonusControllerBase {
  ENGINE_TYPE(CannonBonusController)

 public:
  void Initialize() override;
  // The flighter moved to `position`.
  void OnFlighterMoving(const engine::Vector3& position);
};
