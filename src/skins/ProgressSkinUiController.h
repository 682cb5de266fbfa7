#pragma once
// The percent-progress bar of the offered skin: each showing (typically after a won level)
// adds a step, the bar fills with an animation in real time, and a full bar offers the skin.
// Leaving a full bar without a popup to take the skin in forfeits it.
#include <functional>
#include <string>

#include "core/Event.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class CommonProgressSkinScreen;
class ISkinReward;
class ProgressSkinSettings;

class ProgressSkinUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ProgressSkinUiController)

 public:
  void Reflect(engine::Visitor& v) override;

  Event<> OnCompleteFilling;
  Event<> OnShowProgressScreen;
  Event<> OnProgressScreenCompleted;

  // A show info carrying a skin (IUiProgressSkinInfo) sets the offered skin; without one the
  // store's current offer is shown when _useStoreOffer is set (the shop's progress strip).
  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide() override;

  void SetReward(ISkinReward* reward) { _reward = reward; }
  ISkinReward* Reward() const { return _reward; }
  bool IsCompleted() const { return _isCompleted; }
  bool IsCollected() const { return _isCollected; }
  float TargetFillAmount() const { return _targetFillAmount; }
  bool IsTargetCompleted() const;
  // The next step fills the bar.
  bool IsNextFillFinal() const;

  void Refresh();
  // One step of progress (never takes the skin by itself) and the bar's animation.
  void AddProgress();
  void RefreshWithAnimation();
  void StopAll();
  // The bar's buttons: a rewarded video for one more step, or for the skin at once.
  void AddProgressButtonClicked();
  void AddSkinButtonClicked();
  // The end of a rewarded video: a step more, or the skin at once.
  void OnAddProgressVideoEnded(bool watched);
  void OnAddSkinVideoEnded(bool watched);

 protected:
  // Through the game's ad manager; the outcome comes back once.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult);

 public:
  // Offers the skin of the full bar in the popup; the callback runs once the player has taken
  // or skipped it (at once when there is no popup to offer it in).
  void ShowProgressScreen(std::function<void()> callback);

 private:
  engine::Routine FillAfterDelay(float target, float fillTime);
  void SetText(int value);
  int Requirement() const;
  int Progress() const;

  engine::Ref<engine::Image> _progressImage;
  engine::Ref<engine::Text> _progressText;
  SceneObjectsSwitcher _completedProgressSwitcher;
  engine::Ref<engine::Button> _addProgressButton;
  engine::Ref<engine::Button> _addSkinButton;
  bool _isAutomaticControl = false;
  bool _useStoreOffer = false;
  float _animationDelayToFill = 1.f;
  float _animationFillTime = 1.f;
  SceneObjectsSwitcher _emptyRewardSwitcher;
  // The popup that lets the player take a full bar's skin; without one a full bar is lost.
  engine::Ref<CommonProgressSkinScreen> _progressSkinScreen;
  engine::Ref<ProgressSkinSettings> _skinSettings;

  ISkinReward* _reward = nullptr;
  bool _isCompleted = false;
  bool _isCollected = false;
  float _targetFillAmount = 0.f;
  engine::RoutineHandle _delayedFill;
  engine::Tween _fillTweener;
  ButtonClickSubscription _addProgressClick;
  ButtonClickSubscription _addSkinClick;
};
