#pragma once
// Rigid body parts: each slot's renderer takes the skin's mesh and materials, and is
// switched off when the skin leaves the slot empty.
#include <vector>

#include "skins/CharacterSkinControllerBase.h"
#include "skins/MeshRendererSkinContainerInfo.h"

class CharacterMeshRendererSkinController : public CharacterSkinControllerBase {
  ENGINE_TYPE(CharacterMeshRendererSkinController)

 public:
  void Reflect(engine::Visitor& v) override;
  void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther = true) override;

  const std::vector<MeshRendererSkinContainerInfo>& SkinContainers() const { return _skinContainers; }

 private:
  std::vector<MeshRendererSkinContainerInfo> _skinContainers;
  const SkinInfo* _currentSkinInfo = nullptr;
};
