#pragma once
// A skin made of objects placed at the character's anchor points.
#include <vector>

#include "skins/ObjectSkinElement.h"
#include "skins/SkinInfo.h"

class ObjectSkinInfo : public SkinInfo {
 public:
  std::vector<ObjectSkinElement> SkinElements;

  const ObjectSkinElement* FindElement(::SkinType type) const {
    for (const ObjectSkinElement& element : SkinElements)
      if (element.Type == type) return &element;
    return nullptr;
  }

  void Reflect(engine::Visitor& v) { v("SkinElements", SkinElements); }
};
