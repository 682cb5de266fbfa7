#pragma once
// The game's skins: body slot meshes and materials, and the crowd colour that goes with them
// (None keeps the player's colour).
#include "characters/CharacterColorType.h"
#include "skins/RendererSkinInfo.h"

class LocalRendererSkinInfo : public RendererSkinInfo {
 public:
  ::CharacterColorType ColorType = ::CharacterColorType::None;

  void Reflect(engine::Visitor& v) override {
    RendererSkinInfo::Reflect(v);
    v("ColorType", ColorType);
  }
};
