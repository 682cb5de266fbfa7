/*
 * Keeps a menu button in step with the daily reward manager: it redraws when a reward is claimed
 * and hides once none is left to receive.
 */
#include "retention/DailyRewardButton.h"

#include "retention/DailyRewardManager.h"

void DailyRewardButton::Reflect(engine::Visitor& v) {
  RetentionMenuButton::Reflect(v);
  v("_root", _root);
}

void DailyRewardButton::Show() {
  if (DailyRewardManager* manager = DailyRewardManager::Instance())
    _claimed = manager->OnRewardClaimed.SubscribeScoped(this, [this](int) { Refresh(); });
  RetentionMenuButton::Show();
}

void DailyRewardButton::Hide() {
  RetentionMenuButton::Hide();
  _claimed.Reset();
}

void DailyRewardButton::OnClicked() {
  if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->StartDailyReward(true);
  // Redraws even if the call above raised no OnRewardClaimed.
  Refresh();
}

bool DailyRewardButton::IsSomethingWaiting() {
  DailyRewardManager* manager = DailyRewardManager::Instance();
  return manager && manager->CanReceiveReward();
}

void DailyRewardButton::Refresh() {
  RetentionMenuButton::Refresh();
  DailyRewardManager* manager = DailyRewardManager::Instance();
  DailyRewardGameDataSO* data = manager ? manager->GameData() : nullptr;
  // With 7 rewards, index 6 still shows the button and 7 hides it; no manager or no data hides it
  // too.
  const bool anyLeft = data && manager->PlayerData().nextToReceiveIndex < data->RewardsCount();
  engine::GameObject* root = _root ? _root.Get() : gameObject();
  root->SetActive(anyLeft);
}
