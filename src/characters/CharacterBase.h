#pragma once
// The root component of every running figure: team, colour, activity switches, scale
// changes, death and the fall-death ground probe. It owns the figure's mover, animator,
// health and ragdoll controllers and initializes and disposes them.
#include <map>
#include <vector>

#include "characters/CharacterActivityType.h"
#include "characters/CharacterColorInfo.h"
#include "characters/CharacterColorType.h"
#include "characters/CharacterKillType.h"
#include "core/HapticImpactType.h"
#include "characters/CharacterObjectActivityType.h"
#include "characters/CharacterTeam.h"
#include "characters/TweenInfo.h"
#include "core/Event.h"
#include "core/IFullInititable.h"
#include "core/Subscription.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "utils/VectorAxis.h"

class CharacterMovingController;
class EffectSpawner;
class ICharacterAnimator;
class ICharacterHealth;
class ICharacterRagdoll;

class CharacterBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CharacterBase)

 public:
  // Extra objects switched on and off together by activity (trails, dust).
  struct CharacterObjectInfo {
    CharacterObjectActivityType Type = CharacterObjectActivityType::None;
    std::vector<engine::Ref<engine::GameObject>> Objects;

    void Reflect(engine::Visitor& v) {
      v("Type", Type);
      v("Objects", Objects);
    }
  };

  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  ::CharacterMovingController* CharacterMovingController() const;
  ICharacterHealth* HealthComponent() const;
  ICharacterAnimator* CharacterAnimatorController() const;
  ICharacterRagdoll* CharacterRagdollController() const;

  ::CharacterTeam CharacterTeam() const { return _currentTeam; }
  // A different team is stored and applied (ApplyNewTeam); the same one changes nothing.
  void SetCharacterTeam(::CharacterTeam value);
  // The type of the current colour info (an empty info reads as the default type).
  ::CharacterColorType CharacterColorType() const { return _characterColorInfo.Type; }
  // Looks the colour up in the game's colour table; applied only while the character has
  // a team.
  void SetCharacterColorType(::CharacterColorType value);
  const engine::Vector3& TargetScale() const { return _targetScale; }
  void SetTargetScale(const engine::Vector3& value) { _targetScale = value; }
  bool IsFinished() const { return _isFinished; }
  bool IsInitialized() const { return _isInitialized; }
  // The fall-death probe found the death layer under the character (a pit, the kill floor).
  bool FellToDeath() const { return _fellToDeath; }
  // The body's centre, or the character's own transform when none is set.
  engine::Transform* CenterPoint() const;
  const ::CharacterColorInfo& CharacterColorInfo() const { return _characterColorInfo; }
  virtual engine::Color CharacterColor() const { return _characterColorInfo.Color; }
  // Authored start values.
  ::CharacterTeam StartCharacterTeam() const { return _startCharacterTeam; }
  ::CharacterColorType StartCharacterColorType() const { return _characterColorType; }

  void SwitchCharacterAvailability(bool isAvailable, CharacterActivityType switchActivityType = CharacterActivityType::All);
  virtual void SwitchCharacterObjectAvailability(bool isAvailable,
                                                 CharacterObjectActivityType type = CharacterObjectActivityType::All);

  // Kills through the health component, then plays the kill type's own ending: a splat
  // hides the body, a ragdoll falls, a cut splits the body into two falling pieces.
  virtual void KillCharacter(CharacterKillType killType);
  // The death itself, once the health component reports it.
  virtual void KillCharacter();

  void HideCharacter(bool shouldDispose = true);
  void FinishCharacter();
  // Tweens the scale on one axis (exactly X, Y or Z) by tweenInfo.Value on top of the
  // previous target, so successive calls add up.
  void ChangeScale(const TweenInfo& tweenInfo, VectorAxis axis);
  // Puts the target's height on the ground under the character (+0.01), if there is ground
  // within 3 units.
  void LocateToGround(engine::Transform* target) const;

  virtual void ApplyColorType(::CharacterColorType colorType);
  void ApplyNewTeam(::CharacterTeam team);
  // One fall-death probe; schedules the next one.
  void CheckGround();

  // Collision-begins hook for subclasses.
  virtual void OnCollisionBegins() {}

  Event<::CharacterTeam> OnTeamChanged;
  Event<const ::CharacterColorInfo&> OnColorChanged;
  Event<> OnCharacterFinished;

 protected:
  void OnDestroy() override;
  bool IsAlive() const;

 private:
  void StopGroundProbe();
  void HealthComponentOnKilled();
  void StatisticsManagerOnCharacterColorChanged(::CharacterColorType colorType);

  // Authored.
  engine::Ref<::CharacterMovingController> _characterMovingController;
  engine::Ref<ICharacterHealth> _healthComponent;
  engine::Ref<ICharacterAnimator> _characterAnimatorController;
  engine::Ref<ICharacterRagdoll> _characterRagdollController;
  // The splat left behind by a squashed runner (spawn it detached: the body is hidden) and
  // the puff of joining the crowd.
  engine::Ref<EffectSpawner> _splatEffect;
  engine::Ref<EffectSpawner> _recruitEffect;
  std::vector<CharacterObjectInfo> _characterObjectInfos;
  // Played on death.
  HapticImpactType _killImpactFeedback = HapticImpactType::None;
  engine::Ref<engine::Transform> _centerPoint;
  ::CharacterTeam _startCharacterTeam = ::CharacterTeam::None;
  ::CharacterColorType _characterColorType = ::CharacterColorType::Orange;
  int _deathRaycastLayerMask = 0;
  float _deathRaycastDistance = 1.f;
  int _groundLayerMask = 0;
  float _checkGroundInterval = 0.3f;

  // Run time.
  engine::RoutineHandle _checkGroundHandle;
  int _groundProbeStops = 0;
  ::CharacterColorInfo _characterColorInfo;
  bool _isFinished = false;
  ::CharacterTeam _currentTeam = ::CharacterTeam::None;
  bool _isInitialized = false;
  bool _fellToDeath = false;
  std::map<VectorAxis, engine::Tween> _activeScaleTweeners;
  engine::Vector3 _targetScale{1.f};
  Subscription _killedSubscription;
  Subscription _colorChangedSubscription;
};
