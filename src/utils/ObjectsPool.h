#pragma once
// The parked copies of one template. The pool keeps its own inactive copy of the template
// and clones that one, so the template may change or go away later. Taken objects leave an
// empty slot behind, which the next returned object fills; the pool never shrinks.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

class ObjectsPool : public engine::Component {
  ENGINE_TYPE(ObjectsPool)

 public:
  static constexpr const char* PoolSuffix = "Pool";

  // Makes the pool's own parked copy of the template; the available list starts empty.
  void Initialize(const engine::GameObject* targetObject);
  // Pre-creates count parked objects. With whenEmpty nothing happens once the list has any
  // slot at all, taken or not.
  void Initialize(int count, bool whenEmpty);

  // Takes the first parked object, or makes a new one when none is parked; the object is
  // active when returned.
  engine::GameObject* AvailableObject();

  // A new copy named with the template's base name; parked when shouldAddInAvailable,
  // otherwise only inactive.
  engine::GameObject* CreateObject(bool shouldAddInAvailable = true);

  // Puts the object in the first empty slot (or at the end), deactivates it, moves it under
  // the pool and gives it the template's local scale. Returning an object twice parks it twice.
  void ReturnObject(engine::GameObject* returnObject);

  const std::string& BaseName() const { return _baseName; }
  engine::GameObject* TargetObject() const { return _targetObject.Get(); }
  // Slots in order; a taken or destroyed object reads as null.
  const std::vector<engine::Ref<engine::GameObject>>& AvailableObjects() const { return _availableObjects; }
  int ParkedCount() const;

 private:
  engine::Ref<engine::GameObject> _targetObject;
  std::vector<engine::Ref<engine::GameObject>> _availableObjects;
  std::string _baseName;
};
