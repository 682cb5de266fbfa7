/*
 * Runs the end of a level from showing the coins to creating the next level. Show prepares the
 * reward with the level's multiplier; CollectReward pays it during the coin flight and, after a
 * delay, FinishScreen hides the screen, offers the chest room and creates the level. Derived
 * screens supply the reward, its text and the chest room.
 */
#include "ui/ResultScreenBase.h"

#include "platform/scene/OwnedCallback.h"
#include "services/AdvertisementManager.h"

#include "core/DelayManager.h"
#include "core/SettingsSource.h"
#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"
#include "platform/runtime/Log.h"
#include "resources/RewardTypes.h"
#include "ui/ScreensManager.h"
#include "ui/UiPositionUtils.h"
#include "ui/UniversalScreen.h"
#include "utils/StringUtils.h"

void ResultScreenBase::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("_nextButton", _nextButton);
  v("_coinsText", _coinsText);
  v("_coinsTextFormat", _coinsTextFormat);
  v("_coinSpawnPoint", _coinSpawnPoint);
  v("_delayToHide", _delayToHide);
  v("_multiplierSwitcher", _multiplierSwitcher);
}

GameSettings* ResultScreenBase::Settings() { return SettingsSource<GameSettings>::Current(); }

LevelBase* ResultScreenBase::CurrentLevel() const { return _currentLevel.Get(); }

void ResultScreenBase::Show() {
  // A repeated show would clear _isCollecting and allow a second payment.
  if (IsActive()) return;
  ScreenBase::Show();
  _isCollecting = false;
  _next.Add(this, _nextButton.Get(), [this] {
    OnNextButtonClicked();
  });
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  _currentLevel = level;
  // Set before the caption is built, because CoinsText may read the stored reward and its
  // multiplied amount.
  _reward = CurrentReward();
  if (Reward* reward = _reward.Get()) reward->SetRewardMultiplier(level ? level->CoinsMultiplier() : 1.f);
  _multiplierSwitcher.SwitchActivity(level && level->LevelType() == LevelTypes::Normal);
  if (engine::Text* label = _coinsText.Get()) label->SetText(StringUtils::Format(_coinsTextFormat, {CoinsText()}));
}

void ResultScreenBase::Hide(const ScreenHideInfoPtr& data) {
  ScreenBase::Hide(data);
  _next.Remove();
  // The multiplier lives on the reward object, which can come from the shared settings, so this
  // level's factor must not stay on it.
  if (Reward* reward = _reward.Get()) reward->SetRewardMultiplier(1.f);
}

void ResultScreenBase::OnNextButtonClicked() { CollectReward(1.f); }

void ResultScreenBase::CollectReward(float multiplier) {
  // One payment per showing, however many ways the player (or a late ad) asks for it.
  if (_isCollecting) return;
  _isCollecting = true;
  // The factors combine: a level multiplier of 2 collected with 3 pays at 6.
  if (Reward* reward = _reward.Get()) reward->SetRewardMultiplier(reward->RewardMultiplier() * multiplier);
  ScreensManager* screens = ScreensManager::Instance();
  screens->BlockUi();

  // Payment happens when the first coin lands, so the balance does not wait for the whole flight.
  auto onFirstCoin = engine::OwnedCallback(this, [this] {
    if (Reward* reward = _reward.Get()) reward->Collect();
  });
  auto onFlightEnd = engine::OwnedCallback(this, [this] {
    DelayManager::Instance()->ExecuteInTime(this, _delayToHide, [this] { FinishScreen(); });
  });
  CurrencyAnimationSpawnInfo spawn;
  spawn.SpawnPosition = UiPositionUtils::WorldPosition(_coinSpawnPoint.Get());
  if (UniversalScreen* universal = screens->GetUniversalScreen<UniversalScreen>()) {
    universal->PlayCurrencyAnimation(Ardmoss::ResourcesFramework::RewardTypes::CurrencyMain, spawn, onFlightEnd,
                                     onFirstCoin);
    return;
  }
  // No counter to fly to: the coins are paid all the same and the game goes on.
  engine::Log::Error("Result screen " + ScreenName() + ": no universal screen; the coins are paid without a flight");
  // Same order as with a flight: pay first, then start the delay that ends the screen.
  onFirstCoin();
  onFlightEnd();
}

void ResultScreenBase::FinishScreen() {
  // Asked once, before the level is cleared, and used in both places below, so that PreFinish runs
  // on one path and not on both.
  const bool shouldShowChestRoom = ShouldShowChestRoom();
  if (LevelBase* level = _currentLevel.Get()) level->PreClear();
  ScreensManager::Instance()->HideCurrentScreen(
      engine::OwnedCallback(this,
                            [this, shouldShowChestRoom] {
                              // The next level is created only after the screen has hidden and the
                              // chest room step has called back.
                              TryShowChestRoom(engine::OwnedCallback(this, [this, shouldShowChestRoom] {
                                if (shouldShowChestRoom) PreFinish();
                                LevelsManager::Instance()->CreateLevel();
                              }));
                            }),
      ScreensManager::GetDefaultHideInfo());
  // Without a chest room the interstitial is requested right away; with one it waits until the
  // room is done.
  if (!shouldShowChestRoom) PreFinish();
}

void ResultScreenBase::PreFinish() { ShowInterstitial(SnakeCaseScreenName()); }

// There is no chest room here, so the callback runs at once. An override must run it too, or the
// next level is never created.
void ResultScreenBase::TryShowChestRoom(std::function<void()> callback) {
  if (callback) callback();
}

void ResultScreenBase::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}

void ResultScreenBase::ShowInterstitial(const std::string& placement) {
  // Nothing waits for the interstitial, so the game goes on without an advertisement manager.
  if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowInterstitial(placement);
}
