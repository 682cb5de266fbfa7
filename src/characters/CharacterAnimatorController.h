#pragma once
// The only code that talks to a character's animation state machine: names its parameters,
// puts per-character clips into the placeholder states (the idle pose by team, the dance),
// feeds the running speed and stops animating when the character dies. Parameters are
// addressed by ids handed out once per name.
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterTeam.h"
#include "characters/ICharacterAnimator.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

class CharacterAnimationEventsHandler;
class CharacterBase;
class EffectSpawner;
struct CharacterColorInfo;

class CharacterAnimatorController : public ICharacterAnimator {
  ENGINE_TYPE(CharacterAnimatorController)

 public:
  // The idle clips a character of this team picks from.
  struct TeamAnimationInfo {
    CharacterTeam Team = CharacterTeam::None;
    std::vector<engine::Ref<engine::AnimationClip>> IdleAnimations;

    void Reflect(engine::Visitor& v) {
      v("Team", Team);
      v("IdleAnimations", IdleAnimations);
    }
  };

  // Placeholder states whose clip each character chooses.
  static constexpr const char* IdleAnimationName = "IdleNEW";
  static constexpr const char* DanceAnimationName = "Dance_dummy";

  // The same id for the same name for the whole run; ids start at 1.
  static int StringToHash(std::string_view parameterName);
  // The name behind an id; empty for an id StringToHash never gave.
  static std::string ParameterName(int id);

  static int JumpInParameter();
  static int JumpOutParameter();
  static int SlipInParameter();
  static int SlipOutParameter();
  static int SpeedParameter();
  static int OffsetParameter();
  static int InFightParameter();
  static int DanceParameter();
  static int AttackTriggerParameter();
  static int AttackFinishParameter();
  static int SpecialAttackTriggerParameter();
  static int ShopSelectTriggerParameter();
  static int PunchingChestParameter();
  // The runner controller switches between idling and running with this bool; SetSpeed keeps
  // it in step with the speed.
  static int RunParameter();

  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // Idles with a random clip of the team's entry.
  void ApplyTeam(CharacterTeam team);
  void SetSpeed(float speed) override;
  void SetJump(bool isJump);
  void SetSlip(bool isSlip);
  void Attack(bool isAttack);
  void SpecialAttack();
  // A random clip of the dance list, then the dance trigger.
  void Dance();
  void ShopSelect();
  void SetPunchingChest();
  // Stops the animator; the ragdoll takes over.
  void Kill() override;
  void SetIdleAnimation(engine::AnimationClip* clip);
  void SetAnimation(const std::string& animationName, engine::AnimationClip* clip);

  // Only while the character lives; a trigger also refreshes the animator.
  void SetTrigger(int id);
  void SetFloat(int id, float value);
  void SetBool(int id, bool value);
  // Switches the animator off and on with its state kept and puts its object back at the
  // local origin, so root motion cannot drift the model off the character.
  void Refresh();

  CharacterBase* Character() const;
  engine::Animator* Animator() const { return _animator.Get(); }
  CharacterAnimationEventsHandler* AnimationEventsHandler() const { return _animationEventsHandler.Get(); }
  bool IsAlive() const { return _isAlive; }
  bool IsAttack() const { return _isAttack; }
  float AnimatorSpeed() const;
  void SetAnimatorSpeed(float value);
  float Offset() const;
  void SetOffset(float value);
  bool IsInFight() const;
  // Written even after death.
  void SetIsInFight(bool value);
  // The footstep particle of the current colour, which the step effects spawn.
  engine::GameObject* StepParticle() const { return _stepParticle.Get(); }
  const std::vector<engine::Ref<EffectSpawner>>& StepEffects() const { return _stepEffects; }

  // The attack clip reached its hit moment.
  Event<CharacterBase*> OnAttackEvent;

 private:
  // The animator to write a parameter to, or null while dead, without an animator or for an unknown id.
  engine::Animator* LiveAnimatorFor(int id, std::string& name) const;
  void CharacterOnTeamChanged(CharacterTeam team);
  void AnimationEventsHandlerOnAttack();
  void CharacterOnColorChanged(const CharacterColorInfo& colorInfo);
  void HealthComponentOnKilled();

  // Authored.
  engine::Ref<CharacterBase> _character;
  engine::Ref<engine::Animator> _animator;
  std::vector<TeamAnimationInfo> _teamAnimationInfos;
  engine::Ref<CharacterAnimationEventsHandler> _animationEventsHandler;
  std::vector<engine::Ref<engine::AnimationClip>> _danceClips;
  // The footstep effect spawners; each one's source effect becomes the colour's step
  // particle whenever the colour changes.
  std::vector<engine::Ref<EffectSpawner>> _stepEffects;
  bool _shouldDisableAnimatorOnDispose = true;
  // Speeds above this count as running for the controller's run switch.
  float _runSpeedThreshold = 0.05f;

  // Run time.
  bool _isAlive = true;
  bool _isAttack = false;
  engine::Ref<engine::GameObject> _stepParticle;
  // Team, colour, death and attack of the character it animates.
  std::vector<Subscription> _subscriptions;
};
