/*
 * Gives triggers their shared reaction to a crowd member: spend the trigger if authored so, play a
 * spaced sound, fire a haptic pulse. Awake repairs unusable authored values so that the later
 * steps need not check them. Start subscribes to the current level's disposal, and the handler
 * drops both the level reference and the subscription.
 */
#include "obstacles/TriggerBase.h"

#include "audio/SoundManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/haptics/Haptics.h"

void TriggerBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_triggerCollider", _triggerCollider);
  v("_shouldDisableAfterTrigger", _shouldDisableAfterTrigger);
  v("_shouldDisableObject", _shouldDisableObject);
  v("_triggerSound", _triggerSound);
  v("_triggerImpact", _triggerImpact);
  v("_delayBetweenTriggerSounds", _delayBetweenTriggerSounds);
}

void TriggerBase::Awake() {
  if (!_triggerCollider) {
    if (engine::Collider* own = GetComponent<engine::Collider>()) {
      engine::ComponentLog::Warning(*this, "has no trigger collider set; it uses its own collider");
      // The found collider is stored in the authored field, so IsEnabled and DisableTrigger work
      // on it like on an authored one.
      _triggerCollider = own;
    } else {
      engine::ComponentLog::Warning(*this, "has no trigger collider; no runner can reach it");
    }
  }
  const int impact = static_cast<int>(_triggerImpact);
  // An enum filled from data can hold a number that names no enumerator. The check relies on Light
  // being the first value and None the last.
  if (impact < static_cast<int>(HapticImpactType::Light) || impact > static_cast<int>(HapticImpactType::None)) {
    engine::ComponentLog::Warning(*this, "haptic impact " + std::to_string(impact) +
                                  " is not a known kind; no pulse is played");
    _triggerImpact = HapticImpactType::None;
  }
  // Written as a negated comparison so that NaN, which fails each ordering test, is replaced along
  // with negative values.
  if (!(_delayBetweenTriggerSounds >= 0.f)) {
    engine::ComponentLog::Warning(*this, "sound spacing " + std::to_string(_delayBetweenTriggerSounds) +
                                  " is not usable; the sound is not spaced");
    _delayBetweenTriggerSounds = 0.f;
  }
}

void TriggerBase::Start() {
  LevelBase* level = CurrentLevel("its start");
  // With no current level the trigger stays unsubscribed and SubscribedLevel() returns null;
  // contacts are still handled.
  if (!level) return;
  _subscribedLevel = level;
  _levelDisposedSubscription = level->OnLevelDisposed.SubscribeScoped(this, [this] { CurrentLevelOnOnLevelDisposed(); });
}

void TriggerBase::OnDestroy() {
  _delayTriggerSoundTimer.reset();
  Behaviour::OnDestroy();
}

LevelBase* TriggerBase::CurrentLevel(const char* asker) const {
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  if (!level) engine::ComponentLog::Warning(*this, std::string("found no current level for ") + asker);
  return level;
}

LevelBase* TriggerBase::SubscribedLevel() const { return _subscribedLevel.Get(); }

void TriggerBase::CurrentLevelOnOnLevelDisposed() {
  _subscribedLevel = {};
  _levelDisposedSubscription.Reset();
}

bool TriggerBase::IsEnabled() const {
  const engine::Collider* collider = _triggerCollider.Get();
  const engine::GameObject* go = gameObject();
  return collider && collider->Enabled() && go && go->ActiveInHierarchy();
}

void TriggerBase::DisableTrigger(bool disableObject) {
  // The collider is switched off even when the object is deactivated, so activating the object
  // again does not by itself re-arm the trigger.
  if (disableObject)
    if (engine::GameObject* go = gameObject()) go->SetActive(false);
  if (engine::Collider* collider = _triggerCollider.Get()) collider->SetEnabled(false);
}

void TriggerBase::PlayerTeamTrigger(RunningCharacter* character) {
  // _shouldDisableObject counts only when the trigger is spent. Sound and pulse still follow after
  // the object is switched off, because they are direct calls.
  if (_shouldDisableAfterTrigger) DisableTrigger(_shouldDisableObject);
  TryPlayTriggerSound();
  FireTriggerImpact();
}

void TriggerBase::TryPlayTriggerSound() {
  // Contacts inside the spacing are dropped and do not prolong it. With a spacing of 0.5 s,
  // contacts at 0, 0.2 and 0.6 s sound at 0 and 0.6.
  if (_delayTriggerSoundTimer && _delayTriggerSoundTimer->IsRunning()) return;
  // A fresh timer each time: the spacing counts from this sound.
  _delayTriggerSoundTimer = std::make_unique<CustomUpdate::Timer>(_delayBetweenTriggerSounds);
  _delayTriggerSoundTimer->Start();
  if (_triggerSound.empty()) return;
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_triggerSound);
  // Raised even when there is no sound manager, so listeners learn that the sound was due, not
  // that it was heard.
  OnTriggerSound.Invoke(_triggerSound);
}

void TriggerBase::FireTriggerImpact() {
  // None ends here, so neither the device nor the listeners get a pulse; other kinds fire on each
  // contact, with no spacing.
  if (_triggerImpact == HapticImpactType::None) return;
  engine::Haptics::Impact(_triggerImpact);
  OnTriggerImpact.Invoke(_triggerImpact);
}
