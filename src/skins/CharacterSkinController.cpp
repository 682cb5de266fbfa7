/*
 * Puts a skin on the character's skinned renderers and rebinds their bones to its own skeleton.
 * SetSkin walks the slots, switches their objects on or off, applies the element and then hands
 * over the bone map from AllBones, which is collected once and kept.
 */
#include "skins/CharacterSkinController.h"

#include "platform/scene/GameObject.h"

void CharacterSkinController::Reflect(engine::Visitor& v) {
  CharacterSkinControllerBase::Reflect(v);
  v("_shouldCalculateBonesOnInitialize", _shouldCalculateBonesOnInitialize);
  v("_skeletonRoot", _skeletonRoot);
  v("_ignoredBones", _ignoredBones);
  v("_skinContainers", _skinContainers);
}

void CharacterSkinController::Initialize() {
  // Called only to build the map early, so the first skin change needn't walk the skeleton.
  if (_shouldCalculateBonesOnInitialize) AllBones();
}

const SkinnedMeshRendererUtils::BoneMap& CharacterSkinController::AllBones() {
  if (!_bonesBuilt) {
    // A flag marks the work as done, so even an empty map isn't collected again. Bones added later
    // are not picked up.
    _bonesBuilt = true;
    _allBones = SkinnedMeshRendererUtils::CollectBones(_skeletonRoot.Get(), _ignoredBones);
  }
  return _allBones;
}

void CharacterSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
  // Stored before the type check, so RefreshSkin repeats the last skin given, even one that
  // changes nothing here. The pointer isn't owned, so the skin must outlive its use.
  _currentSkinInfo = skinInfo;
  auto* info = dynamic_cast<const RendererSkinInfo*>(skinInfo);
  if (!info) return;
  for (SkinContainerInfo& container : _skinContainers) {
    engine::SkinnedMeshRenderer* renderer = container.Renderer.Get();
    if (!renderer) continue;
    const RendererSkinElement* element = info->FindElement(container.SkinType);
    if (shouldDisableOther && renderer->gameObject()->ActiveSelf() != (element != nullptr))
      renderer->gameObject()->SetActive(element != nullptr);
    if (!element) continue;
    element->ApplyTo(*renderer);
    if (const engine::SkinnedMeshRenderer* source = element->SkinnedMeshRenderer.Get()) {
      renderer->SetMeshName(source->MeshName());
      SkinnedMeshRendererUtils::ReplaceBones(*renderer, *source, AllBones());
    }
  }
}
