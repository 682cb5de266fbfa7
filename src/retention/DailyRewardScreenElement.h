#pragma once
// One day on the daily rewards popup: its number, its amount (or the reward's name) and a
// background for taken, today's or ahead.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "retention/DailyRewardInfoStruct.h"
#include "retention/DailyRewardStates.h"
#include "utils/SceneObjectsSwitcher.h"

class DailyRewardScreenElement : public engine::Behaviour {
  ENGINE_TYPE(DailyRewardScreenElement)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const DailyRewardInfoStruct& rewardInfo, DailyRewardStates state);

  DailyRewardStates State() const { return _state; }
  int DayIndex() const { return _dayIndex; }

 private:
  std::string receivedBackgroundSprite;
  std::string currentReceiveBackgroundSprite;
  std::string notReceivedBackgroundSprite;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> topText;
  engine::Ref<engine::Text> bottomText;
  // The tick over a taken day.
  SceneObjectsSwitcher _receivedSwitcher;
  // The highlight of today's reward.
  SceneObjectsSwitcher _currentSwitcher;

  DailyRewardStates _state = DailyRewardStates::NotReceived;
  int _dayIndex = 0;
};
