#pragma once
// The idle cards and how their upgrades feel, authored in Settings/Idle/IdleSettings.
#include <string>
#include <vector>

#include "core/HapticImpactType.h"
#include "platform/scene/ScriptableObject.h"
#include "retention/IdleCardConfig.h"
#include "retention/IdleLevelInfo.h"

class IdleSettings : public engine::ScriptableObject {
  ENGINE_TYPE(IdleSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::vector<IdleCardConfig> idleCardConfigs;
  // Authored, but the rewarded collection of offline income always triples it.
  int idleMoneysAdMultiplier = 3;
  // Haptic impact kinds (Light 0, Medium 1, Heavy 2, Selection 3, Success 4, Warning 5,
  // Failure 6, None 7), kept as numbers until the haptics service brings its own type.
  HapticImpactType levelUpImpact = HapticImpactType::Medium;
  HapticImpactType failLevelUpImpact = HapticImpactType::None;
  std::string levelUpCardSound;
  std::string failLevelUpCardSound;
  // Format of the level label; "{0}" is replaced by the level counted from 1.
  std::string LevelFormatText = "{0}";
  float TimeBetweenFreeCards = 30.f;

  // The first config of the type, or null.
  const IdleCardConfig* GetIdleConfig(const std::string& type) const;
  static IdleLevelInfo GetIdleLevelInfo(int level, const IdleCardConfig& config);
  // Zeros (and an error line) for a type without config.
  IdleLevelInfo GetIdleLevelInfo(const std::string& type, int level) const;
};
