#pragma once
// The wheel popup: one free spin a calendar day, more for a rewarded video. The prize of a
// spin is kept as pending until it is claimed, so closing the game on the prize popup
// loses nothing, and a clock set back never gives a second free spin.
#include <chrono>

#include "core/Subscription.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "retention/FortuneWheel.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"
#include "utils/SceneObjectsSwitcher.h"

class RewardPopupBase;

class FortuneWheelScreen : public PopupBase {
  ENGINE_TYPE(FortuneWheelScreen)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* SpinPlacement = "wheel_spin";
  static constexpr const char* LastFreeSpinKey = "fortune_wheel_last_free_spin";
  static constexpr const char* PendingPrizeKey = "fortune_wheel_pending_prize";

  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void OnSpinClicked();

  // Whether today's free spin is still there.
  static bool IsFreeSpinAvailable();
  FortuneWheel* Wheel() const { return _wheel.Get(); }
  engine::Button* SpinButton() const { return _spinButton.Get(); }

 protected:
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult);

 private:
  void Refresh();
  void Spin(bool isFree);
  void OnWheelStopped(int index);
  void OfferPrize(int index);

  engine::Ref<FortuneWheel> _wheel;
  engine::Ref<engine::Button> _spinButton;
  // Enabled side: the free spin; disabled side: a spin for a video.
  SceneObjectsSwitcher _freeSpinSwitcher;
  std::string _prizeHeader = "YOU WON!";

  bool _spinIsFree = false;
  ButtonClickSubscription _spinClick;
  Subscription _stopped;
  Subscription _prizeCollected;
};
