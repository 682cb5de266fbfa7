/*
 * Drives one character's animator from what happens to the character. Initialize subscribes to its
 * team, colour, hit and death events and then applies the current team and colour by hand; after
 * that the handlers keep the idle clip and the step effects up to date. Parameter writes go from
 * an id to a name through a table shared by all instances, and most of them pass LiveAnimatorFor,
 * which refuses them once the character is dead. Clip overrides and the animator's speed do not
 * pass that check.
 */
#include "characters/CharacterAnimatorController.h"


#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterBase.h"
#include "characters/CharacterColorInfo.h"
#include "characters/ICharacterHealth.h"
#include "effects/EffectSpawner.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "utils/ListUtills.h"

CharacterBase* CharacterAnimatorController::Character() const { return _character.Get(); }

namespace {
// The table is a local static, so it is built on first use and is ready even when an id is
// requested during static initialization.
std::vector<std::string>& ParameterNames() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

// An id is the name's position in the table plus one: the first name registered gets 1, the next
// 2, and asking for the first again finds it at index 0 and returns 1. Names are only ever
// appended, so ids already handed out stay valid. They depend on the order of first use, so they
// must not be saved between runs.
int CharacterAnimatorController::StringToHash(std::string_view parameterName) {
  std::vector<std::string>& names = ParameterNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == parameterName) return static_cast<int>(i) + 1;
  names.emplace_back(parameterName);
  return static_cast<int>(names.size());
}

std::string CharacterAnimatorController::ParameterName(int id) {
  const std::vector<std::string>& names = ParameterNames();
  // Zero, negative and too large ids are refused here, before the id is turned into an index.
  if (id < 1 || id > static_cast<int>(names.size())) return {};
  return names[static_cast<size_t>(id) - 1];
}

// Each generated function keeps its id in a local static, so the table is searched only on its
// first call.
#define CHARACTER_ANIMATOR_PARAMETER(Property, Name) \
  int CharacterAnimatorController::Property() {      \
    static const int id = StringToHash(Name);        \
    return id;                                       \
  }
CHARACTER_ANIMATOR_PARAMETER(JumpInParameter, "JumpIn")
CHARACTER_ANIMATOR_PARAMETER(JumpOutParameter, "JumpOut")
CHARACTER_ANIMATOR_PARAMETER(SlipInParameter, "SlipIn")
CHARACTER_ANIMATOR_PARAMETER(SlipOutParameter, "SlipOut")
CHARACTER_ANIMATOR_PARAMETER(SpeedParameter, "Speed")
CHARACTER_ANIMATOR_PARAMETER(OffsetParameter, "Offset")
CHARACTER_ANIMATOR_PARAMETER(InFightParameter, "InFight")
CHARACTER_ANIMATOR_PARAMETER(DanceParameter, "Dance")
CHARACTER_ANIMATOR_PARAMETER(AttackTriggerParameter, "AttackTrigger")
CHARACTER_ANIMATOR_PARAMETER(AttackFinishParameter, "AttackFinishTrigger")
CHARACTER_ANIMATOR_PARAMETER(SpecialAttackTriggerParameter, "SpecialAttackTrigger")
CHARACTER_ANIMATOR_PARAMETER(ShopSelectTriggerParameter, "ShopSelect")
CHARACTER_ANIMATOR_PARAMETER(PunchingChestParameter, "PunchingChest")
CHARACTER_ANIMATOR_PARAMETER(RunParameter, "Run")
#undef CHARACTER_ANIMATOR_PARAMETER

void CharacterAnimatorController::Reflect(engine::Visitor& v) {
  ICharacterAnimator::Reflect(v);
  v("_character", _character);
  v("_animator", _animator);
  v("_teamAnimationInfos", _teamAnimationInfos);
  v("_animationEventsHandler", _animationEventsHandler);
  v("_danceClips", _danceClips);
  v("_stepEffects", _stepEffects);
  v("_shouldDisableAnimatorOnDispose", _shouldDisableAnimatorOnDispose);
  v("_runSpeedThreshold", _runSpeedThreshold);
}

void CharacterAnimatorController::Initialize() {
  // Must precede SetOffset below, which writes through LiveAnimatorFor and would be ignored for a
  // character still marked dead.
  _isAlive = true;
  // The engine's animator keeps its clip overrides per instance, so every character already
  // has its own override layer over the shared controller.
  if (!_animator) engine::ComponentLog::Warning(*this, "has no animator");

  // Drops earlier subscriptions first, so that initializing again does not make each event arrive
  // twice.
  _subscriptions.clear();
  CharacterBase* character = _character.Get();
  if (!character) {
    engine::ComponentLog::Warning(*this, "has no character");
    return;
  }
  _subscriptions.push_back(
      character->OnTeamChanged.SubscribeScoped(this, [this](CharacterTeam team) { CharacterOnTeamChanged(team); }));
  if (CharacterAnimationEventsHandler* handler = _animationEventsHandler.Get())
    _subscriptions.push_back(handler->OnAttack.SubscribeScoped(this, [this] { AnimationEventsHandlerOnAttack(); }));

  // The subscription above hears only later changes. CharacterBase sets its starting team before
  // it initializes this component, so the current value has to be read here.
  ApplyTeam(character->CharacterTeam());
  // Crowd members must not run in step.
  SetOffset(engine::Random::Value());

  _subscriptions.push_back(character->OnColorChanged.SubscribeScoped(
      this, [this](const CharacterColorInfo& info) { CharacterOnColorChanged(info); }));
  // Same reason as for the team: a colour chosen earlier has already been announced, or was not
  // announced at all for a character without a team.
  CharacterOnColorChanged(character->CharacterColorInfo());

  if (ICharacterHealth* health = character->HealthComponent())
    _subscriptions.push_back(health->OnKilled.SubscribeScoped(this, [this] { HealthComponentOnKilled(); }));
}

void CharacterAnimatorController::Dispose() {
  SetEnabled(false);
  // After this the character's changes no longer reach the component, until Initialize subscribes
  // again.
  _subscriptions.clear();
  if (_shouldDisableAnimatorOnDispose)
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void CharacterAnimatorController::CharacterOnTeamChanged(CharacterTeam team) { ApplyTeam(team); }

void CharacterAnimatorController::AnimationEventsHandlerOnAttack() { OnAttackEvent.Invoke(_character.Get()); }

// A colour without a step particle, or one whose object has no particle system, gives the spawners
// a null source instead of leaving the previous colour's effect in place.
void CharacterAnimatorController::CharacterOnColorChanged(const CharacterColorInfo& colorInfo) {
  _stepParticle = colorInfo.StepParticle;
  engine::GameObject* particle = _stepParticle.Get();
  engine::ParticleSystem* source = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr;
  for (const engine::Ref<EffectSpawner>& spawner : _stepEffects)
    if (spawner) spawner->Info().SourceEffect = source;
}

// From here on LiveAnimatorFor returns null, so triggers and SetFloat or SetBool calls are
// dropped. The animator itself keeps running until Kill or Dispose disables it.
void CharacterAnimatorController::HealthComponentOnKilled() { _isAlive = false; }

// The first entry for the team decides. If its list is empty the search ends with a warning, later
// entries for the same team are not tried, and the idle clip stays as it was.
void CharacterAnimatorController::ApplyTeam(CharacterTeam team) {
  for (const TeamAnimationInfo& info : _teamAnimationInfos) {
    if (info.Team != team) continue;
    if (info.IdleAnimations.empty()) {
      engine::ComponentLog::Warning(*this, "no idle animations for team " +
                                    std::to_string(static_cast<int>(team)));
      return;
    }
    SetIdleAnimation(ListUtills::GetRandomElement(info.IdleAnimations).Get());
    return;
  }
  engine::ComponentLog::Warning(*this, "has no idle animations for team " +
                                std::to_string(static_cast<int>(team)));
}

// The name is meant for use only when the returned animator is not null. The life check comes
// first, so late calls on a dead character end without a warning.
engine::Animator* CharacterAnimatorController::LiveAnimatorFor(int id, std::string& name) const {
  if (!_isAlive) return nullptr;
  engine::Animator* animator = _animator.Get();
  if (!animator) return nullptr;
  name = ParameterName(id);
  if (name.empty()) {
    engine::ComponentLog::Warning(*this, "unknown parameter id " + std::to_string(id));
    return nullptr;
  }
  return animator;
}

void CharacterAnimatorController::SetTrigger(int id) {
  std::string name;
  if (engine::Animator* animator = LiveAnimatorFor(id, name)) {
    animator->SetTrigger(name);
    // Refresh always ends with the animator enabled. Since this is reached only while the
    // character lives, a trigger sent after death cannot switch a stopped animator back on.
    Refresh();
  }
}

void CharacterAnimatorController::SetFloat(int id, float value) {
  std::string name;
  if (engine::Animator* animator = LiveAnimatorFor(id, name)) animator->SetFloat(name, value);
}

void CharacterAnimatorController::SetBool(int id, bool value) {
  std::string name;
  if (engine::Animator* animator = LiveAnimatorFor(id, name)) animator->SetBool(name, value);
}

void CharacterAnimatorController::Refresh() {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // The toggle must not lose the trigger just set, whatever the animator's own setting.
  const bool keepState = animator->KeepStateOnDisable();
  // Has to be set before the animator is disabled, and the old setting is restored only after it
  // is enabled again.
  animator->SetKeepStateOnDisable(true);
  animator->SetEnabled(false);
  animator->transform()->SetLocalPosition(engine::Vector3(0.f));
  animator->SetEnabled(true);
  animator->SetKeepStateOnDisable(keepState);
}

void CharacterAnimatorController::SetSpeed(float speed) {
  SetFloat(SpeedParameter(), speed);
  // The comparison is strict: with the default threshold of 0.05, a speed of 0.05 still idles and
  // 0.06 runs.
  SetBool(RunParameter(), speed > _runSpeedThreshold);
}

void CharacterAnimatorController::SetJump(bool isJump) { SetTrigger(isJump ? JumpInParameter() : JumpOutParameter()); }

void CharacterAnimatorController::SetSlip(bool isSlip) { SetTrigger(isSlip ? SlipInParameter() : SlipOutParameter()); }

void CharacterAnimatorController::Attack(bool isAttack) {
  // Recorded even when the trigger below is dropped, so IsAttack reports the last request rather
  // than what the animator shows.
  _isAttack = isAttack;
  SetTrigger(isAttack ? AttackTriggerParameter() : AttackFinishParameter());
}

void CharacterAnimatorController::SpecialAttack() { SetTrigger(SpecialAttackTriggerParameter()); }

void CharacterAnimatorController::Dance() {
  // SetAnimation does not check for life, so without this test a dead character would still get a
  // new dance clip.
  if (!_isAlive) return;
  if (_danceClips.empty()) engine::ComponentLog::Warning(*this, "has no dance clips");
  else SetAnimation(DanceAnimationName, ListUtills::GetRandomElement(_danceClips).Get());
  // Sent even without dance clips; the state then plays whatever clip it already has.
  SetTrigger(DanceParameter());
}

void CharacterAnimatorController::ShopSelect() { SetTrigger(ShopSelectTriggerParameter()); }

void CharacterAnimatorController::SetPunchingChest() { SetTrigger(PunchingChestParameter()); }

void CharacterAnimatorController::Kill() {
  // Does not mark the character dead; that comes from the health component's OnKilled.
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void CharacterAnimatorController::SetIdleAnimation(engine::AnimationClip* clip) { SetAnimation(IdleAnimationName, clip); }

void CharacterAnimatorController::SetAnimation(const std::string& animationName, engine::AnimationClip* clip) {
  if (engine::Animator* animator = _animator.Get()) animator->SetOverride(animationName, clip);
}

float CharacterAnimatorController::AnimatorSpeed() const {
  engine::Animator* animator = _animator.Get();
  return animator ? animator->Speed() : 0.f;
}

void CharacterAnimatorController::SetAnimatorSpeed(float value) {
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(value);
}

// Read from the animator itself, with no copy kept here, so it gives 0 when there is no animator.
float CharacterAnimatorController::Offset() const {
  engine::Animator* animator = _animator.Get();
  return animator ? animator->GetFloat(ParameterName(OffsetParameter())) : 0.f;
}

void CharacterAnimatorController::SetOffset(float value) { SetFloat(OffsetParameter(), value); }

bool CharacterAnimatorController::IsInFight() const {
  engine::Animator* animator = _animator.Get();
  return animator ? animator->GetBool(ParameterName(InFightParameter())) : false;
}

void CharacterAnimatorController::SetIsInFight(bool value) {
  // Writes to the animator directly instead of through SetBool, which would drop the value after
  // death.
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(ParameterName(InFightParameter()), value);
}
