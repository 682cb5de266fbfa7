#pragma once
// What every hazard does to one runner it reaches: nothing while the runner is boosted (the
// Tank collision state), else a kill of the authored type, or, for kill type None, the
// authored damage pushing the runner away along the offset from the hazard.
#include "characters/CharacterKillType.h"
#include "characters/DamageInfo.h"
#include <string>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace engine {
class Component;
}

class RunningCharacter;

class HazardUtils {
 public:
  // True when the runner could be reached (not boosted).
  static bool ApplyTo(RunningCharacter* character, CharacterKillType killType, const DamageInfo& damage,
                      const engine::Vector3& hazardPosition);
  static bool IsTank(const RunningCharacter* character);
  // The authored ease by name; an unknown name is logged with the owner and reads as Linear.
  static engine::Ease EaseByName(const engine::Component& owner, const std::string& name, const char* field);
};
