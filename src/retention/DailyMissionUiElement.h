#pragma once
// One mission on the missions popup: its goal, its progress and reward, a claim button that
// works once the mission is completed, and a skip button that completes it at once for the
// authored price (a rewarded video as shipped); its reward is then claimed as usual.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "resources/SpendSettingsBase.h"
#include "retention/DailyMissionBase.h"
#include "ui/ButtonClickSubscription.h"
#include "utils/SceneObjectsSwitcher.h"

class DailyMissionUiElement : public engine::Behaviour {
  ENGINE_TYPE(DailyMissionUiElement)

 public:
  void Reflect(engine::Visitor& v) override;

  // The mission belongs to the manager; the element is rebuilt whenever the set changes.
  void Initialize(const std::string& type, DailyMissionBase* mission);
  void Refresh();
  void OnClaimClicked();
  void OnSkipClicked();

  const std::string& MissionType() const { return _type; }
  engine::Button* ClaimButton() const { return _claimButton.Get(); }
  engine::Button* SkipButton() const { return _skipButton.Get(); }

 private:
  engine::Ref<engine::Text> _targetText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Image> _progressFill;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Button> _claimButton;
  // Enabled side: completed, waiting to be claimed.
  SceneObjectsSwitcher _completedSwitcher;
  engine::Ref<engine::Button> _skipButton;
  // Shows the price's text ("SKIP" for a video); optional.
  engine::Ref<engine::Text> _skipText;
  // Without a price the skip is not offered.
  engine::Ref<SpendSettingsBase> _skipSpend;

  std::string _type;
  DailyMissionBase* _mission = nullptr;
  ButtonClickSubscription _click;
  ButtonClickSubscription _skipClick;
};
