/*
 * Turns damage into a health value and, once that value is no longer above zero, into a death with
 * a type, a sound and a push. Forced and slicer deaths also go through TryDamage, whose alive
 * check stops a dead body from being killed again. From Initialize to Dispose it also listens to
 * its character's colour, so that the sliced body and its blood match.
 */
#include "characters/HealthComponent.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "characters/CharacterBase.h"
#include "characters/ICharacterRagdoll.h"
#include "characters/LocalCharacterSlicer.h"
#include "effects/EffectSpawner.h"
#include "platform/render/ParticleSystem.h"
#include "utils/ListUtills.h"

void HealthComponent::Reflect(engine::Visitor& v) {
  ICharacterHealth::Reflect(v);
  v("_startHealth", _startHealth);
  v("_character", _character);
  v("_characterSlicerSampleFast", _characterSlicerSampleFast);
  v("_damagedRigidbody", _damagedRigidbody);
  v("_killSoundInfos", _killSoundInfos);
}

LocalCharacterSlicer* HealthComponent::CharacterSlicerSampleFast() const { return _characterSlicerSampleFast.Get(); }

void HealthComponent::Initialize() {
  // A start value set by a finish mode before the character was initialized wins.
  if (_currentStartHealth <= 0.f) _currentStartHealth = _startHealth;
  // With nothing preset, the -1 has just become _startHealth, e.g. 10; a preset 25 stays 25.
  SetCurrentHealth(_currentStartHealth);
  LocalCharacterSlicer* slicer = _characterSlicerSampleFast.Get();
  if (slicer)
    _slicerDeadSubscription =
        slicer->OnCharacterSlicerDead.SubscribeScoped(this, [this] { CharacterSlicerOnCharacterSlicerDead(); });
  if (CharacterBase* character = _character.Get()) {
    _colorSubscription = character->OnColorChanged.SubscribeScoped(
        this, [this](const CharacterColorInfo& info) { ApplySlicerColor(info); });
    // Applies the colour the character already has, so the slicer does not wait for the next
    // change.
    ApplySlicerColor(character->CharacterColorInfo());
  }
}

void HealthComponent::ApplySlicerColor(const CharacterColorInfo& info) {
  LocalCharacterSlicer* slicer = _characterSlicerSampleFast.Get();
  if (!slicer) return;
  slicer->SetDefaultSliceMaterial(info.MainMaterial.Get());
  if (EffectSpawner* blood = slicer->BloodEffect())
    if (engine::GameObject* particle = info.SliceParticle.Get())
      blood->Info().SourceEffect = particle->GetComponent<engine::ParticleSystem>();
}

void HealthComponent::Dispose() {
  _slicerDeadSubscription.Reset();
  _colorSubscription.Reset();
}

// There is no alive check here: each call with a value at or below zero raises OnKilled. The value
// is stored before the events, so listeners read the new health.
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

// The pointer leads into _killSoundInfos, so it holds only while that list is unchanged. A
// matching entry may still have no sounds.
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
  // Needs HealthEnd stored first, because AddForce drops the push for types other than HealthEnd
  // and Ragdoll.
  AddForce(info.ForceDirection * info.ForceMultiplier);
  return true;
}

void HealthComponent::KillWithCurrentHealth() {
  // Damage equal to the remaining health lands on exactly zero, e.g. 7 - 7 = 0, and the zero force
  // adds no push.
  TryDamage(DamageInfo(_currentHealth, 0.f, engine::Vector3(0.f)));
}

void HealthComponent::ForceKill(CharacterKillType killType) {
  // Stored before the damage, so OnKilled listeners that read KilledType see the requested type.
  SetKilledType(killType);
  KillWithCurrentHealth();
}

void HealthComponent::CharacterSlicerOnCharacterSlicerDead() {
  if (!IsAlive()) return;
  SetKilledType(CharacterKillType::Cutting);
  KillWithCurrentHealth();
}

void HealthComponent::AddForce(const engine::Vector3& force) {
  if (_killedType != CharacterKillType::HealthEnd && _killedType != CharacterKillType::Ragdoll) return;
  CharacterBase* character = _character.Get();
  if (ICharacterRagdoll* ragdoll = character ? character->CharacterRagdollController() : nullptr)
    ragdoll->AddForce(force);
}
