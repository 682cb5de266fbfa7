#pragma once
// A skinned body slot of a character.
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Reflection.h"
#include "skins/SkinType.h"

struct SkinContainerInfo {
  ::SkinType SkinType = ::SkinType::None;
  engine::Ref<engine::SkinnedMeshRenderer> Renderer;

  void Reflect(engine::Visitor& v) {
    v("SkinType", SkinType);
    v("Renderer", Renderer);
  }
};
