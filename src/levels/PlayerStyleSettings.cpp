/*
 * Reads the scripted player's tuning values and, once loaded, brings them into usable ranges; a
 * shared flag turns many corrections into one warning.
 */
#include "levels/PlayerStyleSettings.h"

#include <algorithm>

#include "platform/scene/ComponentLog.h"

void PlayerStyleSettings::Reflect(engine::Visitor& v) {
  v("minReaction", minReaction);
  v("maxReaction", maxReaction);
  v("aimError", aimError);
  v("minAimHold", minAimHold);
  v("maxAimHold", maxAimHold);
  v("lateChance", lateChance);
  v("lateSeconds", lateSeconds);
}

void PlayerStyleSettings::OnLoaded() {
  bool fixed = false;
  const auto atLeast = [&fixed](float& value, float low) {
    if (value < low) {
      value = low;
      fixed = true;
    }
  };
  const auto ordered = [&fixed](float& low, float& high) {
    if (low > high) {
      std::swap(low, high);
      fixed = true;
    }
  };
  atLeast(minReaction, 0.f);
  atLeast(maxReaction, 0.f);
  // Ordered after both floors, so the swap cannot bring back a negative: 0.5 and -1 first become
  // 0.5 and 0, then 0 and 0.5.
  ordered(minReaction, maxReaction);
  atLeast(aimError, 0.f);
  // An aim is held at least a frame or two, or it would shake.
  atLeast(minAimHold, 0.05f);
  atLeast(maxAimHold, 0.05f);
  ordered(minAimHold, maxAimHold);
  atLeast(lateSeconds, 0.f);
  const float chance = std::clamp(lateChance, 0.f, 1.f);
  // An in-range chance comes back from clamp unchanged, so an exact comparison is enough to detect
  // a correction.
  fixed = fixed || chance != lateChance;
  lateChance = chance;
  if (fixed)
    engine::ComponentLog::Warning(*this, "in " + Name() +
                                             ".asset amounts are 0 or more, lateChance 0..1 and each range low to high; put right");
}
