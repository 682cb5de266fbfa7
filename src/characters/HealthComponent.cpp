#include "characters/HealthComponent.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "characters/CharacterBase.h"
#include "characters/ICharacterRagdoll.h"
#include "utils/ListUtills.h"

void HealthComponent::Reflect(engine::Visitor& v) {
  ICharacterHealth::Reflect(v);
  v("_startHealth", _startHealth);
  v("_character", _character);
  v("_damagedRigidbody", _damagedRigidbody);
  v("_killSoundInfos", _killSoundInfos);
}

void HealthComponent::Initialize() {
  // A start value set by a finish mode before the character was initialized wins.
  if (_currentStartHealth <= 0.f) _currentStartHealth = _startHealth;
  SetCurrentHealth(_currentStartHealth);
  // SEAM(ragdoll): when _characterSlicerSampleFast is set, subscribe
  // CharacterSlicerOnCharacterSlicerDead to its OnCharacterSlicerDead; subscribe to the
  // character's OnColorChanged and apply the current colour at once: the slicer's default slice
  // material = the colour's MainMaterial, its blood effect's source = the colour's SliceParticle.
}

void HealthComponent::Dispose() {
  // SEAM(ragdoll): undo the slicer and colour subscriptions made in Initialize.
}

void HealthComponent::SetCurrentHealth(float value) {
  _currentHealth = value;
  OnHealthChanged.Invoke(value);
  if (value <= 0.f) OnKilled.Invoke();
}

void HealthComponent::SetKilledType(CharacterKillType value) {
  _killedType = value;
  if (const std::vector<std::string>* sounds = KillSoundsFor(value)) {
    if (!sounds->empty())
      if (SoundManager* soundManager = SoundManager::Instance())
        soundManager->PlaySfx(ListUtills::GetRandomElement(*sounds), PlaybackSettings::Default());
  }
}

const std::vector<std::string>* HealthComponent::KillSoundsFor(CharacterKillType type) const {
  for (const KillSoundInfo& info : _killSoundInfos)
    if (std::find(info.KillTypes.begin(), info.KillTypes.end(), type) != info.KillTypes.end()) return &info.Sounds;
  return nullptr;
}

bool HealthComponent::TryDamage(const DamageInfo& info) {
  if (!IsAlive()) return false;
  _lastDamageInfo = info;
  // May kill: the death notice goes out before the kill type is settled below.
  SetCurrentHealth(_currentHealth - info.Damage);
  if (IsAlive()) return true;
  SetKilledType(CharacterKillType::HealthEnd);
  AddForce(info.ForceDirection * info.ForceMultiplier);
  return true;
}

void HealthComponent::KillWithCurrentHealth() {
  TryDamage(DamageInfo(_currentHealth, 0.f, engine::Vector3(0.f)));
}

void HealthComponent::ForceKill(CharacterKillType killType) {
  SetKilledType(killType);
  KillWithCurrentHealth();
}

void HealthComponent::CharacterSlicerOnCharacterSlicerDead() {
  SetKilledType(CharacterKillType::Cutting);
  KillWithCurrentHealth();
}

void HealthComponent::AddForce(const engine::Vector3& force) {
  if (_killedType != CharacterKillType::HealthEnd && _killedType != CharacterKillType::Ragdoll) return;
  CharacterBase* character = _character.Get();
  if (ICharacterRagdoll* ragdoll = character ? character->CharacterRagdollController() : nullptr)
    ragdoll->AddForce(force);
}
