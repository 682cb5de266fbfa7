/*
 * Runs the boxing finish as a state machine: Union while the runners gather, Fight, FinalPunch
 * when one more punch of the boxer will do, and Fly once the camera follows the thrown boss.
 * Attack events from the animators drive the damage in CharacterOnAttackEvent; a death comes back
 * through CharacterOnKilled, which passes it to BossKnockedOut or LeaderKnockedOut, and both lead
 * to FinishLevel after a delay. Delayed steps are kept as handles so that Dispose can stop them.
 * Without a boss that has health, the same callbacks lead to a plain win.
 */
#include "finish/FinishBoxingController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "characters/CharacterActivityType.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "characters/CharacterRagdollController.h"
#include "characters/HealthComponent.h"
#include "characters/InputReaderBase.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "core/TimeManager.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "finish/BoxingBonusController.h"
#include "finish/FinishBoxingSettings.h"
#include "levels/CameraController.h"
#include "levels/CameraTypes.h"
#include "levels/LevelBase.h"
#include "levels/StatisticsManager.h"
#include "obstacles/FinishTrigger.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "retention/IdleController.h"
#include "retention/IdleTypes.h"
#include "ui/FinishBoxingScreen.h"
#include "ui/ScreensManager.h"
#include "utils/ListUtills.h"
#include "core/HapticImpactType.h"
#include "platform/haptics/Haptics.h"

namespace {
// Hit particle of each side in the colour's lists: the boxer's punches, then the boss's.
constexpr int PlayerHitIndex = 0;
constexpr int EnemyHitIndex = 1;
// The result is null both for a missing character and for one whose controller is of another type,
// so callers need just one check.
CharacterAnimatorController* AnimatorOf(const RunningCharacter* character) {
  return character ? dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()) : nullptr;
}
HealthComponent* HealthOf(const RunningCharacter* character) {
  return character ? dynamic_cast<HealthComponent*>(character->HealthComponent()) : nullptr;
}
}  // namespace

void FinishBoxingController::Reflect(engine::Visitor& v) {
  FinishUnionController::Reflect(v);
  v("_delayToShowScreen", _delayToShowScreen);
  v("_settings", _settings);
  v("_enemyCharacter", _enemyCharacter);
  v("_fightInputReader", _fightInputReader);
  DamageFields enemyDamage{_enemyDamageInfo};
  v("_enemyDamageInfo", enemyDamage);
  v("_delayToEnemyStartAttack", _delayToEnemyStartAttack);
  v("_refreshAnimatorInterval", _refreshAnimatorInterval);
  v("_specialAttackTimeScale", _specialAttackTimeScale);
  v("_afterSpecialAttackTimeScale", _afterSpecialAttackTimeScale);
  v("_specialAttackDuration", _specialAttackDuration);
  v("_punchEffect", _punchEffect);
  v("_punchShake", _punchShake);
  v("_playerPunchImpact", _playerPunchImpact);
  v("_enemyPunchImpact", _enemyPunchImpact);
  v("_playerPunchesSounds", _playerPunchesSounds);
  v("_enemyPunchesSounds", _enemyPunchesSounds);
  v("_specialSounds", _specialSounds);
  v("_delayForPushSound", _delayForPushSound);
  v("_pushSound", _pushSound);
  v("_throwHeight", _throwHeight);
  v("_throwDistancePerCharacter", _throwDistancePerCharacter);
  v("_minThrowDistance", _minThrowDistance);
  v("_maxThrowDistance", _maxThrowDistance);
  v("_throwSpin", _throwSpin);
  v("_pushCounts", _pushCounts);
  v("_playerPushForce", _playerPushForce);
  v("_playerPushIterations", _playerPushIterations);
  v("_finishDelay", _finishDelay);
  v("_loseDelay", _loseDelay);
  v("_maxFlyTime", _maxFlyTime);
  v("_landEffect", _landEffect);
  v("_plainWinDelay", _plainWinDelay);
}

RunningCharacter* FinishBoxingController::EnemyCharacter() const { return _enemyCharacter.Get(); }

bool FinishBoxingController::HasBoss() const { return _enemyCharacter && HealthOf(_enemyCharacter.Get()); }

::CameraController* FinishBoxingController::Camera() const { return Level() ? Level()->CameraController() : nullptr; }

// The HasInstance check lets this run when the delay manager is already gone. The handle is
// cleared either way, so it no longer refers to a stopped delay.
void FinishBoxingController::StopDelay(engine::RoutineHandle& handle) {
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(handle);
  handle = {};
}

void FinishBoxingController::Awake() {
  FinishUnionController::Awake();
  // Remembered here because SpawnHitEffects overwrites the spawner's SourceEffect with particles
  // of the fighters' colours and needs the authored one as its fallback.
  if (EffectSpawner* punch = _punchEffect.Get()) _defaultPunchSource = punch->Info().SourceEffect;
  // The boss appears once the level is set up; the track only when the boss is thrown.
  if (RunningCharacter* boss = _enemyCharacter.Get()) boss->gameObject()->SetActive(false);
  if (BonusControllerBase* bonus = FinishBonusController())
    if (engine::Transform* root = bonus->BonusesRoot()) root->gameObject()->SetActive(false);
}

void FinishBoxingController::Initialize() {
  FinishUnionController::Initialize();
  // Nothing of the fight is set up without a usable boss. The later callbacks test HasBoss again,
  // and OnLastFinishedCharacter then wins the level.
  if (!HasBoss()) {
    const engine::Transform* root = transform()->Root();
    engine::ComponentLog::Error(*this, std::string(_enemyCharacter ? "has a boss without a health component"
                                                                   : "has no _enemyCharacter") +
                                " in the template of '" + (root ? root->gameObject()->Name() : Name()) +
                                "'; the level ends as a plain finish");
    return;
  }
  // The whole finish moves to the level's finish trigger before the boss is initialized, so the
  // boss does not start from the authored place.
  if (Level())
    if (::FinishTrigger* trigger = Level()->FinishTrigger()) transform()->SetPosition(trigger->transform()->Position());
  RunningCharacter* boss = _enemyCharacter.Get();
  HealthComponent* health = HealthOf(boss);
  // The stored value is the health the boss had left after a lost fight, or -1 after a won one. It
  // is handed over before the boss is initialized.
  health->SetCurrentStartHealth(StatisticsManager::Instance()->LastBoxingEnemyHealth());
  boss->Initialize();
  // The boss hidden in Awake is shown at the end of the frame, after this setup has run. The
  // handle is kept so that Dispose can cancel the call.
  _pendingCalls.push_back(DelayManager::Instance()->ExecuteInEndOnFrame(this, [this] {
    if (RunningCharacter* enemy = _enemyCharacter.Get()) enemy->gameObject()->SetActive(true);
  }));
}

// Ends whatever stage the fight is in. Input, subscriptions and delays are shut down before the
// boss is disposed, so its disposal does not set off the fight's handlers.
void FinishBoxingController::Dispose() {
  FinishUnionController::Dispose();
  SwitchFightInput(false);
  _leaderAttackSubscription.Reset();
  _enemyAttackSubscription.Reset();
  _killedSubscriptions.clear();
  _finishFlySubscription.Reset();
  // With the flag down, a late call of BossLanded returns at once.
  _isBossFlying = false;
  StopDelay(_refreshHandle);
  StopDelay(_slowMotionEndHandle);
  StopDelay(_flyTimeoutHandle);
  for (engine::RoutineHandle& handle : _pendingCalls) StopDelay(handle);
  _pendingCalls.clear();
  // The delayed step in BossLanded may have disposed the boss already, so the state is checked
  // first.
  if (RunningCharacter* boss = _enemyCharacter.Get())
    if (!boss->IsDisposed()) boss->Dispose();
}

// Without a target character the answer is no, whatever the base would say.
bool FinishBoxingController::CanFinishedCharacterJump() const {
  // The leader always walks up to the boss.
  return TargetCharacter() && FinishControllerBase::CanFinishedCharacterJump();
}

engine::Transform* FinishBoxingController::PlayableGameCenter() const {
  RunningCharacter* boss = _enemyCharacter.Get();
  return boss ? boss->CenterPoint() : nullptr;
}

engine::Transform* FinishBoxingController::FinalPoint() const {
  RunningCharacter* boss = _enemyCharacter.Get();
  return boss ? boss->transform() : nullptr;
}

void FinishBoxingController::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  // Tested before the base handles the runner: if there is no target character so far, this runner
  // starts the union and takes the camera.
  if (character && !TargetCharacter() && HasBoss()) {
    _currentState = FinishState::Union;
    if (::CameraController* camera = Camera()) {
      camera->SetCurrentTarget(character->transform());
      camera->SetNewCameraInfo(CameraTypes::BoxingUnion);
    }
  }
  FinishUnionController::CurrentLevelOnOnCharacterFinished(character, finishedCount);
}

void FinishBoxingController::OnLastFinishedCharacter() {
  FinishUnionController::OnLastFinishedCharacter();
  // The _isWinPending flag keeps a repeated call from queueing a second win.
  if (HasBoss() || _isWinPending) return;
  // No boss to fight: the crowd celebrates and the level is won as a plain finish.
  _isWinPending = true;
  if (Level())
    if (::CameraController* camera = Camera()) camera->SetNewCameraInfo(CameraTypes::BonusLevelWin);
  _pendingCalls.push_back(DelayManager::Instance()->ExecuteInTime(this, _plainWinDelay, [this] {
    if (Level()) Level()->FinishLevel(true, true);
  }));
}

void FinishBoxingController::OnUnionComplete() {
  FinishUnionController::OnUnionComplete();
  RunningCharacter* leader = TargetCharacter();
  RunningCharacter* boss = _enemyCharacter.Get();
  // The fight starts only from Union with both fighters present. A leader without a boss just
  // dances, and the win comes from OnLastFinishedCharacter.
  if (!leader || !HasBoss() || _currentState != FinishState::Union) {
    if (leader && !HasBoss())
      if (CharacterAnimatorController* animator = AnimatorOf(leader)) animator->Dance();
    return;
  }
  _currentState = FinishState::Fight;
  if (::CameraController* camera = Camera()) {
    camera->SetCurrentTarget(leader->transform());
    camera->SetNewCameraInfo(CameraTypes::BoxingFight);
  }
  for (RunningCharacter* fighter : {leader, boss}) {
    if (CharacterAnimatorController* animator = AnimatorOf(fighter)) animator->SetIsInFight(true);
    // Both fighters report to the same handler, which clears this list at the first death, so one
    // fight gives one result.
    _killedSubscriptions.push_back(fighter->OnCharacterKilled.SubscribeScoped(
        this, [this](RunningCharacter* killed) { CharacterOnKilled(killed); }));
  }
  // The boss turns to face the boxer.
  const engine::Vector3 toLeader = leader->transform()->Position() - boss->transform()->Position();
  // Height is left out so the boss turns without tilting. A distance of 0.001 or less is skipped
  // because it gives no usable direction.
  if (glm::length(engine::Vector3(toLeader.x, 0.f, toLeader.z)) > 1e-3f)
    boss->transform()->SetForward(engine::Vector3(toLeader.x, 0.f, toLeader.z));
}

// Opens the fight for play once the runners have stopped moving. Input is on at once, while the
// screen and the boss's attacks each wait for their own delay. The leader's health and damage are
// worked out here because they depend on how many runners finished.
void FinishBoxingController::OnLastCharacterFinishMove() {
  FinishUnionController::OnLastCharacterFinishMove();
  RunningCharacter* leader = TargetCharacter();
  if (!leader || !HasBoss() || _currentState != FinishState::Fight) return;
  DelayManager* delays = DelayManager::Instance();
  _pendingCalls.push_back(delays->ExecuteInTime(this, _delayToShowScreen, [this] { ShowFightScreen(); }));
  _pendingCalls.push_back(delays->ExecuteInTime(this, _delayToEnemyStartAttack, [this] {
    // The fight may have moved on during the delay. In FinalPunch this check passes but
    // SwitchCharacterAttack refuses the change, so a boss knocked out early does not start
    // punching.
    if (_currentState == FinishState::Fight || _currentState == FinishState::FinalPunch)
      SwitchCharacterAttack(_enemyCharacter.Get(), true);
  }));
  SwitchFightInput(true);

  const int finished = FinishedCharactersCount();
  // Without an authored settings asset the type's own default values are used.
  const FinishBoxingSettings defaults;
  const FinishBoxingSettings& settings = _settings ? *_settings : defaults;
  IdleController* idle = IdleController::Instance();
  const int forceLevel = idle ? idle->GetIdleLevel(IdleTypes::Force) : 1;
  const float forceValue = idle ? idle->GetIdleInfo(IdleTypes::Force).modificator : 0.f;
  // Level 1 adds nothing, as the multiplier counts levels above the first. With a start health of
  // 100, 10 per level and 5 per runner, level 3 and 8 runners give 100 + 20 + 40 = 160.
  const float health = settings.PlayerStartHealth +
                       settings.PlayerAdditionalHealthMultiplier * static_cast<float>(forceLevel - 1) +
                       settings.PlayerHealthIncreasePerCharacter * static_cast<float>(finished);
  if (HealthComponent* leaderHealth = HealthOf(leader)) {
    // Both values are set, so the leader enters the fight with full health.
    leaderHealth->SetStartHealth(health);
    leaderHealth->SetCurrentHealth(health);
  }
  // The Force value is the base of a punch and the finished runners add to it: a base of 10 with 2
  // per runner and 8 runners makes 26. Without an idle controller the base is 0.
  _currentPlayerDamageInfo =
      DamageInfo(forceValue + settings.PlayerDamageIncreasePerCharacter * static_cast<float>(finished), 0.f,
                 engine::Vector3(0.f));
}

void FinishBoxingController::ShowFightScreen() {
  if (_currentState != FinishState::Fight && _currentState != FinishState::FinalPunch) return;
  if (ScreensManager* screens = ScreensManager::Instance()) {
    screens->ShowScreen<FinishBoxingScreen>();
    // Records that the screen was really shown, so HideFightScreen leaves the screens manager
    // alone when the fight ended before that.
    _isScreenShown = true;
  }
}

void FinishBoxingController::HideFightScreen() {
  if (!_isScreenShown) return;
  _isScreenShown = false;
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HideScreen<FinishBoxingScreen>();
}

// Calls that ask for the current state do nothing, so the final punch, a death and Dispose can
// each switch input off. The reader is initialized before the subscription is made and disposed
// after it is dropped. Without a reader the flag stays off.
void FinishBoxingController::SwitchFightInput(bool isOn) {
  if (isOn == _isFightInputOn) return;
  InputReaderBase* reader = _fightInputReader.Get();
  if (!reader) {
    if (isOn) engine::ComponentLog::Warning(*this, "has no _fightInputReader; taps cannot keep the boxer punching");
    return;
  }
  _isFightInputOn = isOn;
  if (isOn) {
    reader->Initialize();
    _pointerDownSubscription = reader->OnPointerDownEvent.SubscribeScoped(this, [this] { FightInputReaderOnPointerDown(); });
  } else {
    _pointerDownSubscription.Reset();
    reader->Dispose();
  }
}

// Each tap counts towards the current interval. Only a tap that starts the attack also restarts
// the interval; taps during an attack just keep it going.
void FinishBoxingController::FightInputReaderOnPointerDown() {
  if (_currentState != FinishState::Fight) return;
  ++_tapsCount;
  if (SwitchCharacterAttack(TargetCharacter(), true)) RefreshAttackAnimator();
}

// Decides once per interval whether the boxer goes on punching, then schedules itself again while
// the state is Fight. With an interval of 0.5 s, a tap at 0 starts the attack and resets the
// count; a tap at 0.3 keeps it on at 0.5; with no more taps it stops at 1.0.
void FinishBoxingController::RefreshAttackAnimator() {
  if (_currentState != FinishState::Fight) return;
  StopDelay(_refreshHandle);
  if (_tapsCount == 0) SwitchCharacterAttack(TargetCharacter(), false);
  _tapsCount = 0;
  _refreshHandle = DelayManager::Instance()->ExecuteInTime(this, _refreshAnimatorInterval, [this] { RefreshAttackAnimator(); });
}

// Returns true only if the attack was really switched. In FinalPunch the attacks of both fighters
// are locked as they are, so code that must stop them has to leave that state first.
bool FinishBoxingController::SwitchCharacterAttack(RunningCharacter* character, bool isAttack) {
  CharacterAnimatorController* animator = AnimatorOf(character);
  if (!animator || animator->IsAttack() == isAttack || _currentState == FinishState::FinalPunch) return false;
  // Each fighter has its own subscription, held just as long as its attack is on. It is made
  // before Attack is called, so an event raised inside that call is heard as well.
  Subscription& subscription = character == TargetCharacter() ? _leaderAttackSubscription : _enemyAttackSubscription;
  if (isAttack)
    subscription = animator->OnAttackEvent.SubscribeScoped(this, [this](CharacterBase* puncher) { CharacterOnAttackEvent(puncher); });
  else
    subscription.Reset();
  animator->Attack(isAttack);
  return true;
}

// Handles one punch: finds who hit whom, deals the damage, then looks at what the victim has left.
// A kill brings slow motion, a victim one punch from defeat brings the special attack, and
// anything else is an ordinary hit. Sound and particles come last, because the outcome chooses the
// sound list.
void FinishBoxingController::CharacterOnAttackEvent(CharacterBase* punchingBase) {
  RunningCharacter* leader = TargetCharacter();
  RunningCharacter* boss = _enemyCharacter.Get();
  if (!leader || !boss || !punchingBase) return;
  if (_currentState != FinishState::Fight && _currentState != FinishState::FinalPunch) return;
  const bool byLeader = punchingBase == leader;
  RunningCharacter* puncher = byLeader ? leader : boss;
  RunningCharacter* victim = byLeader ? boss : leader;
  const DamageInfo& damage = byLeader ? _currentPlayerDamageInfo : _enemyDamageInfo;
  const std::vector<std::string>* sounds = byLeader ? &_playerPunchesSounds : &_enemyPunchesSounds;
  const int hitIndex = byLeader ? PlayerHitIndex : EnemyHitIndex;
  if (byLeader)
    if (::CameraController* camera = Camera()) camera->Shake(_punchShake);
  engine::Haptics::Impact(byLeader ? _playerPunchImpact : _enemyPunchImpact);

  HealthComponent* victimHealth = HealthOf(victim);
  // A victim that is already dead ends the punch here, before damage, sounds and particles.
  if (!victimHealth || !victimHealth->IsAlive()) return;
  // Keeps the fighters alive across a kill below: the victim's death runs its handlers here.
  const engine::Ref<RunningCharacter> puncherRef(puncher);
  // A kill runs CharacterOnKilled inside this call, so the state and the attack subscriptions may
  // be different when it returns.
  victimHealth->TryDamage(damage);
  const float remaining = victimHealth->CurrentHealth();
  // Rounded up to whole punches: 25 health at 10 damage gives ceil(2.5) = 3, 10 health gives 1 and
  // 0 health gives 0, which is the kill. Damage of 0 or less counts as 1 instead of being divided
  // by.
  const int punchesLeft = damage.Damage > 0.f ? static_cast<int>(std::ceil(remaining / damage.Damage)) : 1;

  if (punchesLeft <= 0) {
    sounds = &_specialSounds;
    TimeManager* time = TimeManager::Instance();
    time->SetTimeScale(_specialAttackTimeScale);
    // An end still pending from earlier would cut this slow motion short.
    StopDelay(_slowMotionEndHandle);
    // Timed in unscaled time, as scaled time would stretch the effect itself: at a scale of 0.2,
    // one second would last five.
    _slowMotionEndHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _specialAttackDuration, [this] {
      TimeManager::Instance()->SetDefault(_afterSpecialAttackTimeScale.SwitchDuration);
    });
  } else if (punchesLeft == 1 && puncherRef) {
    CharacterAnimatorController* animator = AnimatorOf(puncher);
    // This has to come before the state becomes FinalPunch, in which SwitchCharacterAttack changes
    // nothing.
    if (animator && !animator->IsAttack()) SwitchCharacterAttack(puncher, true);
    // Only the boxer's last punch locks the state and takes the input away. When the boss is one
    // punch from winning, the state stays Fight and taps still count.
    if (byLeader) {
      _currentState = FinishState::FinalPunch;
      SwitchFightInput(false);
    }
    // A pending refresh could stop the leader's attack for lack of taps, and with it the
    // subscription through which the leader's next punch is heard.
    StopDelay(_refreshHandle);
    if (animator) animator->SpecialAttack();
  }
  PlayRandom(*sounds);
  if (puncherRef) SpawnHitEffects(puncher, victim, hitIndex);
}

// Shows up to two effects through one spawner by swapping its SourceEffect before each spawn: the
// puncher's sparks between the fighters, then the victim's own at its centre. The index stands for
// the puncher's side in both lists.
void FinishBoxingController::SpawnHitEffects(RunningCharacter* puncher, RunningCharacter* victim, int hitIndex) {
  EffectSpawner* spawner = _punchEffect.Get();
  if (!spawner) return;
  auto particleOf = [hitIndex](const std::vector<engine::Ref<engine::GameObject>>& list) -> engine::ParticleSystem* {
    // A list that is too short or has an empty entry gives null, which leads to the fallback for
    // the puncher and to no effect for the victim.
    if (hitIndex >= static_cast<int>(list.size()) || !list[hitIndex]) return nullptr;
    return list[hitIndex]->GetComponent<engine::ParticleSystem>();
  };
  // Halfway between the two centres: z 4 and z 6 put the sparks at z 5.
  const engine::Vector3 middle = (puncher->CenterPoint()->Position() + victim->CenterPoint()->Position()) * 0.5f;
  // A colour without hit particles of its own shows the spawner's authored sparks.
  engine::ParticleSystem* own = particleOf(puncher->CharacterColorInfo().HitParticles);
  if (!own) own = _defaultPunchSource.Get();
  if (own) {
    spawner->Info().SourceEffect = own;
    spawner->transform()->SetPosition(middle);
    EffectsUtils::Spawn(spawner->Info(), spawner->transform());
  }
  if (engine::ParticleSystem* taken = particleOf(victim->CharacterColorInfo().GetHitParticles)) {
    spawner->Info().SourceEffect = taken;
    EffectsUtils::Spawn(spawner->Info(), victim->CenterPoint());
  }
}

void FinishBoxingController::PlayRandom(const std::vector<std::string>& sounds) const {
  // The check comes first, as an empty list has no element to pick.
  if (sounds.empty()) return;
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySfx(ListUtills::GetRandomElement(sounds));
}

// Closes the fight at the first death. Subscriptions, screen, input and the refresh timer go
// first, then both fighters stop, and only then does the winner's side take over with its own
// state and delays.
void FinishBoxingController::CharacterOnKilled(RunningCharacter* character) {
  RunningCharacter* leader = TargetCharacter();
  RunningCharacter* boss = _enemyCharacter.Get();
  if (!character || (character != leader && character != boss)) return;
  // A death before the union or during the boss's flight does not decide a fight.
  if (_currentState == FinishState::None || _currentState == FinishState::Fly) return;
  _killedSubscriptions.clear();
  HideFightScreen();
  SwitchFightInput(false);
  StopDelay(_refreshHandle);
  for (RunningCharacter* fighter : {leader, boss})
    if (CharacterAnimatorController* animator = AnimatorOf(fighter)) animator->SetIsInFight(false);
  // The finishing punch is over: both stop punching.
  _currentState = FinishState::Fight;
  // These calls work only because the state was just set back to Fight; in FinalPunch they would
  // return without stopping anyone.
  SwitchCharacterAttack(leader, false);
  SwitchCharacterAttack(boss, false);
  if (character == boss) BossKnockedOut();
  else LeaderKnockedOut();
}

CharacterRagdollController* FinishBoxingController::RagdollOf(const RunningCharacter* character) {
  return character ? dynamic_cast<CharacterRagdollController*>(character->CharacterRagdollController()) : nullptr;
}

// Falls back from the ragdoll to the boss's position and then to the finish itself, so there is a
// z value even without a boss.
float FinishBoxingController::EnemyTopZPosition() const {
  RunningCharacter* boss = _enemyCharacter.Get();
  if (CharacterRagdollController* ragdoll = RagdollOf(boss)) return ragdoll->TopZPosition();
  return boss ? boss->transform()->Position().z : transform()->Position().z;
}

void FinishBoxingController::ReportNoRagdoll(const RunningCharacter* character) const {
  const engine::Transform* root = transform()->Root();
  engine::ComponentLog::Error(*this, "'" + (character ? character->Name() : std::string("?")) +
                                         "' has no ragdoll to fall into in the template of '" +
                                         (root ? root->gameObject()->Name() : Name()) + "'; it is not thrown");
}

// The result tells whether the push was made. LeaderKnockedOut does not depend on it: the loss
// follows by its own timer even for a leader without a ragdoll.
bool FinishBoxingController::PushRagdoll(RunningCharacter* character, float force, int iterations, int pushCount,
                                         bool isInverse) {
  CharacterRagdollController* ragdoll = RagdollOf(character);
  if (!ragdoll || !ragdoll->RagdollTemplate()) {
    ReportNoRagdoll(character);
    return false;
  }
  ragdoll->Push(force, iterations, pushCount, isInverse);
  return true;
}

float FinishBoxingController::ThrowDistance(int finishedCount) const {
  // With 1.5 per runner and limits of 5 and 30, 2 runners give 3, raised to 5; 10 give 15; 40 give
  // 60, cut to 30.
  const float distance = _throwDistancePerCharacter * static_cast<float>(std::max(0, finishedCount));
  // The upper limit is raised to the lower one if authored below it, because std::clamp is
  // undefined for crossed limits.
  return std::clamp(distance, _minThrowDistance, std::max(_minThrowDistance, _maxThrowDistance));
}

// Finds the start velocity that peaks at the given height and comes back to the start height after
// the given distance. With gravity 10, height 5 and distance 20, the upward speed is sqrt(100) =
// 10, the flight lasts 2 s and the forward speed is 10.
engine::Vector3 FinishBoxingController::ArcVelocity(float distance, float height, float gravity) {
  // Without gravity or height there is no arc and the flight time would be no usable divisor, so
  // the distance itself serves as the forward speed.
  if (gravity <= 0.f || height <= 0.f) return engine::Vector3(0.f, 0.f, std::max(0.f, distance));
  const float up = std::sqrt(2.f * gravity * height);
  const float flight = 2.f * up / gravity;
  return engine::Vector3(0.f, up, std::max(0.f, distance) / flight);
}

void FinishBoxingController::BossKnockedOut() {
  RunningCharacter* boss = _enemyCharacter.Get();
  _currentState = FinishState::FinalPunch;
  if (BonusControllerBase* bonus = FinishBonusController()) {
    // The track hidden in Awake has to be visible again before the bonus starts.
    if (engine::Transform* root = bonus->BonusesRoot()) root->gameObject()->SetActive(true);
    bonus->StartBonus();
  }
  // Set before the ragdoll check, because BossLanded does nothing without it and the path without
  // a ragdoll calls it directly.
  _isBossFlying = true;
  CharacterRagdollController* ragdoll = RagdollOf(boss);
  if (!ragdoll || !ragdoll->RagdollTemplate()) {
    ReportNoRagdoll(boss);
    BossLanded();
    return;
  }
  // Downward gravity has a negative y, so the sign is turned. The floor of 0.1 keeps the arc's
  // flight time finite.
  const float gravity = std::max(0.1f, -engine::Physics::Gravity().y);
  ragdoll->Throw(ArcVelocity(ThrowDistance(FinishedCharactersCount()), _throwHeight, gravity),
                 engine::Vector3(_throwSpin, 0.f, 0.f), _pushCounts);
  // The end of the flight and the timeout below both lead to BossLanded; whichever comes first
  // counts, and the other finds _isBossFlying already cleared.
  _finishFlySubscription = RagdollOf(boss)->OnFinishFly.SubscribeScoped(this, [this] { BossLanded(); });
  // A flight that never settles (the body rolled off the track) still ends the level.
  _flyTimeoutHandle = DelayManager::Instance()->ExecuteInTime(this, _maxFlyTime, [this] { BossLanded(); });

  if (::CameraController* camera = Camera()) {
    // The camera moves run one after the other: the flight camera is asked for only in the
    // callback of the special one. The boss and camera are fetched again there, since either may
    // be gone by then.
    camera->SetNewCameraInfo(CameraTypes::BoxingFightSpecial, engine::OwnedCallback(this, [this] {
      ::CameraController* cam = Camera();
      RunningCharacter* thrown = _enemyCharacter.Get();
      if (!cam || !thrown) return;
      // The camera rides on the ragdoll's main body, which has taken over from the animated one.
      CharacterRagdollController* ragdoll = RagdollOf(thrown);
      engine::Rigidbody* body = ragdoll ? ragdoll->MainRigidbody() : nullptr;
      cam->SetCurrentTarget(body ? body->transform() : thrown->transform());
      cam->SetNewCameraInfo(CameraTypes::BoxingFly, engine::OwnedCallback(this, [this] {
        // Fly is entered only from FinalPunch, so a late camera callback cannot overwrite another
        // state.
        if (_currentState == FinishState::FinalPunch) _currentState = FinishState::Fly;
      }));
    }));
  }
  // The killing punch slows time right after this method returns, so the sound is timed in
  // unscaled time to keep its delay from stretching.
  _pendingCalls.push_back(DelayManager::Instance()->ExecuteInTimeUnscaled(this, _delayForPushSound, [this] {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_pushSound);
  }));
}

// Takes the flight's end from the ragdoll event, the timeout or a boss that could not be thrown.
// The first call wins; it shows the landing effect and queues the level's win.
void FinishBoxingController::BossLanded() {
  if (!_isBossFlying) return;
  _isBossFlying = false;
  _finishFlySubscription.Reset();
  StopDelay(_flyTimeoutHandle);
  RunningCharacter* boss = _enemyCharacter.Get();
  if (EffectSpawner* confetti = _landEffect.Get())
    if (boss) {
      CharacterRagdollController* ragdoll = RagdollOf(boss);
      engine::Rigidbody* body = ragdoll ? ragdoll->MainRigidbody() : nullptr;
      // The effect belongs at the ragdoll's main body, which has flown away from the animated
      // boss; the centre point serves when there is no such body.
      EffectsUtils::Spawn(confetti->Info(), body ? body->transform() : boss->CenterPoint());
    }
  _pendingCalls.push_back(DelayManager::Instance()->ExecuteInTime(this, _finishDelay, [this] {
    LevelBase* level = Level();
    if (!level) return;
    // Subscribed before FinishLevel so that it is in place when the level is cleared. The ragdoll
    // is then made kinematic, and the subscription drops itself after that one use.
    _preClearSubscription = level->OnLevelPreClear.SubscribeScoped(this, [this] {
      if (CharacterRagdollController* ragdoll = RagdollOf(_enemyCharacter.Get())) ragdoll->SwitchKinematic(true);
      _preClearSubscription.Reset();
    });
    if (RunningCharacter* enemy = _enemyCharacter.Get())
      if (!enemy->IsDisposed()) enemy->Dispose();
    // The camera may still be following the thrown body, so it lets go of its target before the
    // level finishes.
    if (::CameraController* camera = Camera()) camera->SetCurrentTarget(nullptr);
    BonusControllerBase* bonus = FinishBonusController();
    // The multiplier is read before FinishBonus closes the bonus and set before FinishLevel.
    // Without a bonus controller it is 1.
    level->SetCoinsMultiplier(bonus ? bonus->CurrentBonus() : 1.f);
    if (bonus) bonus->FinishBonus();
    StatisticsManager* statistics = StatisticsManager::Instance();
    // Overwrites the health an earlier lost fight may have stored, so that it is not handed to the
    // next boss.
    statistics->SetLastBoxingEnemyHealth(-1.f);
    // A won fight is one more battle; a lost one goes on at the retry with the boss's health.
    statistics->SetBattlesCount(statistics->BattlesCount() + 1);
    level->FinishLevel(true, true);
  }));
}

// Stores the boss's remaining health, lets the boss celebrate and the leader fall, then ends the
// level as lost after a delay.
void FinishBoxingController::LeaderKnockedOut() {
  RunningCharacter* leader = TargetCharacter();
  RunningCharacter* boss = _enemyCharacter.Get();
  // Initialize reads this value at the next attempt: a boss beaten down from 200 to 80 is stored
  // with 80.
  if (HealthComponent* health = HealthOf(boss)) StatisticsManager::Instance()->SetLastBoxingEnemyHealth(health->CurrentHealth());
  if (CharacterAnimatorController* animator = AnimatorOf(boss)) animator->Dance();
  PushRagdoll(leader, _playerPushForce, _playerPushIterations, 1, true);
  _pendingCalls.push_back(DelayManager::Instance()->ExecuteInTime(this, _loseDelay, [this] {
    // The slow motion's own end is cancelled because time is set back here; otherwise it could
    // reset time a second time after the level has ended.
    StopDelay(_slowMotionEndHandle);
    TimeManager::Instance()->SetDefault(_afterSpecialAttackTimeScale.SwitchDuration);
    if (Level()) Level()->FinishLevel(false, false);
    if (::CameraController* camera = Camera()) {
      // The camera turns to the boss, since the leader it followed in the fight has been knocked
      // out.
      if (RunningCharacter* enemy = _enemyCharacter.Get()) camera->SetCurrentTarget(enemy->transform());
      camera->SetNewCameraInfo(CameraTypes::BoxingLose);
    }
  }));
}
