/*
 * Names the settings for the visitor and forces loaded values into their ranges. OnLoaded changes
 * the fields in place, so code reading them afterwards sees the corrected numbers.
 */
#include "platform/input/VirtualFingerSettings.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace engine {

void VirtualFingerSettings::Reflect(Visitor& v) {
  v("restPoint", restPoint);
  v("tapPoint", tapPoint);
  v("reach", reach);
  v("drift", drift);
  v("deadZone", deadZone);
  v("focusSprite", focusSprite);
  v("focusColor", focusColor);
  v("focusPadding", focusPadding);
}

void VirtualFingerSettings::OnLoaded() {
  bool clamped = false;
  // Every call shares one flag, so several bad values lead to a single warning. A reach of 1.4
  // becomes 1 and sets the flag; 0.15 passes unchanged.
  const auto clamp = [&clamped](float& value, float low, float high) {
    const float kept = std::clamp(value, low, high);
    clamped = clamped || kept != value;
    value = kept;
  };
  for (Vector2* point : {&restPoint, &tapPoint}) {
    clamp(point->x, 0.f, 1.f);
    clamp(point->y, 0.f, 1.f);
  }
  clamp(reach, 0.f, 1.f);
  clamp(drift, 0.f, 10.f);
  clamp(deadZone, 0.f, 0.95f);
  if (clamped)
    Log::Warning("VirtualFingerSettings '" + Name() +
                 "': points lie on the screen (0..1), lengths 0..1 and drifts 0..10 a second, the dead zone is 0..0.95; clamped");
}

}  // namespace engine
