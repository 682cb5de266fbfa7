/*
 * Hands the authored fields of a mission to the visitor, after the base class's own.
 */
#include "retention/DailyMissionSettings.h"

void DailyMissionSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("DailyMissionType", DailyMissionType);
  v("DailyMissionTarget", DailyMissionTarget);
  v("MinValue", MinValue);
  v("MaxValue", MaxValue);
  v("Reward", Reward);
}
