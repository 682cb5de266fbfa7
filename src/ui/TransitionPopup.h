#pragma once
// A curtain over everything: when its animation reports that it covers the screen
// ("TransitionAnimationShowed" on the bus), it closes and runs the caller's callback, which
// swaps what is behind it.
#include <memory>

#include "core/IEventHandler.h"
#include "core/Subscription.h"
#include "ui/PopupBase.h"
#include "ui/TransitionPopupShowInfo.h"

class TransitionPopup : public PopupBase, public IEventHandler {
  ENGINE_TYPE(TransitionPopup)

 public:
  static constexpr const char* TransitionAnimationShowed = "TransitionAnimationShowed";

  void Initialize(const ScreenShowInfoPtr& data) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

 private:
  std::shared_ptr<TransitionPopupShowInfo> _currentShowInfo;
  Subscription _showedSubscription;
};
