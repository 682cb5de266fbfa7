#pragma once
// A titled group of shop tiles. Its grid lays the tiles out the first time it is shown and
// is then switched off, so browsing never lays them out again.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

class ShopSubsectionBase : public engine::Behaviour {
  ENGINE_TYPE(ShopSubsectionBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const std::string& text);
  void SwitchActivity(bool isActive);

  engine::Transform* ShopElementsRoot() const { return _shopElementsRoot.Get(); }
  engine::RectTransform* RootRectTransform() const { return _rootRectTransform.Get(); }

 private:
  engine::Ref<engine::Text> _sectionText;
  engine::Ref<engine::GridLayoutGroup> _gridLayout;
  engine::Ref<engine::Transform> _shopElementsRoot;
  engine::Ref<engine::RectTransform> _rootRectTransform;
};
