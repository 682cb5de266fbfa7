#pragma once
// The daily rewards popup: one element per day of the page that holds today's reward, and
// a claim button that pays today's reward and closes the popup.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "retention/DailyRewardScreenElement.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"

class BaseDailyRewardScreen : public PopupBase {
  ENGINE_TYPE(BaseDailyRewardScreen)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void OnClaimButtonDown();

  engine::Button* ClaimButton() const { return claimButton.Get(); }
  const std::vector<engine::Ref<DailyRewardScreenElement>>& Elements() const { return _elements; }

 private:
  void ClearElements();

  engine::Ref<DailyRewardScreenElement> rewardElementTemplate;
  engine::Ref<engine::Transform> rewardElementsRoot;
  engine::Ref<engine::Button> claimButton;

  // The elements of the current showing; the previous showing's are destroyed first.
  std::vector<engine::Ref<DailyRewardScreenElement>> _elements;
  ButtonClickSubscription _claimClick;
};
