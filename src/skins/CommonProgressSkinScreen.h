#pragma once
// The skin offered for percent progress, once its bar is full: taken for a rewarded video
// (owned, worn, and the next skin offered) or skipped (lost, and the next skin offered).
// Either way the popup closes and, a moment later, whoever showed it goes on.
#include <string>

#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/CommonProgressSkinScreenInfo.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"

class ISkinReward;

class CommonProgressSkinScreen : public PopupBase {
  ENGINE_TYPE(CommonProgressSkinScreen)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;

  void GetButtonClicked();
  void SkipButtonClicked();
  // The end of the video asked for by the get button.
  void OnGetVideoEnded(bool watched);

  ISkinReward* Reward() const { return _reward; }
  engine::Button* GetButton() const { return _getButton.Get(); }
  engine::Button* SkipButton() const { return _skipButton.Get(); }

 private:
  void InvokeCallback(float afterSeconds);

  engine::Ref<engine::Button> _getButton;
  engine::Ref<engine::Button> _skipButton;
  // The skin's picture and name.
  engine::Ref<engine::Image> _rewardImage;
  engine::Ref<engine::Text> _rewardText;
  std::string _addSkinAdPlacement = "add_skin_screen";
  float _invokeDelay = 0.2f;
  float _hideDelay = 0.4f;
  // The picture of a skin that has none of its own, tinted with the skin's colour.
  std::string _swatchSprite = "rounded";

  ISkinReward* _reward = nullptr;
  std::shared_ptr<CommonProgressSkinScreenInfo> _showInfo;
  bool _isAnswered = false;
  ButtonClickSubscription _getClick;
  ButtonClickSubscription _skipClick;
};
