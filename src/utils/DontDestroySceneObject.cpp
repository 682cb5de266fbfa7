#include "utils/DontDestroySceneObject.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void DontDestroySceneObject::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

ENGINE_REGISTER_COMPONENT(DontDestroySceneObject)
