#pragma once
// A character's hit points: takes damage, decides how the character died, requests the kill
// sound and pushes the ragdoll of a body that was hit to death. OnKilled is what removes a
// character from the crowd.
#include <string>
#include <vector>

#include "characters/CharacterKillType.h"
#include "characters/DamageInfo.h"
#include "characters/ICharacterHealth.h"
#include "characters/IDamagedObject.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/physics/Rigidbody.h"

class CharacterBase;
class LocalCharacterSlicer;

class HealthComponent : public ICharacterHealth, public IDamagedObject {
  ENGINE_TYPE(HealthComponent)

 public:
  // The sounds one of which plays when the character dies in one of these ways.
  struct KillSoundInfo {
    std::vector<CharacterKillType> KillTypes;
    std::vector<std::string> Sounds;

    void Reflect(engine::Visitor& v) {
      v("KillTypes", KillTypes);
      v("Sounds", Sounds);
    }
  };

  void Reflect(engine::Visitor& v) override;

  // Starts at CurrentStartHealth when someone set it before (a finish mode), else at
  // StartHealth.
  void Initialize() override;
  void Dispose() override;

  bool TryDamage(const DamageInfo& info) override;
  // Dies through the normal damage path; the stored kill type ends as HealthEnd.
  void ForceKill(CharacterKillType killType) override;
  // Pushes the ragdoll, only for deaths that leave a ragdoll (HealthEnd, Ragdoll).
  void AddForce(const engine::Vector3& force);

  bool IsAlive() const override { return _currentHealth > 0.f; }

  float StartHealth() const { return _startHealth; }
  void SetStartHealth(float value) { _startHealth = value; }
  float CurrentHealth() const { return _currentHealth; }
  // Raises OnHealthChanged, and OnKilled when the value is not above zero.
  void SetCurrentHealth(float value);
  // Any value <= 0 counts as not set.
  float CurrentStartHealth() const { return _currentStartHealth; }
  void SetCurrentStartHealth(float value) { _currentStartHealth = value; }
  CharacterKillType KilledType() const { return _killedType; }
  // Stores the type and requests the kill sound authored for it.
  void SetKilledType(CharacterKillType value);
  const DamageInfo& LastDamageInfo() const { return _lastDamageInfo; }
  engine::Rigidbody* DamagedRigidbody() const { return _damagedRigidbody.Get(); }
  // The sounds authored for the kill type (first matching entry); empty when none.
  const std::vector<std::string>* KillSoundsFor(CharacterKillType type) const;
  // The slicer reports the character cut through; a body already dead is not killed again.
  void CharacterSlicerOnCharacterSlicerDead();
  LocalCharacterSlicer* CharacterSlicerSampleFast() const override;

  Event<float> OnHealthChanged;

 private:
  void KillWithCurrentHealth();
  void ApplySlicerColor(const struct CharacterColorInfo& info);

  // Authored.
  float _startHealth = 10.f;
  engine::Ref<CharacterBase> _character;
  // May be empty; its OnCharacterSlicerDead calls the slicer death.
  engine::Ref<LocalCharacterSlicer> _characterSlicerSampleFast;
  engine::Ref<engine::Rigidbody> _damagedRigidbody;
  std::vector<KillSoundInfo> _killSoundInfos;

  // Run time.
  DamageInfo _lastDamageInfo;
  float _currentHealth = 0.f;
  CharacterKillType _killedType = CharacterKillType::None;
  float _currentStartHealth = -1.f;
  Subscription _slicerDeadSubscription;
  Subscription _colorSubscription;
};
