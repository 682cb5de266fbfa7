#pragma once
// A rigid body slot of a character (a hat on the head bone, a pack on the back).
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Reflection.h"
#include "skins/SkinType.h"

struct MeshRendererSkinContainerInfo {
  ::SkinType SkinType = ::SkinType::None;
  engine::Ref<engine::MeshRenderer> Renderer;

  void Reflect(engine::Visitor& v) {
    v("SkinType", SkinType);
    v("Renderer", Renderer);
  }
};
