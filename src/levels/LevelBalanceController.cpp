#include "levels/LevelBalanceController.h"

#include "levels/BossBalanceSettings.h"
#include "levels/LevelBase.h"

void LevelBalanceController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_bossBalance", _bossBalance);
}

void LevelBalanceController::Initialize() {
  // SEAM(boxing): when _level->FinishController() is a FinishBoxingController and
  // _bossBalance is set, take _bossBalance->GetInfo(StatisticsManager completed levels):
  // its Damage replaces the Damage of the boxing controller's enemy damage info (force and
  // direction stay) and its StartHealth becomes the boss character's start health. No
  // other finish mode has a boss, so nothing else is touched.
}
