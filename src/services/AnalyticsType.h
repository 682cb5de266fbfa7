#pragma once
// The analytics services of a build, as flags: an event can be sent to some of them only.
#include "platform/scene/Reflection.h"

enum class AnalyticsType : int {
  None = 0,
  Editor = 1,
  Appmetrica = 2,
  All = -1,
};

inline bool HasAnalyticsType(AnalyticsType set, AnalyticsType type) {
  return (static_cast<int>(set) & static_cast<int>(type)) != 0;
}

ENGINE_ENUM_NAMES(AnalyticsType, {"None", AnalyticsType::None}, {"Editor", AnalyticsType::Editor},
                  {"Appmetrica", AnalyticsType::Appmetrica}, {"All", AnalyticsType::All})
