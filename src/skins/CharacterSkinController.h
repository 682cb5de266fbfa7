#pragma once
// Skinned body parts: each slot's renderer takes the skin's mesh and materials, and a mesh
// made on another skeleton is rebound to this character's bones by name.
#include <vector>

#include "platform/scene/Transform.h"
#include "skins/CharacterSkinControllerBase.h"
#include "skins/RendererSkinInfo.h"
#include "skins/SkinContainerInfo.h"
#include "utils/SkinnedMeshRendererUtils.h"

class CharacterSkinController : public CharacterSkinControllerBase {
  ENGINE_TYPE(CharacterSkinController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther = true) override;
  void RefreshSkin() { SetSkin(_currentSkinInfo, true); }

  const std::vector<SkinContainerInfo>& SkinContainers() const { return _skinContainers; }
  // Every transform under the skeleton root (the root too) but the ignored ones, by name;
  // the first of a name wins. Built on first use.
  const SkinnedMeshRendererUtils::BoneMap& AllBones();

 private:

  bool _shouldCalculateBonesOnInitialize = false;
  engine::Ref<engine::Transform> _skeletonRoot;
  std::vector<engine::Ref<engine::Transform>> _ignoredBones;
  std::vector<SkinContainerInfo> _skinContainers;

  const SkinInfo* _currentSkinInfo = nullptr;
  SkinnedMeshRendererUtils::BoneMap _allBones;
  bool _bonesBuilt = false;
};
