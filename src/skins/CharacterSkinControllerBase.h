#pragma once
// Puts a skin's appearance data on a character's body. Each kind applies the data it
// understands and ignores the rest.
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"
#include "skins/SkinInfo.h"

class CharacterSkinControllerBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CharacterSkinControllerBase)

 public:
  void Initialize() override {}
  void Dispose() override {}
  // shouldDisableOther hides the slots the skin does not define.
  virtual void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther = true);
};
