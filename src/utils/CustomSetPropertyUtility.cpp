/*
 * Overwrites a colour only when some channel differs noticeably; otherwise the old value stays and
 * later calls compare against it.
 */
#include "utils/CustomSetPropertyUtility.h"

bool CustomSetPropertyUtility::SetColor(engine::Color& currentValue, engine::Color newValue) {
  using engine::math::Approximately;
  if (Approximately(currentValue.r, newValue.r) && Approximately(currentValue.g, newValue.g) &&
      Approximately(currentValue.b, newValue.b) && Approximately(currentValue.a, newValue.a))
    return false;
  currentValue = newValue;
  return true;
}
