#pragma once
// Where and how one flight of currency icons starts.
#include "platform/math/Math.h"

struct CurrencyAnimationSpawnInfo {
  // An anchored position inside the spawn root (IsAnchoredPosition), else a world position:
  // screen pixels for interface objects.
  engine::Vector3 SpawnPosition{0.f};
  bool IsAnchoredPosition = false;
  bool ShouldOverrideSpawnCount = false;
  int OverridenSpawnCount = 0;
  // The UI blocker is up from the spawn until the last icon lands.
  bool ShouldBlockUi = false;
  // Keep the spawn position's depth; otherwise icons sit at local depth 0.
  bool ShouldUseSpawnZPosition = false;
};
