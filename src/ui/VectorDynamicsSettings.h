/*
 * Holds a pair of vector moves as one scriptable object, so several users can read the same
 * settings; both are reflected under their own names.
 */
#pragma once
// Shared press-scaling moves: down when pressed, up when released.
#include "platform/scene/ScriptableObject.h"
#include "ui/DynamicVectorInfo.h"

class VectorDynamicsSettings : public engine::ScriptableObject {
  ENGINE_TYPE(VectorDynamicsSettings)

 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("DownDynamicVectorInfo", DownDynamicVectorInfo);
    v("UpDynamicVectorInfo", UpDynamicVectorInfo);
  }

  DynamicVectorInfo DownDynamicVectorInfo;
  DynamicVectorInfo UpDynamicVectorInfo;
};
