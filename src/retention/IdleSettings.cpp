/*
 * Holds the authored idle values, finds a card's config by its type and computes the price and
 * value it has at a level.
 */
#include "retention/IdleSettings.h"

#include "platform/scene/ComponentLog.h"

void IdleSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("idleCardConfigs", idleCardConfigs);
  v("idleMoneysAdMultiplier", idleMoneysAdMultiplier);
  v("levelUpImpact", levelUpImpact);
  v("failLevelUpImpact", failLevelUpImpact);
  v("levelUpCardSound", levelUpCardSound);
  v("failLevelUpCardSound", failLevelUpCardSound);
  v("LevelFormatText", LevelFormatText);
  v("TimeBetweenFreeCards", TimeBetweenFreeCards);
}

// The first config of a type wins. The pointer leads into idleCardConfigs and must not be kept
// across changes to that list; null means no such type.
const IdleCardConfig* IdleSettings::GetIdleConfig(const std::string& type) const {
  for (const IdleCardConfig& config : idleCardConfigs)
    if (config.idleType == type) return &config;
  return nullptr;
}

// With startModificator 10 and a step of 2, level 3 gives 14 and level 0 gives 8, one step below
// the start.
IdleLevelInfo IdleSettings::GetIdleLevelInfo(int level, const IdleCardConfig& config) {
  IdleLevelInfo info;
  info.price = config.Price(level);
  info.modificator = config.Modificator(level);
  return info;
}

IdleLevelInfo IdleSettings::GetIdleLevelInfo(const std::string& type, int level) const {
  if (const IdleCardConfig* config = GetIdleConfig(type)) return GetIdleLevelInfo(level, *config);
  engine::ComponentLog::Error(*this, "no idle card of type \"" + type + "\"");
  return {};
}
