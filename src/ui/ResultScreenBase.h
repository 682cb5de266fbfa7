#pragma once
// What a result screen does after a level: it shows the coins the level pays, and when the
// player goes on it blocks the interface, flies the coins into the universal screen's
// counter (they are credited as the first coin lands), waits a moment, closes, may open the
// chest room and show an interstitial, and has the levels manager build the next level
// (after a win) or the same one again (after a loss).
//
// The reward is a shared settings asset: its multiplier holds the level's coin multiplier
// while the screen is up (times the ad multiplier once a video was watched) and is back to
// 1 when the screen hides.
#include <functional>
#include <string>

#include "resources/GameSettings.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "resources/MainCurrencyRewardSO.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/ScreenBase.h"
#include "utils/SceneObjectsSwitcher.h"

class LevelBase;

class ResultScreenBase : public ScreenBase {
  ENGINE_TYPE(ResultScreenBase)

 public:
  using Reward = Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;

  void Reflect(engine::Visitor& v) override;

  virtual Reward* CurrentReward() const = 0;
  virtual std::string CoinsText() const = 0;
  virtual bool ShouldShowChestRoom() const { return false; }
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  // Runs the callback once the chest room is over (at once without one).
  virtual void TryShowChestRoom(std::function<void()> callback);

  // Pays the reward times this multiplier on top of the level's; once per showing.
  void CollectReward(float multiplier = 1.f);
  void FinishScreen();
  void OnNextButtonClicked();

  engine::Button* NextButton() const { return _nextButton.Get(); }
  Reward* ShownReward() const { return _reward.Get(); }
  bool IsCollecting() const { return _isCollecting; }

 protected:
  // The game's balance settings, from the game manager.
  static GameSettings* Settings();
  LevelBase* CurrentLevel() const;
  // Asks the ad service for a rewarded video; the callback says whether it was watched.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult);
  // Asks the ad service for an interstitial; whether one plays is the service's decision.
  virtual void ShowInterstitial(const std::string& placement);

  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Text> _coinsText;
  std::string _coinsTextFormat = "+{0}";
  engine::Ref<engine::Transform> _coinSpawnPoint;
  float _delayToHide = 0.5f;
  SceneObjectsSwitcher _multiplierSwitcher;

  engine::Ref<LevelBase> _currentLevel;
  engine::Ref<Reward> _reward;

 private:
  void PreFinish();

  ButtonClickSubscription _next;
  bool _isCollecting = false;
};
