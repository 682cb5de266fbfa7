#pragma once
// One view template and the kind of entry it shows.
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/FeatureType.h"

namespace Marketing {

class UiElementInfo {
 public:
  FeatureType Type = FeatureType::None;
  engine::Ref<engine::GameObject> UiElement;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("UiElement", UiElement);
  }
};

}  // namespace Marketing
