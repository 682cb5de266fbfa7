/*
 * Destroys the objects placed in a slot and forgets them.
 */
#include "skins/ObjectsSkinContainerInfo.h"

void ObjectsSkinContainerInfo::ClearAll() {
  for (auto& created : CreatedObjects)
    if (engine::GameObject* object = created.Get()) engine::Object::Destroy(object);
  CreatedObjects.clear();
}
