#pragma once
// Marks its object (its root, in fact) to survive scene changes as soon as it is created.
#include "platform/scene/Behaviour.h"

class DontDestroySceneObject : public engine::Behaviour {
  ENGINE_TYPE(DontDestroySceneObject)

 protected:
  void Awake() override;
};
