/*
 * Fills each slot the skin covers with copies of the element's template, one for each anchor that
 * is set: three anchors give three copies.
 */
#include "skins/CharacterObjectsSkinController.h"

#include "skins/ObjectSkinInfo.h"

void CharacterObjectsSkinController::Reflect(engine::Visitor& v) {
  CharacterSkinControllerBase::Reflect(v);
  v("_skinContainers", _skinContainers);
}

void CharacterObjectsSkinController::SetSkin(const SkinInfo* skinInfo, bool) {
  auto* info = dynamic_cast<const ObjectSkinInfo*>(skinInfo);
  if (!info) return;
  for (ObjectsSkinContainerInfo& container : _skinContainers) {
    const ObjectSkinElement* element = info->FindElement(container.SkinType);
    if (!element) continue;
    container.ClearAll();
    engine::GameObject* tpl = element->Template.Get();
    // The slot has been cleared by now, so an element without a template empties it, while a
    // missing element was skipped before the clearing.
    if (!tpl) continue;
    for (auto& point : container.SkinPoint)
      if (engine::Transform* anchor = point.Get()) container.AddCreated(engine::Object::Instantiate(tpl, anchor, false));
  }
}
