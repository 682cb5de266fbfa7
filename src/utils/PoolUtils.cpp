/*
 * Forwards pool calls to the manager singleton, which is looked up again on each call. Without a
 * manager an error is logged, GetFromPool gives null and the other calls do nothing.
 */
#include "utils/PoolUtils.h"

#include "platform/runtime/Log.h"
#include "utils/PoolManager.h"

namespace {
PoolManager* Manager() {
  PoolManager* manager = PoolManager::Instance();
  if (!manager) engine::Log::Error("PoolUtils: there is no pool manager (no active scene)");
  return manager;
}
}  // namespace

engine::GameObject* PoolUtils::GetFromPool(const engine::GameObject* gameObject) {
  PoolManager* manager = Manager();
  return manager ? manager->GetFromPool(gameObject) : nullptr;
}

void PoolUtils::ReturnToPool(engine::GameObject* gameObject) {
  if (PoolManager* manager = Manager()) manager->ReturnToPool(gameObject);
}

void PoolUtils::Initialize(const PoolInitializeInfo& info) {
  // Checked first, so that a spawner with pre-filling off causes no warning about its missing
  // object.
  if (!info.ShouldInitializeFromPool) return;
  if (!info.PoolObject) {
    engine::Log::Warning("PoolUtils.Initialize: pool pre-filling is on but no pool object is set");
    return;
  }
  if (PoolManager* manager = Manager())
    manager->InitializePoolForObject(info.PoolObject.Get(), info.PoolInitializeCount, info.InitializeWhenEmpty);
}
