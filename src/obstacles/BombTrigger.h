#pragma once
// A bomb on the track: the first runner of any team that steps on it arms it (flash, armed
// look, countdown); when the countdown ends it explodes once, hurting and throwing every
// runner still inside, and is removed at the end of that frame. Runners that walked off
// before the blast are not hurt; a level torn down during the countdown never explodes.
#include <string>
#include <vector>

#include "characters/DamageInfo.h"
#include "effects/EffectSpawner.h"
#include "obstacles/TriggerBase.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/GameObject.h"

class BombTrigger : public TriggerBase {
  ENGINE_TYPE(BombTrigger)

 public:
  // The animator's trigger parameter of arming.
  static constexpr const char* Activate = "Activate";

  void Reflect(engine::Visitor& v) override;
  void AnyTrigger(RunningCharacter* character) override;
  void AnyExit(RunningCharacter* character) override;
  void CurrentLevelOnOnLevelDisposed() override;

  // The explosion.
  void CauseDamage();

  bool IsArmed() const { return _isArmed; }
  bool HasExploded() const { return _hasExploded; }
  float DelayExplosion() const { return _delayExplosion; }
  const DamageInfo& Damage() const { return _damageInfo; }
  std::vector<RunningCharacter*> CurrentIDamagedObjects() const;

  // Each explosion, with the runners it reached.
  Event<int> OnExploded;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Authored.
  float _delayExplosion = 1.f;
  DamageInfo _damageInfo;
  engine::Ref<EffectSpawner> _explodeEffect;
  engine::Ref<EffectSpawner> _flashEffect;
  engine::Ref<engine::GameObject> _activateZone;
  engine::Ref<engine::GameObject> _deactivateZone;
  engine::Ref<engine::Animator> _animator;
  HapticImpactType _explosionImpact = HapticImpactType::None;
  std::string _explosionSound;
  float _additionalHeightPoint = 0.f;

  // Run time.
  engine::RoutineHandle _scheduled;
  bool _isArmed = false;
  bool _hasExploded = false;
  std::vector<engine::Ref<RunningCharacter>> _currentIDamagedObjects;
};
