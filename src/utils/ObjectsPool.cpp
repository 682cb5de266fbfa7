/*
 * Hands out clones of a private template copy and parks them again in a list of slots. The
 * template overload of Initialize has to run first, because CreateObject clones the copy it stores
 * and only logs an error without one. Taking an object empties its slot and returning one refills
 * the first empty slot, so the list grows only when no slot is empty.
 */
#include "utils/ObjectsPool.h"

#include "platform/scene/ComponentLog.h"
#include "utils/ComponentUtils.h"

using engine::GameObject;

void ObjectsPool::Initialize(const GameObject* targetObject) {
  if (!targetObject) {
    engine::ComponentLog::Error(*this, "Initialize: no template");
    return;
  }
  _baseName = ComponentUtils::OriginalName(targetObject);
  GameObject* copy = engine::Object::Instantiate(targetObject, transform());
  if (!copy) {
    engine::ComponentLog::Error(*this, "Initialize: can't copy the template " + targetObject->Name());
    return;
  }
  copy->SetActive(false);
  _targetObject = copy;
  _availableObjects.clear();
}

void ObjectsPool::Initialize(int count, bool whenEmpty) {
  // Tests for slots, not parked objects: after three are pre-created and all three taken, the list
  // still has three empty slots and nothing is added.
  if (whenEmpty && !_availableObjects.empty()) return;
  for (int i = 0; i < count; ++i) CreateObject(true);
}

GameObject* ObjectsPool::AvailableObject() {
  GameObject* taken = nullptr;
  for (auto& slot : _availableObjects) {
    if (GameObject* parked = slot.Get()) {
      taken = parked;
      slot = nullptr;
      break;
    }
  }
  // An object made here has no slot yet; it gets one when it is returned.
  if (!taken) taken = CreateObject(false);
  if (taken) taken->SetActive(true);
  return taken;
}

GameObject* ObjectsPool::CreateObject(bool shouldAddInAvailable) {
  GameObject* target = _targetObject.Get();
  if (!target) {
    engine::ComponentLog::Error(*this, "CreateObject: no template copy");
    return nullptr;
  }
  GameObject* created = engine::Object::Instantiate(target, transform());
  if (!created) return nullptr;
  // Restores the plain base name, by which the pool manager finds this pool again on return.
  created->SetName(_baseName);
  if (shouldAddInAvailable) ReturnObject(created);
  else created->SetActive(false);
  return created;
}

void ObjectsPool::ReturnObject(GameObject* returnObject) {
  if (!returnObject) {
    engine::ComponentLog::Warning(*this, "ReturnObject: no object to park");
    return;
  }
  bool placed = false;
  for (auto& slot : _availableObjects) {
    if (!slot) {
      slot = returnObject;
      placed = true;
      break;
    }
  }
  if (!placed) _availableObjects.emplace_back(returnObject);
  returnObject->SetActive(false);
  // Keeping the world pose can change the local scale under the new parent, so the template's
  // scale is set after this step.
  returnObject->transform()->SetParent(transform(), true);
  if (GameObject* target = _targetObject.Get())
    returnObject->transform()->SetLocalScale(target->transform()->LocalScale());
}

int ObjectsPool::ParkedCount() const {
  int count = 0;
  for (const auto& slot : _availableObjects)
    if (slot) ++count;
  return count;
}
