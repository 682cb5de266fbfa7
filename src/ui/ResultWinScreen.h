#pragma once
// The screen after a won level: the coins won (the win reward times the finish's
// multiplier), the multiplier, how many runners made it, a plain button that collects, and
// one that plays a rewarded video and collects the ad multiplier's worth more.
#include "ui/ResultScreenBase.h"

class ResultWinScreen : public ResultScreenBase {
  ENGINE_TYPE(ResultWinScreen)

 public:
  // A multiplier as the label shows it: one decimal, halves away from zero ("1.5").
  static std::string FormatMultiplier(float multiplier);

  void Reflect(engine::Visitor& v) override;

  Reward* CurrentReward() const override;
  std::string CoinsText() const override;
  bool ShouldShowChestRoom() const override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void TryShowChestRoom(std::function<void()> callback) override;

  void OnRewardClicked();
  engine::Button* RewardButton() const { return _rewardButton.Get(); }

 private:
  engine::Ref<engine::Text> _multiplierText;
  std::string _multiplierTextFormat = "x{0}";
  engine::Ref<engine::Text> _finishedCharactersText;
  std::string _finishedCharactersFormat = "{0}/{1}";
  engine::Ref<engine::Button> _rewardButton;
  ButtonClickSubscription _rewardClick;
};
