#pragma once
// One mission on the missions popup: its goal, its progress and reward, and a claim
// button that works once the mission is completed.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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

  const std::string& MissionType() const { return _type; }
  engine::Button* ClaimButton() const { return _claimButton.Get(); }

 private:
  engine::Ref<engine::Text> _targetText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Image> _progressFill;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Button> _claimButton;
  // Enabled side: completed, waiting to be claimed.
  SceneObjectsSwitcher _completedSwitcher;

  std::string _type;
  DailyMissionBase* _mission = nullptr;
  ButtonClickSubscription _click;
};
