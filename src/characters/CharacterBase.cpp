/*
 * Holds a character together: it keeps the team and colour, starts and stops the moving,
 * animation, health and ragdoll components, and decides what happens to the body on death. Team
 * and colour changes are stored first and then announced by events that other components listen
 * to. A repeating downward ray looks for deadly ground and kills the character when it hits. Every
 * kill with a type goes to the health component first, whose OnKilled comes back here to end the
 * probing. Initialize must run before the recruit effect or the probing can work, and Dispose
 * undoes its subscriptions.
 */
#include "characters/CharacterBase.h"

#include "characters/CharacterColorSettings.h"
#include "characters/CharacterMovingController.h"
#include "characters/ICharacterAnimator.h"
#include "characters/ICharacterHealth.h"
#include "characters/ICharacterRagdoll.h"
#include "characters/LocalCharacterSlicer.h"
#include "core/DelayManager.h"
#include "core/SettingsSource.h"
#include "levels/StatisticsManager.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/LayerMaskField.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "utils/LayerUtills.h"
#include "platform/haptics/Haptics.h"

namespace {
// How far below the centre LocateToGround looks for the ground, and how far above it the
// target is put.
constexpr float GroundSearchDistance = 3.f;
constexpr float GroundOffset = 0.01f;

CharacterColorInfo LookUpColor(CharacterColorType type) {
  CharacterColorSettings* colors = SettingsSource<CharacterColorSettings>::Current();
  // Without a table the caller gets a default colour entry, so the character goes on working with
  // a warning in the log.
  if (!colors) {
    engine::Log::Warning("CharacterBase: the game manager has no character colour table");
    return CharacterColorInfo{};
  }
  return colors->ColorByType(type);
}

int AxisIndex(VectorAxis axis) {
  switch (axis) {
    case VectorAxis::X: return 0;
    case VectorAxis::Y: return 1;
    case VectorAxis::Z: return 2;
    // Any value other than the three single axes gives -1, which ChangeScale takes as a request to
    // do nothing.
    default: return -1;
  }
}
}  // namespace

void CharacterBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_characterMovingController", _characterMovingController);
  v("_healthComponent", _healthComponent);
  v("_characterAnimatorController", _characterAnimatorController);
  v("_characterRagdollController", _characterRagdollController);
  v("_splatEffect", _splatEffect);
  v("_recruitEffect", _recruitEffect);
  v("_characterObjectInfos", _characterObjectInfos);
  v("_killImpactFeedback", _killImpactFeedback);
  v("_centerPoint", _centerPoint);
  v("_startCharacterTeam", _startCharacterTeam);
  v("_characterColorType", _characterColorType);
  engine::LayerMaskField::Reflect(v, "_deathRaycastLayerMask", _deathRaycastLayerMask);
  v("_deathRaycastDistance", _deathRaycastDistance);
  engine::LayerMaskField::Reflect(v, "_groundLayerMask", _groundLayerMask);
  v("_checkGroundInterval", _checkGroundInterval);
}

::CharacterMovingController* CharacterBase::CharacterMovingController() const { return _characterMovingController.Get(); }
ICharacterHealth* CharacterBase::HealthComponent() const { return _healthComponent.Get(); }
ICharacterAnimator* CharacterBase::CharacterAnimatorController() const { return _characterAnimatorController.Get(); }
ICharacterRagdoll* CharacterBase::CharacterRagdollController() const { return _characterRagdollController.Get(); }

engine::Transform* CharacterBase::CenterPoint() const {
  // Falls back to the character's own transform, so the ground rays have an origin even when no
  // centre is assigned.
  if (engine::Transform* center = _centerPoint.Get()) return center;
  return transform();
}

void CharacterBase::SetCharacterColorType(::CharacterColorType value) {
  // The colour is stored in every case but announced only once the character has a team. A neutral
  // character's colour is therefore picked up by the animation component when that initializes and
  // reads it.
  _characterColorInfo = LookUpColor(value);
  if (_currentTeam != ::CharacterTeam::None) ApplyColorType(value);
}

void CharacterBase::SetCharacterTeam(::CharacterTeam value) {
  if (value == _currentTeam) return;
  // Set before ApplyNewTeam, because the colour change made there is announced only when the
  // current team is not None.
  _currentTeam = value;
  ApplyNewTeam(value);
}

// Sends the stored colour entry, so _characterColorInfo must be updated before this is called.
void CharacterBase::ApplyColorType(::CharacterColorType colorType) { OnColorChanged.Invoke(_characterColorInfo); }

void CharacterBase::ApplyNewTeam(::CharacterTeam team) {
  if (team == ::CharacterTeam::Player) {
    // A player character takes the colour kept by the statistics manager, and listeners hear of
    // the colour before they hear of the team.
    SetCharacterColorType(StatisticsManager::Instance()->CharacterColorType());
    // The starting team is applied before initialization is complete, so only a character who
    // joins later shows the recruit effect.
    if (_isInitialized)
      if (EffectSpawner* recruit = _recruitEffect.Get()) EffectsUtils::Spawn(recruit->Info(), transform());
  }
  OnTeamChanged.Invoke(_currentTeam);
}

void CharacterBase::Initialize() {
  // 1. Colour.
  if (_characterColorType == ::CharacterColorType::Storage) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    SetCharacterColorType(statistics->CharacterColorType());
    // Only characters whose colour type is Storage follow later changes of the saved colour.
    _colorChangedSubscription = statistics->OnCharacterColorChanged.SubscribeScoped(
        this, [this](::CharacterColorType colorType) { StatisticsManagerOnCharacterColorChanged(colorType); });
  } else {
    SetCharacterColorType(_characterColorType);
  }

  // 2. Team. A neutral runner wears the neutral colour; an enemy re-applies its own colour
  // now that it has a team.
  if (_startCharacterTeam != ::CharacterTeam::None && _startCharacterTeam != _currentTeam) {
    _currentTeam = _startCharacterTeam;
    ApplyNewTeam(_startCharacterTeam);
  } else if (_startCharacterTeam == ::CharacterTeam::None && _currentTeam == ::CharacterTeam::None) {
    SetCharacterColorType(::CharacterColorType::None);
  }
  // The colour set in step 1 came before the team, so it was stored without an event; setting it
  // again now announces it.
  if (_currentTeam == ::CharacterTeam::Enemy) SetCharacterColorType(_characterColorType);

  // 3. Scale.
  _targetScale = transform()->LocalScale();

  // 4. Sub-controllers.
  if (auto* moving = CharacterMovingController()) moving->Initialize();
  if (auto* animator = CharacterAnimatorController()) animator->Initialize();
  if (auto* health = HealthComponent()) {
    health->Initialize();
    // The character hears of every death through this event, whether it was killed by
    // KillCharacter or by the health component itself.
    _killedSubscription = health->OnKilled.SubscribeScoped(this, [this] { HealthComponentOnKilled(); });
  } else {
    engine::ComponentLog::Warning(*this, "has no health component");
  }
  if (auto* ragdoll = CharacterRagdollController()) ragdoll->Initialize();

  // 5.
  _isInitialized = true;
  // Move effects start hidden.
  SwitchCharacterObjectAvailability(false, CharacterObjectActivityType::MoveEffect);

  // 6.
  CheckGround();
}

void CharacterBase::Dispose() {
  // Comes first so that no probe is left to run against components that are already disposed.
  StopGroundProbe();
  if (auto* moving = CharacterMovingController()) moving->Dispose();
  if (auto* animator = CharacterAnimatorController()) animator->Dispose();
  if (auto* ragdoll = CharacterRagdollController()) ragdoll->Dispose();
  if (auto* health = HealthComponent()) health->Dispose();
  _killedSubscription.Reset();
  _colorChangedSubscription.Reset();
}

void CharacterBase::HealthComponentOnKilled() { KillCharacter(); }

void CharacterBase::StatisticsManagerOnCharacterColorChanged(::CharacterColorType colorType) {
  SetCharacterColorType(colorType);
}

bool CharacterBase::IsAlive() const {
  ICharacterHealth* health = HealthComponent();
  // A character without a health component counts as alive, so it is still probed for deadly
  // ground.
  return health ? health->IsAlive() : true;
}

void CharacterBase::StopGroundProbe() {
  // Counted even when no timer is waiting, because CheckGround compares this number to learn
  // whether it was stopped while it was running.
  ++_groundProbeStops;
  if (_checkGroundHandle) {
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_checkGroundHandle);
    _checkGroundHandle = engine::RoutineHandle();
  }
}

void CharacterBase::CheckGround() {
  StopGroundProbe();
  // Read after the stop above, so only later stops make a difference. If that stop raised the
  // count to 5, a kill during this probe raises it to 6, and the mismatch below prevents a new
  // timer.
  const int stopsBefore = _groundProbeStops;
  if (IsAlive()) {
    engine::RaycastHit hit;
    const engine::Vector3 origin = CenterPoint()->Position();
    if (engine::Physics::Raycast(origin, engine::Vector3(0.f, -1.f, 0.f), _deathRaycastDistance, hit,
                                 _deathRaycastLayerMask) &&
        hit.collider && LayerUtills::Contains(_deathRaycastLayerMask, hit.collider->Layer())) {
      // Set before the kill, so code that reacts to the death can already tell that it was a fall.
      _fellToDeath = true;
      KillCharacter(CharacterKillType::Splat);
    }
  }
  // A kill or a dispose during this probe stopped the probing for good.
  if (_groundProbeStops != stopsBefore) return;
  DelayManager* delays = DelayManager::Instance();
  if (!delays) return;
  // Each probe schedules the next one, so a single timer waits at a time and its handle is the one
  // StopGroundProbe cancels.
  _checkGroundHandle = delays->ExecuteInTime(this, _checkGroundInterval, [this] { CheckGround(); });
}

void CharacterBase::KillCharacter(CharacterKillType killType) {
  if (ICharacterHealth* health = HealthComponent()) {
    // The death is reported before the body is treated below, so by the time the animator is
    // killed its component has already been told to drop further parameter writes.
    health->ForceKill(killType);
  } else {
    // Without a health component nothing would ever report the death.
    KillCharacter();
  }

  switch (killType) {
    case CharacterKillType::Splat:
      if (EffectSpawner* splat = _splatEffect.Get())
        if (std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(splat)) {
          // The smallest and largest start colours are set to the same value, so the particles do
          // not vary between two colours.
          const engine::Color color = CharacterColor();
          for (engine::ParticleSystem* system : spawned->EffectObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
            system->startColorMin = color;
            system->startColorMax = color;
          }
          LocateToGround(spawned->EffectTransform());
          // The spawned effect takes the world scale of its spawner, so it grows or shrinks with
          // the character.
          spawned->EffectTransform()->SetLocalScale(splat->transform()->LossyScale());
        }
      // Hidden only after the effect has been placed, and without Dispose, so the components keep
      // their subscriptions.
      HideCharacter(false);
      break;
    case CharacterKillType::Ragdoll:
      // Physics takes over the body parts, and the animator is then stopped so that it no longer
      // poses them.
      if (auto* ragdoll = CharacterRagdollController()) ragdoll->SwitchKinematic(false);
      if (auto* animator = CharacterAnimatorController()) animator->Kill();
      break;
    case CharacterKillType::Cutting: {
      // The blade cuts the body in two; a body that cannot be cut (no slicer, no cuts left,
      // boosted) falls whole instead.
      ICharacterHealth* health = HealthComponent();
      LocalCharacterSlicer* slicer = health ? health->CharacterSlicerSampleFast() : nullptr;
      if (!slicer || !slicer->SliceForKill())
        if (auto* ragdoll = CharacterRagdollController()) ragdoll->SwitchKinematic(false);
      // Needed whether the body was cut or falls whole, since the animation must end in both
      // cases.
      if (auto* animator = CharacterAnimatorController()) animator->Kill();
      break;
    }
    // Other kill types change nothing on the body; only the death itself is reported.
    default:
      break;
  }
}

// The part of dying shared by all kinds. It is reached through OnKilled, or directly when there is
// no health component.
void CharacterBase::KillCharacter() {
  StopGroundProbe();
  engine::Haptics::Impact(_killImpactFeedback);
}

// The ray starts at the character's centre, not at the target, and only the target's height
// changes. Ground hit at a height of 2 puts the target at 2.01; with no ground within 3 units it
// stays where it is.
void CharacterBase::LocateToGround(engine::Transform* target) const {
  if (!target) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(CenterPoint()->Position(), engine::Vector3(0.f, -1.f, 0.f), GroundSearchDistance, hit,
                               _groundLayerMask)) {
    engine::Vector3 position = target->Position();
    position.y = hit.point.y + GroundOffset;
    target->SetPosition(position);
  }
}

void CharacterBase::HideCharacter(bool shouldDispose) {
  gameObject()->SetActive(false);
  if (shouldDispose) Dispose();
}

void CharacterBase::FinishCharacter() {
  // Set before the event, so listeners already find the character finished.
  _isFinished = true;
  OnCharacterFinished.Invoke();
}

void CharacterBase::SwitchCharacterAvailability(bool isAvailable, CharacterActivityType switchActivityType) {
  // All is -1, which has every bit set, so it includes Move; None shares no bit and switches
  // nothing.
  if (HasAnyFlag(switchActivityType, CharacterActivityType::Move)) {
    if (auto* moving = CharacterMovingController()) moving->SwitchActivity(isAvailable);
  }
}

void CharacterBase::SwitchCharacterObjectAvailability(bool isAvailable, CharacterObjectActivityType type) {
  for (const CharacterObjectInfo& info : _characterObjectInfos) {
    // One shared flag is enough, so an entry that carries several types is switched by a request
    // for any of them.
    if (!HasAnyFlag(info.Type, type)) continue;
    for (const auto& object : info.Objects)
      if (object) object->SetActive(isAvailable);
  }
}

// Changes add up on the intended scale. From 1, a change of 0.2 aims at 1.2; a second one started
// halfway aims at 1.4, not at 0.2 above the scale reached so far. Tweens are kept by axis, so a
// new one replaces only the tween on its own axis.
void CharacterBase::ChangeScale(const TweenInfo& tweenInfo, VectorAxis axis) {
  const int index = AxisIndex(axis);
  if (index < 0) return;

  auto running = _activeScaleTweeners.find(axis);
  if (running != _activeScaleTweeners.end()) {
    running->second.Kill(false);
    _activeScaleTweeners.erase(running);
  }

  const float target = _targetScale[index] + tweenInfo.Value;
  // The tween can outlive this call, so it holds a reference it can test instead of a bare pointer
  // to the transform.
  engine::Ref<engine::Transform> body(transform());
  engine::Tween tween = engine::Tween::To(
      [body, index] { return body ? body->LocalScale()[index] : 0.f; },
      [body, index](float value) {
        if (!body) return;
        // The whole scale is read again at each step and one component replaced, so tweens on
        // other axes running at the same time are not overwritten.
        engine::Vector3 scale = body->LocalScale();
        scale[index] = value;
        body->SetLocalScale(scale);
      },
      target, tweenInfo.Duration);
  if (!tweenInfo.Curve.Keys().empty()) tween.SetEase(tweenInfo.Curve);
  else tween.SetEase(engine::Ease::Linear);
  _activeScaleTweeners[axis] = tween;
  _targetScale[index] = target;
}

void CharacterBase::OnDestroy() {
  // Ends the running tweens together with the object whose scale they change.
  for (auto& [axis, tween] : _activeScaleTweeners) tween.Kill(false);
  _activeScaleTweeners.clear();
  Behaviour::OnDestroy();
}
