#pragma once
// A settings asset: authored data loaded from a ".asset" file, shared by everyone that
// references it.
#include "platform/scene/Object.h"
#include "platform/scene/Reflection.h"

namespace engine {

class ScriptableObject : public Object {
  ENGINE_TYPE(ScriptableObject)

 public:
  virtual void Reflect(Visitor&) {}
  // Runs once after the asset's fields are loaded.
  virtual void OnLoaded() {}
};

}  // namespace engine
