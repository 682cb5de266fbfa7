#pragma once
// A pickup: on a crowd member's contact it shows its pickup effect where it stands; what it
// gives is the subclass's.
#include <string>

#include "effects/EffectSpawner.h"
#include "obstacles/TriggerBase.h"
#include "platform/scene/ComponentLog.h"

class BonusTrigger : public TriggerBase {
  ENGINE_TYPE(BonusTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;


 protected:
  // The pickup effect; optional.
  engine::Ref<EffectSpawner> _triggerEffect;

  // What a pickup gives is never taken away: an authored amount or duration below zero (or
  // not a number) is reported and read as zero.
  template <class T>
  T NotNegative(T value, const char* what) const {
    if (value >= T{0}) return value;
    // Named by the pickup's own type: every bonus shares this check.
    engine::ComponentLog::Write(engine::LogLevel::Warning, TypeName(), *this,
                                std::string(what) + " " + std::to_string(value) + " is below zero; the pickup gives nothing");
    return T{0};
  }
};
