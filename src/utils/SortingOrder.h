#pragma once
// Puts flat things that overlap (shadows, decals) in a fixed draw order: sets the sorting
// layer and order of its renderers when created and, so that the depth test agrees, lifts
// the object by a thousandth of a unit per order step.
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

class SortingOrder : public engine::Behaviour {
  ENGINE_TYPE(SortingOrder)

 public:
  static constexpr float HeightPerOrder = 0.001f;

  void Reflect(engine::Visitor& v) override;

 protected:
  void Awake() override;

 private:
  int sortingRender = 0;
  std::string sortingRenderName = engine::Renderer::DefaultSortingLayer;
  engine::Ref<engine::MeshRenderer> mesh;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool shouldChangeTransform = true;
};
