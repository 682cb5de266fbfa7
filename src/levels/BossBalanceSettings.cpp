#include "levels/BossBalanceSettings.h"

#include <algorithm>

#include "levels/LocationsSettings.h"

void BossBalanceSettings::Reflect(engine::Visitor& v) {
  v("_location", _location);
  v("_startHealthIndex", _startHealthIndex);
  v("_startHealth", _startHealth);
  v("_healthDelta", _healthDelta);
  v("_addHealthDeltaFrequency", _addHealthDeltaFrequency);
  v("_startDamageIndex", _startDamageIndex);
  v("_startDamage", _startDamage);
  v("_damageDelta", _damageDelta);
  v("_addDamageDeltaFrequency", _addDamageDeltaFrequency);
}

BossLevelInfo BossBalanceSettings::GetInfo(int levelNumber) const {
  BossLevelInfo info;
  info.Damage = GetInfo(levelNumber, _startDamage, _damageDelta, _addDamageDeltaFrequency, _startDamageIndex);
  info.StartHealth = GetInfo(levelNumber, _startHealth, _healthDelta, _addHealthDeltaFrequency, _startHealthIndex);
  return info;
}

float BossBalanceSettings::GetInfo(int levelNumber, float start, float delta, int frequency, int startIndex) {
  const int past = std::max(0, levelNumber - startIndex);
  const int steps = frequency > 0 ? past / frequency : 0;
  return start + delta * static_cast<float>(steps);
}
