#pragma once
// A skin made of meshes and materials for the character's body slots.
#include <vector>

#include "skins/RendererSkinElement.h"
#include "skins/SkinInfo.h"

class RendererSkinInfo : public SkinInfo {
 public:
  std::vector<RendererSkinElement> SkinElements;

  // The first element for the slot, or null.
  const RendererSkinElement* FindElement(::SkinType type) const {
    for (const RendererSkinElement& element : SkinElements)
      if (element.Type == type) return &element;
    return nullptr;
  }

  virtual void Reflect(engine::Visitor& v) { v("SkinElements", SkinElements); }
};
