/*
 * On contact the runner goes through HazardUtils::ApplyTo, and the effect is spawned only if that
 * reports the runner as reachable.
 */
#include "obstacles/DeathTrigger.h"

#include "effects/EffectsUtils.h"
#include "obstacles/HazardUtils.h"
#include "obstacles/ObstacleLog.h"

void DeathTrigger::Reflect(engine::Visitor& v) {
  TriggerBase::Reflect(v);
  v("_killType", _killType);
  v("_collisionEffect", _collisionEffect);
  v("_damageInfo", _damageInfo);
}

void DeathTrigger::Awake() {
  TriggerBase::Awake();
  // The check works on the plain integer, since authored data can hold a number outside the enum.
  // It comes before the damage check, which relies on the corrected kind.
  const int kill = static_cast<int>(_killType);
  if (kill < static_cast<int>(CharacterKillType::None) || kill > static_cast<int>(CharacterKillType::HealthEnd)) {
    ObstacleLog::Warning(*this, "kill type " + std::to_string(kill) + " is not a known kind; it splats");
    _killType = CharacterKillType::Splat;
  }
  // Written as a negated comparison so that a NaN damage is reported as well.
  if (_killType == CharacterKillType::None && !(_damageInfo.Damage > 0.f))
    ObstacleLog::Warning(*this, "neither kills nor deals damage; runners pass it unharmed");
}

void DeathTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (!HazardUtils::ApplyTo(character, _killType, _damageInfo, transform()->Position())) return;
  if (EffectSpawner* effect = _collisionEffect.Get()) EffectsUtils::Spawn(effect);
}
