#pragma once
// The missions popup: one element per active mission, rebuilt whenever a claim replaces a
// mission, and refreshed as progress comes in while it is up.
#include <vector>

#include "core/Subscription.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "retention/DailyMissionUiElement.h"
#include "ui/PopupBase.h"

class DailyMissionsScreen : public PopupBase {
  ENGINE_TYPE(DailyMissionsScreen)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void Rebuild();

  const std::vector<engine::Ref<DailyMissionUiElement>>& Elements() const { return _elements; }

 private:
  void ClearElements();

  engine::Ref<DailyMissionUiElement> _elementTemplate;
  engine::Ref<engine::Transform> _elementsRoot;

  std::vector<engine::Ref<DailyMissionUiElement>> _elements;
  Subscription _missionsChanged;
  std::vector<Subscription> _progress;
};
