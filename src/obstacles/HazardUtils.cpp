/*
 * ApplyTo is the shared path by which bullets and death zones reach a runner. It tests for the
 * Tank state first, then either kills or damages.
 */
#include "obstacles/HazardUtils.h"

#include "characters/ICharacterCollision.h"
#include "characters/ICharacterHealth.h"
#include "characters/IDamagedObject.h"
#include "characters/RunningCharacter.h"
#include "obstacles/ObstacleLog.h"

bool HazardUtils::IsTank(const RunningCharacter* character) {
  const ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr;
  return collision && collision->CharacterCollisionState() == ChartacterCollisionState::Tank;
}

bool HazardUtils::ApplyTo(RunningCharacter* character, CharacterKillType killType, const DamageInfo& damage,
                          const engine::Vector3& hazardPosition) {
  if (!character || IsTank(character)) return false;
  if (killType != CharacterKillType::None) {
    ICharacterHealth* health = character->HealthComponent();
    // A runner already dead is not killed twice, yet the result is still true, so callers treat it
    // as a hit. One without a health component is killed directly.
    if (!health || health->IsAlive()) character->KillCharacter(killType);
    return true;
  }
  // Works on a copy because the push differs per runner while the authored damage is shared. A
  // runner at x 3 and a hazard at x 1 give a push of +2 along x; the length is not normalised.
  DamageInfo info(damage);
  info.ForceDirection = character->transform()->Position() - hazardPosition;
  if (auto* damaged = dynamic_cast<IDamagedObject*>(character->HealthComponent())) damaged->TryDamage(info);
  return true;
}

engine::Ease HazardUtils::EaseByName(const engine::Component& owner, const std::string& name, const char* field) {
  engine::Ease ease = engine::Ease::Linear;
  // An empty name means no ease was authored, so it gives Linear without a warning.
  if (name.empty()) return ease;
  if (!engine::EaseFromName(name, ease))
    ObstacleLog::Warning(owner, std::string(field) + " '" + name + "' is not a known ease; it moves linearly");
  return ease;
}
