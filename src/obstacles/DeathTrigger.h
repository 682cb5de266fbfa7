#pragma once
// A death zone: a saw, a press, a pit, a pendulum's blade. A crowd member that touches it is
// killed in the authored way (cut, splat, ragdoll) or, with kill type None, damaged and
// pushed away from the zone's centre. A boosted member passes through untouched.
#include "characters/CharacterKillType.h"
#include "characters/DamageInfo.h"
#include "effects/EffectSpawner.h"
#include "obstacles/TriggerBase.h"

class DeathTrigger : public TriggerBase {
  ENGINE_TYPE(DeathTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  CharacterKillType KillType() const { return _killType; }
  const DamageInfo& Damage() const { return _damageInfo; }

 protected:
  void Awake() override;

 private:
  CharacterKillType _killType = CharacterKillType::Splat;
  engine::Ref<EffectSpawner> _collisionEffect;
  DamageInfo _damageInfo;
};
