/*
 * Dresses a character's rigid parts by matching each slot's SkinType with an element of the skin.
 * A null skin, or one that isn't a RendererSkinInfo, leaves the renderers as they are.
 */
#include "skins/CharacterMeshRendererSkinController.h"

#include "skins/RendererSkinInfo.h"

void CharacterMeshRendererSkinController::Reflect(engine::Visitor& v) {
  CharacterSkinControllerBase::Reflect(v);
  v("_skinContainers", _skinContainers);
}

void CharacterMeshRendererSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
  _currentSkinInfo = skinInfo;
  auto* info = dynamic_cast<const RendererSkinInfo*>(skinInfo);
  if (!info) return;
  for (MeshRendererSkinContainerInfo& container : _skinContainers) {
    engine::MeshRenderer* renderer = container.Renderer.Get();
    if (!renderer) continue;
    const RendererSkinElement* element = info->FindElement(container.SkinType);
    // With shouldDisableOther false, a part the skin lacks keeps its enabled state as well as its
    // look.
    if (shouldDisableOther) renderer->SetEnabled(element != nullptr);
    if (!element) continue;
    element->ApplyTo(*renderer);
  }
}
