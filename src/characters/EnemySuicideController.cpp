/*
 * Sends an enemy and its victim to the midpoint between them and kills both when the enemy's run
 * ends. The positions are read once at the start, so the meeting point does not follow later
 * movement.
 */
#include "characters/EnemySuicideController.h"

#include "characters/CharacterMovingController.h"
#include "characters/EnemyImplementation.h"
#include "characters/RunningCharacter.h"
#include "platform/scene/ComponentLog.h"
#include "utils/BezierUtils.h"

EnemyImplementation* EnemySuicideController::Implementation() const { return _enemyImplementation.Get(); }

void EnemySuicideController::Reflect(engine::Visitor& v) {
  IEnemySuicide::Reflect(v);
  v("_enemyImplementation", _enemyImplementation);
  v("_bezierDataInfo", _bezierDataInfo);
  v("_runDuration", _runDuration);
  v("_runPercentage", _runPercentage);
}

void EnemySuicideController::Suicide(RunningCharacter* character) {
  EnemyImplementation* implementation = _enemyImplementation.Get();
  RunningCharacter* enemy = implementation ? implementation->Character() : nullptr;
  if (!enemy || !character) {
    engine::ComponentLog::Warning(*this, "has no enemy or no victim");
    return;
  }
  const engine::Vector3 e = enemy->transform()->Position();
  const engine::Vector3 c = character->transform()->Position();
  const engine::Vector3 m = (e + c) * 0.5f;

  // The callback runs later, when either character may be gone, so it holds references and tests
  // each one before the kill.
  engine::Ref<RunningCharacter> enemyRef(enemy);
  engine::Ref<RunningCharacter> victimRef(character);
  auto bothDie = [enemyRef, victimRef] {
    if (enemyRef) enemyRef->KillCharacter(CharacterKillType::Splat);
    if (victimRef) victimRef->KillCharacter(CharacterKillType::Splat);
  };

  CharacterMovingController* enemyMover = enemy->CharacterMovingController();
  if (!enemyMover) {
    engine::ComponentLog::Warning(*this, "the enemy has no moving controller");
    // With no mover there is no run to wait for, so both die at once where they stand.
    bothDie();
    return;
  }
  const int amount = _bezierDataInfo.Amount;
  // Quadratic curves whose control point lies halfway, so both run straight to the meeting point.
  enemyMover->MovePath(BezierUtils::GetBezierPoints(e, (e + m) * 0.5f, m, amount, _runPercentage), _runDuration,
                       bothDie, 1.f, engine::Ease::Linear, true);
  // The victim's run has no callback because the enemy's already kills both. Equal durations bring
  // them in together, and a victim without a mover just waits for the enemy's run to end.
  if (CharacterMovingController* victimMover = character->CharacterMovingController())
    victimMover->MovePath(BezierUtils::GetBezierPoints(c, (c + m) * 0.5f, m, amount, _runPercentage), _runDuration, {},
                          1.f, engine::Ease::Linear, true);
}
