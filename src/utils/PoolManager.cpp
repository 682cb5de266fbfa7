/*
 * Routes each request to an ObjectsPool found by the base name of the object passed in, and
 * creates that pool when it is missing. The shorter GetFromPool overloads fill in defaults and end
 * in the full one, which takes an object and then places it. Returning and pre-filling use the
 * same PoolForObject lookup, so an object's name decides where it goes.
 */
#include "utils/PoolManager.h"

#include "platform/runtime/Log.h"
#include "utils/ComponentUtils.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

GameObject* PoolManager::GetFromPool(const GameObject* targetObject) {
  return GetFromPool(targetObject, engine::math::Zero(), engine::math::Identity(), nullptr);
}

GameObject* PoolManager::GetFromPool(const GameObject* targetObject, const Vector3& position) {
  return GetFromPool(targetObject, position, engine::math::Identity(), nullptr);
}

GameObject* PoolManager::GetFromPool(const GameObject* targetObject, Transform* parent) {
  return GetFromPool(targetObject, engine::math::Zero(), engine::math::Identity(), parent);
}

GameObject* PoolManager::GetFromPool(const GameObject* targetObject, const Vector3& position,
                                     const Quaternion& rotation, Transform* parent) {
  ObjectsPool* pool = PoolForObject(targetObject);
  if (!pool) return nullptr;
  GameObject* taken = pool->AvailableObject();
  if (!taken) return nullptr;
  Transform* t = taken->transform();
  // Position and rotation are world values, so they are set before the parent changes; the true
  // argument then keeps that pose under the new parent.
  t->SetPosition(position);
  t->SetRotation(rotation);
  t->SetParent(parent, true);
  return taken;
}

void PoolManager::ReturnToPool(GameObject* returnObject) {
  if (!returnObject) {
    engine::Log::Warning("PoolManager.ReturnToPool: no object to return");
    return;
  }
  // An object whose name has no pool yet becomes the template of a new one and is then parked
  // there.
  if (ObjectsPool* pool = PoolForObject(returnObject)) pool->ReturnObject(returnObject);
}

void PoolManager::InitializePoolForObject(const GameObject* targetObject, int count, bool whenEmpty) {
  if (ObjectsPool* pool = PoolForObject(targetObject)) pool->Initialize(count, whenEmpty);
}

ObjectsPool* PoolManager::PoolForObject(const GameObject* poolObject) {
  if (!poolObject) {
    engine::Log::Error("PoolManager: no object to find a pool for");
    return nullptr;
  }
  std::string baseName = ComponentUtils::OriginalName(poolObject);
  auto it = _objectsPools.find(baseName);
  if (it != _objectsPools.end()) {
    // The map holds references that do not keep a pool alive, so an entry can outlive its pool and
    // read as null.
    if (ObjectsPool* existing = it->second.Get()) return existing;
    _objectsPools.erase(it);  // destroyed with its objects: start a new one
  }
  GameObject* holder = GameObject::Create(baseName + ObjectsPool::PoolSuffix);
  if (!holder) return nullptr;
  holder->transform()->SetParent(transform(), false);
  auto* pool = holder->AddComponent<ObjectsPool>();
  // The first object seen under a name supplies the template; later objects with that name get
  // copies of it.
  pool->Initialize(poolObject);
  // emplace would leave an existing key unchanged, which is why the stale entry is erased above.
  _objectsPools.emplace(baseName, pool);
  return pool;
}

// An entry whose pool was destroyed counts as no pool.
bool PoolManager::HasPool(const std::string& baseName) const {
  auto it = _objectsPools.find(baseName);
  return it != _objectsPools.end() && it->second;
}
