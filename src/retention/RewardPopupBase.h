#pragma once
// A popup that shows one reward and pays it when its main button is tapped.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "resources/RewardSO.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"

class RewardPopupBase : public PopupBase {
  ENGINE_TYPE(RewardPopupBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  virtual void OnMainButtonClicked();
  // Closes the popup (the reward was paid elsewhere).
  void RewardClaimed();

  engine::Button* MainClaimButton() const { return mainClaimButton.Get(); }
  Ardmoss::ResourcesFramework::RewardSO* MainReward() const { return mainReward.Get(); }

  // After the main reward has been paid through this popup.
  Event<Ardmoss::ResourcesFramework::RewardSO*> OnRewardCollected;

 protected:
  engine::Ref<engine::Button> mainClaimButton;
  engine::Ref<engine::Image> mainRewardImage;
  std::vector<engine::Ref<engine::Text>> mainRewardTexts;
  engine::Ref<engine::Text> headerText;
  std::string mainRewardText = "{0}";
  bool shouldFormatMainRewardText = true;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> mainReward;

 private:
  ButtonClickSubscription _mainClick;
};
