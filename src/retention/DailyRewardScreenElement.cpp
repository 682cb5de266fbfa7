/*
 * Fills one day's cell from its reward and state. Initialize sets the whole look each time, so a
 * cell can be filled again for another day without keeping traces of the last one. Each image or
 * text is optional and is skipped when not assigned.
 */
#include "retention/DailyRewardScreenElement.h"

#include "retention/RewardUIElement.h"

void DailyRewardScreenElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("receivedBackgroundSprite", receivedBackgroundSprite);
  v("currentReceiveBackgroundSprite", currentReceiveBackgroundSprite);
  v("notReceivedBackgroundSprite", notReceivedBackgroundSprite);
  v("backgroundImage", backgroundImage);
  v("rewardImage", rewardImage);
  v("topText", topText);
  v("bottomText", bottomText);
  v("_receivedSwitcher", _receivedSwitcher);
  v("_currentSwitcher", _currentSwitcher);
}

void DailyRewardScreenElement::Initialize(const DailyRewardInfoStruct& rewardInfo, DailyRewardStates state) {
  _state = state;
  _dayIndex = rewardInfo.dayIndex;
  if (engine::Image* background = backgroundImage.Get()) {
    switch (state) {
      case DailyRewardStates::Received: background->SetSprite(receivedBackgroundSprite); break;
      case DailyRewardStates::CurrentReceive: background->SetSprite(currentReceiveBackgroundSprite); break;
      case DailyRewardStates::NotReceived: background->SetSprite(notReceivedBackgroundSprite); break;
    }
  }
  // The index counts through the whole sequence, not the page: index 0 reads "1" and the third
  // cell of the second page, index 11, reads "12".
  if (engine::Text* top = topText.Get()) top->SetText(std::to_string(rewardInfo.dayIndex + 1));
  if (engine::Text* bottom = bottomText.Get()) {
    bottom->SetText(RewardUIElement::RewardString(rewardInfo.reward));
  }
  // Both switchers are set for every state: a taken day turns on only the first, today's only the
  // second, and a day ahead neither.
  _receivedSwitcher.SwitchActivity(state == DailyRewardStates::Received, true);
  _currentSwitcher.SwitchActivity(state == DailyRewardStates::CurrentReceive, true);
}
