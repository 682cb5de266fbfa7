/*
 * Shows one mission and acts on its two buttons. Initialize binds the mission and the clicks, and
 * Refresh redraws everything from the mission's current state. A skip goes through the manager by
 * type, while a claim goes straight to the mission, whose event leads the manager to replace it.
 */
#include "retention/DailyMissionUiElement.h"

#include <algorithm>

#include "retention/RewardUIElement.h"
#include "retention/DailyMissionManager.h"
#include "utils/StringUtils.h"

void DailyMissionUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_targetText", _targetText);
  v("_progressText", _progressText);
  v("_progressFill", _progressFill);
  v("_rewardText", _rewardText);
  v("_claimButton", _claimButton);
  v("_completedSwitcher", _completedSwitcher);
  v("_skipButton", _skipButton);
  v("_skipText", _skipText);
  v("_skipSpend", _skipSpend);
}

void DailyMissionUiElement::Initialize(const std::string& type, DailyMissionBase* mission) {
  _type = type;
  _mission = mission;
  _click.Add(this, _claimButton.Get(), [this] {
    OnClaimClicked();
  });
  _skipClick.Add(this, _skipButton.Get(), [this] {
    OnSkipClicked();
  });
  Refresh();
}

void DailyMissionUiElement::Refresh() {
  // After a claim click the mission is null, and a late refresh leaves the element as it is.
  if (!_mission) return;
  DailyMissionSettings* settings = _mission->MissionSettings();
  if (engine::Text* target = _targetText.Get())
    target->SetText(settings ? StringUtils::Format(settings->DailyMissionTarget, {std::to_string(_mission->TargetValue())})
                             : _type);
  if (engine::Text* progress = _progressText.Get()) progress->SetText(_mission->CurrentProgressText());
  // The counter is not capped at the target: 7 of 5 is 1.4, drawn as a full bar.
  if (engine::Image* fill = _progressFill.Get()) fill->SetFillAmount(std::clamp(_mission->CurrentProgress(), 0.f, 1.f));
  if (engine::Text* reward = _rewardText.Get()) {
    reward->SetText(RewardUIElement::RewardString(settings ? settings->Reward.Get() : nullptr));
  }
  _completedSwitcher.SwitchActivity(_mission->IsCompleted(), true);
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(_mission->IsCompleted());
  if (engine::Button* skip = _skipButton.Get()) {
    SpendSettingsBase* spend = _skipSpend.Get();
    skip->gameObject()->SetActive(spend && !_mission->IsCompleted());
    skip->SetInteractable(spend && spend->CanSpend());
    if (engine::Text* text = _skipText.Get(); text && spend) text->SetText(spend->Text());
  }
}

void DailyMissionUiElement::OnSkipClicked() {
  SpendSettingsBase* spend = _skipSpend.Get();
  // Tested again at the click, since the state may have changed after the last Refresh.
  if (!_mission || _mission->IsCompleted() || !spend || !spend->CanSpend()) return;
  // The mission is found again by type once paid: the set may change while a video plays.
  const std::string type = _type;
  // The callback captures a copy of the type and not this, so it does not depend on the element
  // still existing.
  spend->TrySpend([type](bool paid) {
    if (!paid) return;
    if (DailyMissionManager* missions = DailyMissionManager::Instance()) missions->SkipMission(type);
  });
}

void DailyMissionUiElement::OnClaimClicked() {
  DailyMissionBase* mission = _mission;
  if (!mission || !mission->IsCompleted()) return;
  // Once: the element lets go of the mission before it is paid and replaced.
  _mission = nullptr;
  _click.Remove();
  // Kept as the last step: the claim makes the manager raise OnMissionsChanged, and the open popup
  // then drops this element and builds new ones.
  mission->ClaimRewardMission();
}
