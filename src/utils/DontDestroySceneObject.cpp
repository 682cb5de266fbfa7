/*
 * Hands its object to DontDestroyOnLoad in Awake, with no condition.
 */
#include "utils/DontDestroySceneObject.h"

#include "platform/scene/GameObject.h"

void DontDestroySceneObject::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }
