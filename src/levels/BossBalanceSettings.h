#pragma once
// The boss grows stronger with the completed levels: from a start index on, every
// `frequency` completed levels add one delta to its health and to its damage.
#include "levels/BossLevelInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

class LocationsSettings;

class BossBalanceSettings : public engine::ScriptableObject {
  ENGINE_TYPE(BossBalanceSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  BossLevelInfo GetInfo(int levelNumber) const;
  // start + delta for every full `frequency` levels past startIndex; a frequency of 0 or
  // less never steps.
  static float GetInfo(int levelNumber, float start, float delta, int frequency, int startIndex);

 private:
  // The catalogue the numbers were tuned for; the formulas do not read it.
  engine::Ref<LocationsSettings> _location;
  int _startHealthIndex = 0;
  float _startHealth = 100.f;
  float _healthDelta = 0.f;
  int _addHealthDeltaFrequency = 1;
  int _startDamageIndex = 0;
  float _startDamage = 10.f;
  float _damageDelta = 0.f;
  int _addDamageDeltaFrequency = 1;
};
