/*
 * Drives the percent-progress bar: a step is collected into the offered skin, then the bar
 * animates from its present fill to the new one. Control runs from Show through AddProgress,
 * RefreshWithAnimation and FillAfterDelay, and ends in Refresh and OnCompleteFilling. The numbers
 * are read back from the reward each time; this class keeps only flags, the target fill and the
 * running animation. A reward has to be set before Show, by Initialize or SetReward, because Hide
 * drops it.
 */
#include "skins/ProgressSkinUiController.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/OwnedCallback.h"
#include "platform/scene/SubscriptionOwner.h"
#include "services/AdvertisementManager.h"
#include "skins/CommonProgressSkinScreen.h"
#include "skins/CommonProgressSkinScreenInfo.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/ISkinReward.h"
#include "skins/IUiProgressSkinInfo.h"
#include "skins/ProgressSkinSettings.h"
#include "skins/SkinUnlockTypes.h"
#include "ui/ScreensManager.h"
#include "utils/StringUtils.h"

void ProgressSkinUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_progressImage", _progressImage);
  v("_progressText", _progressText);
  v("_completedProgressSwitcher", _completedProgressSwitcher);
  v("_addProgressButton", _addProgressButton);
  v("_addSkinButton", _addSkinButton);
  v("_isAutomaticControl", _isAutomaticControl);
  v("_useStoreOffer", _useStoreOffer);
  v("_animationDelayToFill", _animationDelayToFill);
  v("_animationFillTime", _animationFillTime);
  v("_emptyRewardSwitcher", _emptyRewardSwitcher);
  v("_progressSkinScreen", _progressSkinScreen);
  v("_skinSettings", _skinSettings);
}

void ProgressSkinUiController::Initialize(const ScreenShowInfoPtr& info) {
  // A carrier wins even when its reward is null, so the store's offer is not used then. With
  // neither source, a reward set earlier stays.
  if (auto* carrier = dynamic_cast<const IUiProgressSkinInfo*>(info.get()))
    _reward = carrier->Reward();
  else if (_useStoreOffer)
    if (DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance()) _reward = skins->GetProgressSkin();
}

// Zero means no reward or no percent requirement, and the fill calculations treat it as a full
// bar.
int ProgressSkinUiController::Requirement() const {
  return _reward ? _reward->GetSkinInfo(SkinGetType::PercentProgress).Value : 0;
}
int ProgressSkinUiController::Progress() const {
  return _reward ? _reward->GetSkinProgressInfo(SkinGetType::PercentProgress).Value : 0;
}
bool ProgressSkinUiController::IsTargetCompleted() const { return std::fabs(_targetFillAmount - 1.f) < 1e-4f; }
// Ask before the step is added: with a requirement of 100 and a step of 20, progress 80 gives true
// and 60 gives false.
bool ProgressSkinUiController::IsNextFillFinal() const {
  const int step = _skinSettings ? _skinSettings->ProgressForAdd : 20;
  return _reward && Progress() + step >= Requirement();
}

void ProgressSkinUiController::Show() {
  _isCompleted = false;
  _emptyRewardSwitcher.SwitchActivity(_reward == nullptr);
  if (!_reward) return;
  _addProgressClick.Add(this, _addProgressButton.Get(), [this] { AddProgressButtonClicked(); });
  _addSkinClick.Add(this, _addSkinButton.Get(), [this] { AddSkinButtonClicked(); });
  // Puts the bar at the progress held so far, which is where the animation of a new step starts.
  Refresh();
  // Refresh has just set _isCollected, so both branches clear it again, AddProgress doing so
  // itself.
  if (_isAutomaticControl)
    AddProgress();
  else
    _isCollected = false;
}

void ProgressSkinUiController::Hide() {
  _addProgressClick.Remove();
  _addSkinClick.Remove();
  // Without a popup to take it in, a full bar's skin is lost when the bar goes; a strip that
  // only shows the store's offer takes nothing away.
  if (_reward && _isCompleted && !_progressSkinScreen && !_useStoreOffer) _reward->ResetProgressSkin();
  StopAll();
  _reward = nullptr;
}

void ProgressSkinUiController::SetText(int value) {
  const std::string format = _skinSettings ? _skinSettings->ProgressTextFormat : std::string("{0}%");
  if (engine::Text* text = _progressText.Get()) text->SetText(StringUtils::Format(format, {std::to_string(value)}));
}

void ProgressSkinUiController::Refresh() {
  if (!_reward) return;
  const int target = Requirement();
  const int progress = Progress();
  // Progress 40 of 100 fills 0.4; a requirement of zero shows a full bar instead of dividing by
  // it.
  if (engine::Image* bar = _progressImage.Get())
    bar->SetFillAmount(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.f);
  // Progress 120 of 100 is written as 100. The inner max keeps the upper bound from falling below
  // the lower one, which std::clamp does not allow.
  SetText(std::clamp(progress, 0, std::max(0, target)));
  const bool completed = _reward->IsProgressCompleted(SkinGetType::PercentProgress);
  _completedProgressSwitcher.SwitchActivity(completed);
  _isCompleted = completed;
  _isCollected = true;
}

void ProgressSkinUiController::AddProgress() {
  if (!_reward) return;
  _isCollected = false;
  const int step = _skinSettings ? _skinSettings->ProgressForAdd : 20;
  // The false keeps a step that fills the bar from taking the skin at once.
  _reward->Collect(SkinValue(step, SkinGetType::PercentProgress, SkinUnlockTypes::PercentProgress), false);
  RefreshWithAnimation();
}

void ProgressSkinUiController::RefreshWithAnimation() {
  // A step added while the bar still moves must end the old animation first, or two would write to
  // the same bar.
  StopAll();
  if (!_reward) return;
  const int target = Requirement();
  _targetFillAmount =
      std::clamp(target > 0 ? static_cast<float>(Progress()) / static_cast<float>(target) : 1.f, 0.f, 1.f);
  engine::Image* bar = _progressImage.Get();
  // A bar already at its target gets a fill time of zero, but the routine still runs so that
  // OnCompleteFilling is raised.
  const bool alreadyThere = bar && std::fabs(bar->FillAmount() - _targetFillAmount) < 1e-4f;
  _delayedFill = StartCoroutine(FillAfterDelay(_targetFillAmount, alreadyThere ? 0.f : _animationFillTime));
}

engine::Routine ProgressSkinUiController::FillAfterDelay(float target, float fillTime) {
  co_await engine::WaitForSecondsRealtime{_animationDelayToFill};
  engine::Ref<engine::Image> bar(_progressImage.Get());
  // Read after the delay and captured by value, like the bar, because the tween goes on after this
  // routine has ended.
  const float requirement = static_cast<float>(Requirement());
  const float from = bar ? bar->FillAmount() : target;
  _fillTweener = engine::Tween::Virtual(from, target, fillTime,
                                        [this, bar, requirement](float fill) {
                                          if (bar) bar->SetFillAmount(fill);
                                          // The cast drops the fraction, so a fill of 0.255 of 100
                                          // shows 25; Refresh writes the exact number at the end.
                                          SetText(static_cast<int>(requirement * fill));
                                        })
                     .SetUpdate(true)
                     .SetLink(this)
                     .OnComplete([this] {
                       // Refresh comes first so that listeners of the event find IsCompleted up to
                       // date.
                       Refresh();
                       OnCompleteFilling.Invoke();
                     });
}

void ProgressSkinUiController::StopAll() {
  // The animation is either waiting in the routine or running in the tween, so both have to be
  // stopped.
  if (_delayedFill.IsRunning()) StopCoroutine(_delayedFill);
  _fillTweener.Kill();
}

void ProgressSkinUiController::AddProgressButtonClicked() {
  ShowRewardedVideo(_skinSettings ? _skinSettings->AddProgressAdPlacement : ProgressSkinSettings().AddProgressAdPlacement,
                    engine::OwnedCallback(this, [this](bool watched) { OnAddProgressVideoEnded(watched); }));
}

void ProgressSkinUiController::AddSkinButtonClicked() {
  ShowRewardedVideo(_skinSettings ? _skinSettings->AddSkinAdPlacement : ProgressSkinSettings().AddSkinAdPlacement,
                    engine::OwnedCallback(this, [this](bool watched) { OnAddSkinVideoEnded(watched); }));
}

void ProgressSkinUiController::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}

void ProgressSkinUiController::OnAddProgressVideoEnded(bool watched) {
  if (watched) AddProgress();
}

void ProgressSkinUiController::OnAddSkinVideoEnded(bool watched) {
  // Hide may have dropped the reward while the video was playing.
  if (!watched || !_reward) return;
  // Cleared so that a later Hide does not reset the progress of the skin just taken.
  _isCompleted = false;
  // Set before Collect, which takes no argument that could carry the unlock type.
  _reward->SetUnlockType(SkinUnlockTypes::PercentProgress);
  _reward->Collect();
}

void ProgressSkinUiController::ShowProgressScreen(std::function<void()> callback) {
  auto info = std::make_shared<CommonProgressSkinScreenInfo>();
  info->SetReward(_reward);
  // The caller's callback runs even when this controller is gone first.
  info->Callback = [owner = engine::SubscriptionOwner(this, engine::SubscriptionLifetime::UntilDestroyed), this, callback] {
    if (callback) callback();
    // Checked after the callback, since the callback itself may destroy this controller.
    if (owner.Alive()) OnProgressScreenCompleted.Invoke();
  };
  ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
  // ShowPopup stands last, so it is tried only when there is a popup, a reward and a manager. If
  // one is missing or the popup does not open, the callback runs at once and OnShowProgressScreen
  // is not raised.
  if (!_progressSkinScreen || !_reward || !screens || !screens->ShowPopup<CommonProgressSkinScreen>(info)) {
    info->Callback();
    return;
  }
  OnShowProgressScreen.Invoke();
}
