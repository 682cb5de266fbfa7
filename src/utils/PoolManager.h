#pragma once
// Recycles frequently spawned scene objects (effects, coin icons) instead of destroying
// them. One pool per template, keyed by the template's base name, so "Spark" and
// "Spark(Clone)" share a pool. Pools live under the manager for the whole run.
#include <map>
#include <string>

#include "core/SingletonComponent.h"
#include "utils/ObjectsPool.h"

class PoolManager : public SingletonComponent<PoolManager> {
  ENGINE_TYPE(PoolManager)

 public:
  // An active object from the pool of the target's base name. A missing position means
  // the origin, a missing rotation the identity and a missing parent the scene root; the
  // world position is set first, then the world rotation, then the parent (keeping the
  // world pose). Null (logged) when there is no target.
  engine::GameObject* GetFromPool(const engine::GameObject* targetObject);
  engine::GameObject* GetFromPool(const engine::GameObject* targetObject, const engine::Vector3& position);
  engine::GameObject* GetFromPool(const engine::GameObject* targetObject, engine::Transform* parent);
  engine::GameObject* GetFromPool(const engine::GameObject* targetObject, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* parent = nullptr);

  // Parks the object in the pool of its own base name (made on first use).
  void ReturnToPool(engine::GameObject* returnObject);

  // Pre-creates count objects; with whenEmpty only into a pool that has no slots yet.
  void InitializePoolForObject(const engine::GameObject* targetObject, int count, bool whenEmpty = true);

  // The pool of the object's base name, made on first use. Null (logged) for no object.
  ObjectsPool* PoolForObject(const engine::GameObject* poolObject);

  bool HasPool(const std::string& baseName) const;

 private:
  std::map<std::string, engine::Ref<ObjectsPool>> _objectsPools;
};
