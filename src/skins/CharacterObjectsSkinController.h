#pragma once
// Objects put on a character at anchor points (the finish union's sparkles, props). A skin
// that leaves a slot out keeps what the slot already holds.
#include <vector>

#include "skins/CharacterSkinControllerBase.h"
#include "skins/ObjectsSkinContainerInfo.h"

class CharacterObjectsSkinController : public CharacterSkinControllerBase {
  ENGINE_TYPE(CharacterObjectsSkinController)

 public:
  void Reflect(engine::Visitor& v) override;
  void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther = true) override;

  const std::vector<ObjectsSkinContainerInfo>& SkinContainers() const { return _skinContainers; }

 private:
  std::vector<ObjectsSkinContainerInfo> _skinContainers;
};
