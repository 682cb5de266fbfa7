/*
 * Picks the win reward by the level's type and turns it, its multiplier and the runner counts into
 * label texts. A click on the reward button goes to the ad service and, if the video was watched,
 * on to the base class's CollectReward with the ad multiplier. TryShowChestRoom holds its caller's
 * callback back until the chest room popup has hidden. The click subscription is added in Show and
 * removed in Hide.
 */
#include "ui/ResultWinScreen.h"

#include "platform/scene/OwnedCallback.h"
#include "ui/UiTexts.h"

#include <cmath>
#include <cstdio>

#include "finish/ChestRoomManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"
#include "retention/RateManager.h"
#include "ui/ChestRoomScreen.h"
#include "ui/ScreensManager.h"
#include "utils/StringUtils.h"

void ResultWinScreen::Reflect(engine::Visitor& v) {
  ResultScreenBase::Reflect(v);
  v("_multiplierText", _multiplierText);
  v("_multiplierTextFormat", _multiplierTextFormat);
  v("_finishedCharactersText", _finishedCharactersText);
  v("_finishedCharactersFormat", _finishedCharactersFormat);
  v("_rewardButton", _rewardButton);
}

std::string ResultWinScreen::FormatMultiplier(float multiplier) {
  if (!std::isfinite(multiplier)) return "0.0";
  // Tenths rounded half away from zero, always written with a point.
  const double tenths = std::round(static_cast<double>(multiplier) * 10.0) / 10.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", tenths);
  return text;
}

ResultScreenBase::Reward* ResultWinScreen::CurrentReward() const {
  GameSettings* settings = Settings();
  if (!settings) return nullptr;
  const LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  // Having no current level counts as not normal, so the bonus reward is taken then too.
  return level && level->LevelType() == LevelTypes::Normal ? settings->WinReward.Get() : settings->BonusWinReward.Get();
}

std::string ResultWinScreen::CoinsText() const {
  const Reward* reward = _reward.Get();
  if (!reward) return "0";
  // Fractions of a coin are cut, not rounded: an amount of 25 at a multiplier of 1.5 is 37.5 and
  // reads "37".
  const double coins = std::trunc(static_cast<double>(reward->RewardMultiplier()) * reward->Amount());
  return std::to_string(static_cast<long long>(coins));
}

bool ResultWinScreen::ShouldShowChestRoom() const {
  return ChestRoomManager::Instance()->CanShowScreen();
}

void ResultWinScreen::Show() {
  // A repeated Show must stop here, or it would subscribe the button and try the rate popup again.
  if (IsActive()) return;
  ResultScreenBase::Show();
  const Reward* reward = _reward.Get();
  if (engine::Text* label = _multiplierText.Get())
    label->SetText(StringUtils::Format(_multiplierTextFormat, {FormatMultiplier(reward ? reward->RewardMultiplier() : 1.f)}));
  const LevelBase* level = CurrentLevel();
  if (engine::Text* label = _finishedCharactersText.Get())
    label->SetText(StringUtils::Format(
        UiTexts::Translate(_finishedCharactersFormat), {std::to_string(level ? level->FinishedCharactersCount() : 0),
                                    std::to_string(level ? level->RecruitableCharactersCount() : 0)}));
  _rewardClick.Add(this, _rewardButton.Get(), [this] {
    OnRewardClicked();
  });
  if (RateManager* rate = RateManager::Instance()) rate->TryShowRatePopup();
}

void ResultWinScreen::Hide(const ScreenHideInfoPtr& data) {
  ResultScreenBase::Hide(data);
  _rewardClick.Remove();
}

void ResultWinScreen::OnRewardClicked() {
  // Once a collection has begun, no video is offered for a reward already being paid out.
  if (IsCollecting()) return;
  // The answer comes after the video, when the screen may be gone; the owned callback runs only
  // while it lives.
  ShowRewardedVideo(SnakeCaseScreenName(), engine::OwnedCallback(this, [this](bool watched) {
    if (!watched) return;
    GameSettings* settings = Settings();
    CollectReward(settings ? static_cast<float>(settings->AdRewardMultiplier()) : 1.f);
  }));
}

// The callback is handed on in every branch, at once when there is no room to show or the popup
// could not be made, since the caller's next step hangs on it.
void ResultWinScreen::TryShowChestRoom(std::function<void()> callback) {
  if (!ShouldShowChestRoom()) {
    if (callback) callback();
    return;
  }
  ChestRoomScreen* room = ScreensManager::Instance()->ShowPopup<ChestRoomScreen>();
  if (!room) {
    if (callback) callback();
    return;
  }
  // OnHide drops its subscribers after firing, so the callback runs for this showing of the room
  // and not for later ones.
  room->OnHide.Subscribe(std::move(callback));
}
