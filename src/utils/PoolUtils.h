#pragma once
// Shortcuts to the pool manager for spawners and effects.
#include "utils/PoolInitializeInfo.h"

class PoolUtils {
 public:
  static engine::GameObject* GetFromPool(const engine::GameObject* gameObject);
  static void ReturnToPool(engine::GameObject* gameObject);
  // Pre-creates info.PoolInitializeCount copies of info.PoolObject (honouring
  // InitializeWhenEmpty), but only when info.ShouldInitializeFromPool.
  static void Initialize(const PoolInitializeInfo& info);
};
