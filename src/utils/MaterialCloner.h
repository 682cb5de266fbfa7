#pragma once
// Gives a renderer copies of all its materials as soon as the object is created, so that
// tinting this object (a runner's team colour) does not tint every other one.
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"

class MaterialCloner : public engine::Behaviour {
  ENGINE_TYPE(MaterialCloner)

 public:
  void Reflect(engine::Visitor& v) override;

  engine::Renderer* MeshRenderer() const { return meshRenderer.Get(); }

 protected:
  void Awake() override;

 private:
  // The renderer of the own object when left empty.
  engine::Ref<engine::Renderer> meshRenderer;
};
