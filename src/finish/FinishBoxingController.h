#pragma once
// The boxing finish: the crowd merges into one big boxer that walks up to the boss and fights
// it. Taps keep the boxer punching, the boss punches on its own rhythm, and each side's punch
// lands on its attack animation's hit event. A knocked-out boss is thrown along the bonus
// track and the last target it passes is the coins multiplier; a knocked-out boxer loses the
// level and the boss keeps what health it has left for the next attempt. Both fall limp: the
// knock-out pushes the fallen fighter's ragdoll.
#include <string>
#include <vector>

#include "characters/DamageInfo.h"
#include "core/HapticImpactType.h"
#include "core/Subscription.h"
#include "core/TimeChangeInfo.h"
#include "finish/FinishUnionController.h"
#include "levels/CameraShakeInfo.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Routine.h"

class CameraController;
class CharacterBase;
class CharacterRagdollController;
class EffectSpawner;
class FinishBoxingSettings;
class InputReaderBase;

class FinishBoxingController : public FinishUnionController {
  ENGINE_TYPE(FinishBoxingController)

 public:
  enum class FinishState { None = 0, Union = 1, Fight = 2, FinalPunch = 3, Fly = 4 };

  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  bool CanFinishedCharacterJump() const override;
  // The boss's centre point.
  engine::Transform* PlayableGameCenter() const override;
  // The boss: the leader walks most of the way to it.
  engine::Transform* FinalPoint() const override;
  void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) override;

  RunningCharacter* EnemyCharacter() const;
  FinishState CurrentState() const { return _currentState; }
  void SetCurrentState(FinishState state) { _currentState = state; }
  const DamageInfo& EnemyDamageInfo() const { return _enemyDamageInfo; }
  void SetEnemyDamageInfo(const DamageInfo& info) { _enemyDamageInfo = info; }
  const DamageInfo& CurrentPlayerDamageInfo() const { return _currentPlayerDamageInfo; }
  // The finish has a boss to fight; without one it ends as a plain finish.
  bool HasBoss() const;
  // Where the thrown boss has got to: the farthest z of its ragdoll's head and feet.
  float EnemyTopZPosition() const;
  // From the knock-out until the boss's ragdoll has come down for good.
  bool IsBossFlying() const { return _isBossFlying; }

  // How far the knocked-out boss is thrown with this many runners merged.
  float ThrowDistance(int finishedCount) const;
  // The start velocity of a throw that peaks `height` above its start and comes down
  // `distance` on along +z at the same height, under `gravity` (positive, m/s²).
  static engine::Vector3 ArcVelocity(float distance, float height, float gravity);

  // Starts or stops a fighter's punching; false when it already does what is asked or the
  // finishing punch is playing.
  bool SwitchCharacterAttack(RunningCharacter* character, bool isAttack);

 protected:
  void Awake() override;
  void OnLastFinishedCharacter() override;
  void OnLastCharacterFinishMove() override;
  void OnUnionComplete() override;

 private:
  // DamageInfo is a plain value of the characters; its authored part is read here.
  struct DamageFields {
    DamageInfo& info;
    void Reflect(engine::Visitor& v) {
      v("Damage", info.Damage);
      v("ForceMultiplier", info.ForceMultiplier);
      v("ForceDirection", info.ForceDirection);
    }
  };

  void SwitchFightInput(bool isOn);
  void FightInputReaderOnPointerDown();
  void RefreshAttackAnimator();
  void CharacterOnAttackEvent(CharacterBase* puncher);
  void CharacterOnKilled(RunningCharacter* character);
  void BossKnockedOut();
  void LeaderKnockedOut();
  void BossLanded();
  // The fighter's ragdoll pushed along the track (backwards when inverse); false without one.
  bool PushRagdoll(RunningCharacter* character, float force, int iterations, int pushCount, bool isInverse);
  void ReportNoRagdoll(const RunningCharacter* character) const;
  static CharacterRagdollController* RagdollOf(const RunningCharacter* character);
  void SpawnHitEffects(RunningCharacter* puncher, RunningCharacter* victim, int hitIndex);
  void PlayRandom(const std::vector<std::string>& sounds) const;
  void ShowFightScreen();
  void HideFightScreen();
  ::CameraController* Camera() const;
  void StopDelay(engine::RoutineHandle& handle);

  // Authored.
  float _delayToShowScreen = 1.f;
  engine::Ref<FinishBoxingSettings> _settings;
  engine::Ref<RunningCharacter> _enemyCharacter;
  engine::Ref<InputReaderBase> _fightInputReader;
  DamageInfo _enemyDamageInfo;
  float _delayToEnemyStartAttack = 1.f;
  float _refreshAnimatorInterval = 0.5f;
  TimeChangeInfo _specialAttackTimeScale;
  TimeChangeInfo _afterSpecialAttackTimeScale;
  float _specialAttackDuration = 0.5f;
  engine::Ref<EffectSpawner> _punchEffect;
  CameraShakeInfo _punchShake = CameraShakeInfo::Default();
  // Haptic impact kinds (Light 0 ... None 7), numbers until the haptics service brings its type.
  HapticImpactType _playerPunchImpact = HapticImpactType::Light;
  HapticImpactType _enemyPunchImpact = HapticImpactType::Light;
  std::vector<std::string> _playerPunchesSounds;
  std::vector<std::string> _enemyPunchesSounds;
  std::vector<std::string> _specialSounds;
  float _delayForPushSound = 0.f;
  std::string _pushSound;
  // The knocked-out boss's throw: a high arc that comes down a distance on along the track,
  // farther the more runners merged into the boxer, then bounces (_pushCounts landings).
  float _throwHeight = 7.f;
  float _throwDistancePerCharacter = 1.f;
  float _minThrowDistance = 10.f;
  float _maxThrowDistance = 60.f;
  // Somersault of the thrown body, radians a second about the track's sideways axis.
  float _throwSpin = 3.f;
  int _pushCounts = 1;
  float _playerPushForce = 6.f;
  int _playerPushIterations = 3;
  float _finishDelay = 1.f;
  float _loseDelay = 1.5f;
  // A thrown boss that has not come down by then (off the track, still rolling) counts as landed.
  float _maxFlyTime = 12.f;
  // Confetti where the boss lands.
  engine::Ref<EffectSpawner> _landEffect;
  // Without a boss: the delay of the plain win the finish falls back to.
  float _plainWinDelay = 1.2f;

  // Run time.
  FinishState _currentState = FinishState::None;
  int _tapsCount = 0;
  engine::RoutineHandle _refreshHandle;
  engine::RoutineHandle _slowMotionEndHandle;
  std::vector<engine::RoutineHandle> _pendingCalls;
  DamageInfo _currentPlayerDamageInfo;
  engine::Ref<engine::ParticleSystem> _defaultPunchSource;
  bool _isBossFlying = false;
  engine::RoutineHandle _flyTimeoutHandle;
  Subscription _finishFlySubscription;
  bool _isFightInputOn = false;
  bool _isScreenShown = false;
  bool _isWinPending = false;
  Subscription _pointerDownSubscription;
  Subscription _leaderAttackSubscription;
  Subscription _enemyAttackSubscription;
  std::vector<Subscription> _killedSubscriptions;
  Subscription _preClearSubscription;
};
