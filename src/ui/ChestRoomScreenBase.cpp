#include "ui/ChestRoomScreenBase.h"

#include "ui/UiTexts.h"

#include "utils/StringUtils.h"

void ChestRoomScreenBase::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_bestRewardImage", _bestRewardImage);
  v("_rewardedKeysButton", _rewardedKeysButton);
  v("_noThanksButton", _noThanksButton);
  v("_continueButton", _continueButton);
  v("_noThanksShowUiElement", _noThanksShowUiElement);
  v("_hasRewardContinueElementsSwitcher", _hasRewardContinueElementsSwitcher);
  v("_noRewardContinueElementsSwitcher", _noRewardContinueElementsSwitcher);
  v("_canSpendKeysSwitcher", _canSpendKeysSwitcher);
  v("_addKeysText", _addKeysText);
  v("_addKeysTextFormat", _addKeysTextFormat);
}

void ChestRoomScreenBase::Create() {
  PopupBase::Create();
  // SEAM(chest-room): subscribe to every chest element's OnButtonDownEvent (remember it as
  // _lastPushedElement, then ChestRoomManager::Instance()->TryOpenSlot()) and to the manager's
  // OnOpenSlotEvent (RefreshKeys(false), then _lastPushedElement->SetRewarded(reward)),
  // OnAddSlotsEvent (SlotsAdded), OnBaseSlotsIsOver (BaseSlotsOver) and
  // OnAdditionalSlotsIsOver (AdditionalSlotsOver).
  engine::Ref<ChestRoomScreenBase> self(this);
  _continue.Add(_continueButton.Get(), [self] {
    if (self) self->ClosePopup();
  });
  _noThanks.Add(_noThanksButton.Get(), [self] {
    if (self) self->ClosePopup();
  });
  _rewardedKeys.Add(_rewardedKeysButton.Get(), [] {
    // SEAM(chest-room): ChestRoomManager::Instance()->TryAddSlots() (a rewarded video with the
    // placement "chest_room_add_slots"; the slots come with OnAddSlotsEvent).
  });
  // SEAM(chest-room): the count is the room settings' OpenSlotsCountPerAttempt (3 by default).
  if (engine::Text* label = _addKeysText.Get()) label->SetText(StringUtils::Format(UiTexts::Translate(_addKeysTextFormat), {"3"}));
}

void ChestRoomScreenBase::Show() {
  // SEAM(chest-room): number the chest elements 0, 1, 2 ... in list order (Index).
  _shouldHideInactiveKeys = false;
  const bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  // SEAM(chest-room): ChestRoomManager::Instance()->OpenChestRoom().
  _hasRewardContinueElementsSwitcher.SwitchActivity(false);
  _noRewardContinueElementsSwitcher.SwitchActivity(false);
  // SEAM(chest-room): _bestRewardImage shows ChestRoomManager::Instance()->BestReward()->Sprite().
  RefreshKeys(true);
}

void ChestRoomScreenBase::RefreshKeys(bool shouldRefresh) {
  // SEAM(chest-room): n = ChestRoomManager::Instance()->CurrentChestData().CanOpenSlotsCount;
  // with shouldRefresh, _keys is rebuilt for n icons; then n keys are lit without animation.
  // Until the room exists there is nothing to open.
  const int n = 0;
  (void)shouldRefresh;
  _canSpendKeysSwitcher.SwitchActivity(n > 0);
}

void ChestRoomScreenBase::BaseSlotsOver() {
  _hasRewardContinueElementsSwitcher.SwitchActivity(true);
  if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->ShowElement();
}

void ChestRoomScreenBase::SlotsAdded() {
  if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->HideElement();
  _hasRewardContinueElementsSwitcher.SwitchActivity(false);
  RefreshKeys(true);
}

void ChestRoomScreenBase::AdditionalSlotsOver() { _noRewardContinueElementsSwitcher.SwitchActivity(true); }

void ChestRoomScreenBase::InvokeHideCallback() {
  const bool pending = IsHidePending();
  PopupBase::InvokeHideCallback();
  // The hide right after creation ends no room: the room was never opened.
  if (pending && wasShowed) FinishChestRoom();
}

void ChestRoomScreenBase::FinishChestRoom() {
  // SEAM(chest-room): ChestRoomManager::Instance()->FinishChestRoom().
}
