/*
 * Finds the view template for a kind of entry by searching a reflected list in order.
 */
#pragma once
// The view template of each kind of marketing-menu entry.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "services/UiElementInfo.h"

namespace Marketing {

class UiElementsContainer : public engine::ScriptableObject {
  ENGINE_TYPE(UiElementsContainer)

 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("_elementInfos", _elementInfos);
  }
  // The first entry of the kind wins, so a later duplicate is ignored even if the first has no
  // template set. A kind that isn't listed gives null.
  engine::GameObject* ElementByType(FeatureType type) const {
    for (const UiElementInfo& info : _elementInfos)
      if (info.Type == type) return info.UiElement.Get();
    return nullptr;
  }

 private:
  std::vector<UiElementInfo> _elementInfos;
};

}  // namespace Marketing
