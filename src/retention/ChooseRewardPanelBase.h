#pragma once
// A choice between a special reward, paid after a rewarded video, and an optional default
// one paid at once. Each side has a delayed claim button.
#include <functional>
#include <string>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"
#include "retention/ClaimRewardButton.h"

class ChooseRewardPanelBase : public engine::Behaviour {
  ENGINE_TYPE(ChooseRewardPanelBase)

 public:
  static constexpr const char* ChooseRewardPlacement = "choose_reward";

  void Reflect(engine::Visitor& v) override;

  virtual void Show(Ardmoss::ResourcesFramework::RewardSO* special, Ardmoss::ResourcesFramework::RewardSO* fallback = nullptr);
  void SpecialRewardClicked();
  void DefaultRewardClicked();
  virtual void ConfirmReward(bool isSpecial);
  void SimulateSpecialClick();
  void SimulateDefaultClick();
  void UnSubscribeFromButtons(bool unsubscribeDefault = true);
  std::string GetSpecialText(const std::string& value) const;
  std::string GetDefaultText(const std::string& value) const;

  ClaimRewardButton* SpecialClaim() const { return specialClaim.Get(); }
  ClaimRewardButton* DefaultClaim() const { return defaultClaim.Get(); }

  Event<> OnDefaultClaimed;
  Event<> OnSpecialClaimed;
  Event<bool> OnRewardClaimed;

 protected:
  // Shows a rewarded video and reports whether it was watched to the end.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult);

  engine::Ref<ClaimRewardButton> specialClaim;
  engine::Ref<ClaimRewardButton> defaultClaim;
  std::string specialText;
  std::string defaultText;
  bool isFormatSpecial = true;
  bool isFormatDefault = true;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> defaultReward;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> specialReward;
};
