#pragma once
// Everything along a level that reacts when a runner passes through it: ramps, slides,
// pickups, boost pads, the finish line, floor buttons. A trigger does not watch contacts
// itself: the runner's collision controller finds it on the "Trigger" layer and calls
// PlayerTeamTrigger for crowd members, then AnyTrigger for every runner, and AnyExit when the
// contact ends. A member's contact plays the trigger sound (at most once per spacing, however
// many runners pass) and a haptic pulse (every time), and may spend the trigger.
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Subscription.h"
#include "core/HapticImpactType.h"
#include "core/Timer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class LevelBase;
class RunningCharacter;

class TriggerBase : public engine::Behaviour {
  ENGINE_TYPE(TriggerBase)

 public:
  void Reflect(engine::Visitor& v) override;

  // Hooks for every runner, whatever its team (hazards use them).
  virtual void AnyTrigger(RunningCharacter* character) {}
  virtual void AnyExit(RunningCharacter* character) {}
  // A crowd member's contact. Overrides call the base first.
  virtual void PlayerTeamTrigger(RunningCharacter* character);
  // Always switches the collider off; deactivates the whole object when disableObject.
  virtual void DisableTrigger(bool disableObject = true);
  // The current level is being torn down: the trigger lets go of it.
  virtual void CurrentLevelOnOnLevelDisposed();

  // The collider is on and the object is active.
  bool IsEnabled() const;
  engine::Collider* TriggerCollider() const { return _triggerCollider.Get(); }
  bool ShouldDisableAfterTrigger() const { return _shouldDisableAfterTrigger; }
  const std::string& TriggerSound() const { return _triggerSound; }
  HapticImpactType TriggerImpact() const { return _triggerImpact; }
  float DelayBetweenTriggerSounds() const { return _delayBetweenTriggerSounds; }

  // The sound id, each time the spacing lets the trigger sound through (an empty id plays
  // nothing and is not raised).
  Event<const std::string&> OnTriggerSound;
  // Each haptic pulse the trigger asks for (never for None).
  Event<HapticImpactType> OnTriggerImpact;

 protected:
  // Takes the object's own collider when none is authored.
  void Awake() override;
  // Listens for the current level's teardown.
  void Start() override;
  void OnDestroy() override;

  // The levels manager's level; null (logged with the asker) when there is none.
  LevelBase* CurrentLevel(const char* asker) const;
  // The level this trigger listens to; null before Start or after the teardown.
  LevelBase* SubscribedLevel() const;

 private:
  void TryPlayTriggerSound();
  void FireTriggerImpact();

  // Authored.
  engine::Ref<engine::Collider> _triggerCollider;
  bool _shouldDisableAfterTrigger = false;
  bool _shouldDisableObject = true;
  std::string _triggerSound;
  HapticImpactType _triggerImpact = HapticImpactType::None;
  float _delayBetweenTriggerSounds = 0.f;

  // Run time.
  std::unique_ptr<CustomUpdate::Timer> _delayTriggerSoundTimer;
  engine::Ref<LevelBase> _subscribedLevel;
  Subscription _levelDisposedSubscription;
};
