/*
 * Fits the boss of a boxing finish to the player's saved progress, using completed levels and
 * battles to look up its damage and start health. It asks the level which finish mode was chosen,
 * so the level must select that mode before calling Initialize.
 */
#include "levels/LevelBalanceController.h"

#include "characters/HealthComponent.h"
#include "characters/RunningCharacter.h"
#include "finish/FinishBoxingController.h"
#include "levels/BossBalanceSettings.h"
#include "levels/LevelBase.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/ComponentLog.h"

void LevelBalanceController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_bossBalance", _bossBalance);
}

void LevelBalanceController::Initialize() {
  LevelBase* level = _level.Get();
  auto* boxing = level ? dynamic_cast<FinishBoxingController*>(level->FinishController()) : nullptr;
  // Only the boxing finish has a boss to tune.
  if (!boxing) return;
  if (!_bossBalance) {
    engine::ComponentLog::Error(*this, "has no _bossBalance in the template of '" + level->LevelName() +
                                "'; the boss keeps its authored health and damage");
    return;
  }
  StatisticsManager* statistics = StatisticsManager::Instance();
  const BossLevelInfo info = _bossBalance->GetInfo(statistics->CompletedLevelsCount(), statistics->BattlesCount());
  // The damage record is read, changed and written back whole, so every field other than Damage
  // keeps its authored value. Health is set separately, and a boss without a health component
  // still gets the new damage.
  DamageInfo damage = boxing->EnemyDamageInfo();
  damage.Damage = info.Damage;
  boxing->SetEnemyDamageInfo(damage);
  RunningCharacter* boss = boxing->EnemyCharacter();
  if (auto* health = boss ? dynamic_cast<HealthComponent*>(boss->HealthComponent()) : nullptr)
    health->SetStartHealth(info.StartHealth);
}
