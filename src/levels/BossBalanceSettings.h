#pragma once
// The boss grows stronger with the completed levels: from a start index on, every
// `frequency` completed levels add one delta to its health and to its damage. Each boss
// beaten (a battle won) adds its own steps on top, so bosses keep pace with the player's
// fights whatever the levels between them.
#include <limits>

#include "levels/BossLevelInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

class LocationsSettings;

class BossBalanceSettings : public engine::ScriptableObject {
  ENGINE_TYPE(BossBalanceSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  // Says once which start values the file left out or made unusable; those use the defaults.
  void OnLoaded() override;

  BossLevelInfo GetInfo(int levelNumber, int battleNumber = 0) const;
  // start + delta for every full `frequency` levels past startIndex; a frequency of 0 or
  // less never steps.
  static float GetInfo(int levelNumber, float start, float delta, int frequency, int startIndex);

 private:
  static constexpr float DefaultStartHealth = 100.f;
  static constexpr float DefaultStartDamage = 10.f;
  // The authored start value, or the default when it is missing or not above 0.
  static float Usable(float value, float fallback) { return value > 0.f ? value : fallback; }

  // The catalogue the numbers were tuned for; the formulas do not read it.
  engine::Ref<LocationsSettings> _location;
  int _startHealthIndex = 0;
  // Not a number until the file gives one: a missing start value is reported, not guessed.
  float _startHealth = std::numeric_limits<float>::quiet_NaN();
  float _healthDelta = 0.f;
  int _addHealthDeltaFrequency = 1;
  int _startDamageIndex = 0;
  float _startDamage = std::numeric_limits<float>::quiet_NaN();
  float _damageDelta = 0.f;
  int _addDamageDeltaFrequency = 1;
  // Added for every `frequency` battles won.
  float _battleHealthDelta = 0.f;
  int _addBattleHealthDeltaFrequency = 1;
  float _battleDamageDelta = 0.f;
  int _addBattleDamageDeltaFrequency = 1;
};
