/*
 * Turns a level number and a battle number into the boss's damage and starting health. Each value
 * is the sum of two stepped lines from the static GetInfo: one begins at the authored start and
 * grows with levels, the other begins at 0 and grows with battles won. OnLoaded only reports
 * unusable start values; the fallback is applied by Usable at each request, so the fields stay as
 * loaded.
 */
#include "levels/BossBalanceSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/LocationsSettings.h"
#include "platform/scene/ComponentLog.h"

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
  v("_battleHealthDelta", _battleHealthDelta);
  v("_addBattleHealthDeltaFrequency", _addBattleHealthDeltaFrequency);
  v("_battleDamageDelta", _battleDamageDelta);
  v("_addBattleDamageDeltaFrequency", _addBattleDamageDeltaFrequency);
}

void BossBalanceSettings::OnLoaded() {
  std::string gaps;
  auto check = [&gaps](const char* field, float value, float fallback) {
    // NaN compares false with everything, so a missing value fails this test just as zero and
    // negative ones do.
    if (value > 0.f) return;
    if (!gaps.empty()) gaps += ", ";
    gaps += std::string(field) + (std::isnan(value) ? " is missing" : " is not above 0") + " (using " +
            std::to_string(static_cast<int>(fallback)) + ")";
  };
  check("_startHealth", _startHealth, DefaultStartHealth);
  check("_startDamage", _startDamage, DefaultStartDamage);
  if (!gaps.empty()) engine::ComponentLog::Error(*this, "in " + Name() + ".asset " + gaps);
}

BossLevelInfo BossBalanceSettings::GetInfo(int levelNumber, int battleNumber) const {
  BossLevelInfo info;
  info.Damage = GetInfo(levelNumber, Usable(_startDamage, DefaultStartDamage), _damageDelta, _addDamageDeltaFrequency,
                        _startDamageIndex) +
                GetInfo(battleNumber, 0.f, _battleDamageDelta, _addBattleDamageDeltaFrequency, 0);
  info.StartHealth = GetInfo(levelNumber, Usable(_startHealth, DefaultStartHealth), _healthDelta,
                             _addHealthDeltaFrequency, _startHealthIndex) +
                     GetInfo(battleNumber, 0.f, _battleHealthDelta, _addBattleHealthDeltaFrequency, 0);
  return info;
}

float BossBalanceSettings::GetInfo(int levelNumber, float start, float delta, int frequency, int startIndex) {
  const int past = std::max(0, levelNumber - startIndex);
  // Only full steps count: with start 100, delta 20, frequency 3 and startIndex 2, level 9 is 7
  // past, which makes 2 steps and a result of 140.
  const int steps = frequency > 0 ? past / frequency : 0;
  return start + delta * static_cast<float>(steps);
}
