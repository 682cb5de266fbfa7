#include "retention/DailyRewardButton.h"

#include "platform/scene/GameObject.h"
#include "retention/DailyRewardManager.h"

void DailyRewardButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_availableSwitcher", _availableSwitcher);
  v("_root", _root);
}

void DailyRewardButton::Show() {
  engine::Ref<DailyRewardButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) self->OnClicked();
  });
  if (DailyRewardManager* manager = DailyRewardManager::Instance())
    _claimed = manager->OnRewardClaimed.SubscribeScoped(this, [this](int) { Refresh(); });
  Refresh();
}

void DailyRewardButton::Hide() {
  _click.Remove();
  _claimed.Reset();
}

void DailyRewardButton::OnClicked() {
  if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->StartDailyReward(true);
  Refresh();
}

void DailyRewardButton::Refresh() {
  DailyRewardManager* manager = DailyRewardManager::Instance();
  DailyRewardGameDataSO* data = manager ? manager->GameData() : nullptr;
  const bool anyLeft = data && manager->PlayerData().nextToReceiveIndex < data->RewardsCount();
  _availableSwitcher.SwitchActivity(anyLeft && manager->CanReceiveReward(), true);
  engine::GameObject* root = _root ? _root.Get() : gameObject();
  root->SetActive(anyLeft);
}
