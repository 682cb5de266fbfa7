#pragma once
// How a spawner fills its pool when it is created: how many copies of which object, and
// whether to add them even when the pool already holds some.
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

struct PoolInitializeInfo {
  bool ShouldInitializeFromPool = false;
  int PoolInitializeCount = 10;
  bool InitializeWhenEmpty = true;
  engine::Ref<engine::GameObject> PoolObject;

  // Off, 10 copies, only into an empty pool, no object.
  static PoolInitializeInfo Default() { return PoolInitializeInfo{}; }

  void Reflect(engine::Visitor& v) {
    v("ShouldInitializeFromPool", ShouldInitializeFromPool);
    v("PoolInitializeCount", PoolInitializeCount);
    v("InitializeWhenEmpty", InitializeWhenEmpty);
    v("PoolObject", PoolObject);
  }
};
