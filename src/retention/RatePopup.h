#pragma once
// The rate prompt: five stars, a rate button that appears once a star is chosen, and a
// "not now" area that fades in when asked for. A low rating only marks the game as rated;
// a high one opens the store page.
#include <vector>

#include "core/Subscription.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "retention/RateStarUiElement.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"
#include "utils/SceneObjectsSwitcher.h"

class RatePopup : public PopupBase {
  ENGINE_TYPE(RatePopup)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void CloseButtonClicked() override;

  void RateClicked();
  void NotRateClicked();
  bool IsRated() const { return _isRated; }
  void SetIsRated(bool value);
  const std::vector<engine::Ref<RateStarUiElement>>& Stars() const { return _starUiElements; }
  engine::Button* RateButton() const { return _rateButton.Get(); }
  engine::Button* NotRateButton() const { return _notRateButton.Get(); }

 private:
  void StarUiElementOnOnStarClicked(RateStarUiElement* star);

  engine::Ref<engine::Button> _rateButton;
  engine::Ref<engine::Button> _notRateButton;
  engine::Ref<RateStarUiElement> _starTemplate;
  engine::Ref<engine::Transform> _starRoot;
  int _starsCount = 5;
  int _minStarsCountToCompleteRate = 5;
  SceneObjectsSwitcher _rateSwitcher;
  engine::Ref<engine::CanvasGroup> _notRatedCanvasGroup;
  float _timeToShowNotRated = 0.5f;

  bool _isRated = false;
  int _currentRate = 0;
  engine::Tween _reveal;
  std::vector<engine::Ref<RateStarUiElement>> _starUiElements;
  std::vector<Subscription> _starClicks;
  ButtonClickSubscription _rateClick;
  ButtonClickSubscription _notRateClick;
};
