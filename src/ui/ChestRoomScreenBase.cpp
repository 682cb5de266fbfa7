/*
 * Stands between the player's taps and the ChestRoomManager. Create connects slots, manager events
 * and buttons; a tapped slot is remembered, the manager is asked to open one, and its
 * OnOpenSlotEvent brings the reward back to the remembered slot. Show opens the room if the popup
 * was not already active, and the hide callback finishes it. In between, the manager's slot events
 * decide which continue elements are on.
 */
#include "ui/ChestRoomScreenBase.h"

#include "finish/ChestRoomManager.h"
#include "platform/scene/ComponentLog.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

void ChestRoomScreenBase::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_bestRewardImage", _bestRewardImage);
  v("_rewardedKeysButton", _rewardedKeysButton);
  v("_noThanksButton", _noThanksButton);
  v("_continueButton", _continueButton);
  v("_noThanksShowUiElement", _noThanksShowUiElement);
  v("_chestRoomElements", _chestRoomElements);
  v("_hasRewardContinueElementsSwitcher", _hasRewardContinueElementsSwitcher);
  v("_noRewardContinueElementsSwitcher", _noRewardContinueElementsSwitcher);
  v("_canSpendKeysSwitcher", _canSpendKeysSwitcher);
  v("_addKeysText", _addKeysText);
  v("_addKeysTextFormat", _addKeysTextFormat);
  v("_keys", _keys);
}

void ChestRoomScreenBase::Create() {
  PopupBase::Create();
  ChestRoomManager* manager = ChestRoomManager::Instance();
  for (const auto& element : _chestRoomElements) {
    if (!element) continue;
    _subscriptions.push_back(element->OnButtonDownEvent.SubscribeScoped(this, [this](ChestRoomElementBase* pushed) {
      // Has to be stored before TryOpenSlot: the event that answers carries just the reward, and
      // its handler finds the slot through this field, even if it is raised within the call.
      _lastPushedElement = pushed;
      ChestRoomManager::Instance()->TryOpenSlot();
    }));
  }
  _subscriptions.push_back(
      manager->OnOpenSlotEvent.SubscribeScoped(this, [this](Ardmoss::ResourcesFramework::RewardSO* reward) {
        RefreshKeys(false);
        if (ChestRoomElementBase* element = _lastPushedElement.Get()) element->SetRewarded(reward);
      }));
  _subscriptions.push_back(manager->OnAddSlotsEvent.SubscribeScoped(this, [this] { SlotsAdded(); }));
  _subscriptions.push_back(manager->OnBaseSlotsIsOver.SubscribeScoped(this, [this] { BaseSlotsOver(); }));
  _subscriptions.push_back(manager->OnAdditionalSlotsIsOver.SubscribeScoped(this, [this] { AdditionalSlotsOver(); }));
  _continue.Add(this, _continueButton.Get(), [this] {
    ClosePopup();
  });
  _noThanks.Add(this, _noThanksButton.Get(), [this] {
    ClosePopup();
  });
  _rewardedKeys.Add(this, _rewardedKeysButton.Get(), [] { ChestRoomManager::Instance()->TryAddSlots(); });
  const ChestRoomSettings* settings = manager->Settings();
  // The count is put into the translated text, so 3 slots per attempt passes "3" to the format;
  // without settings it passes "0".
  const int perAttempt = settings ? settings->OpenSlotsCountPerAttempt : 0;
  if (engine::Text* label = _addKeysText.Get())
    label->SetText(StringUtils::Format(UiTexts::Translate(_addKeysTextFormat), {std::to_string(perAttempt)}));
}

void ChestRoomScreenBase::Show() {
  // Numbered ahead of PopupBase::Show so that slots know their place before they appear; a 3D slot
  // computes its delay from it.
  for (size_t i = 0; i < _chestRoomElements.size(); ++i)
    if (ChestRoomElementBase* element = _chestRoomElements[i].Get()) element->Index = static_cast<int>(i);
  _shouldHideInactiveKeys = false;
  // Read before PopupBase::Show, which can change it. A repeated Show on an active popup stops
  // after the base call, so it neither opens the room again nor forgets the last tapped slot.
  const bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _lastPushedElement = nullptr;
  OpenChestRoom();
  _hasRewardContinueElementsSwitcher.SwitchActivity(false);
  _noRewardContinueElementsSwitcher.SwitchActivity(false);
  // The way out without more keys is offered once these keys are used.
  if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->HideElement();
  // With no best reward the sprite is set to an empty name, so a prize from an earlier room is not
  // kept.
  if (engine::Image* prize = _bestRewardImage.Get()) {
    Ardmoss::ResourcesFramework::RewardSO* best = ChestRoomManager::Instance()->BestReward();
    prize->SetSprite(best ? best->Sprite() : std::string());
  }
  RefreshKeys(true);
  // A room with nothing to open lets the player straight out.
  if (!_isRoomOpened) AdditionalSlotsOver();
}

void ChestRoomScreenBase::OpenChestRoom() {
  _isRoomOpened = false;
  if (_chestRoomElements.empty()) {
    // The keys stay with the player: there is nothing here to spend them on.
    engine::ComponentLog::Error(*this, "Screens/" + ScreenName() + " has no chest slots (_chestRoomElements); the room stays shut");
    return;
  }
  ChestRoomManager::Instance()->OpenChestRoom();
  // Takes the manager's word instead of assuming that the room opened. If it did not, RefreshKeys
  // counts no keys and Show turns on the elements for leaving.
  _isRoomOpened = ChestRoomManager::Instance()->IsOpened();
}

void ChestRoomScreenBase::RefreshKeys(bool shouldRefresh) {
  // The chest data is read just while the room is open; otherwise the count is 0, which also
  // switches off the elements for spending keys.
  const int n = _isRoomOpened ? ChestRoomManager::Instance()->CurrentChestData().CanOpenSlotsCount : 0;
  KeysRow* keys = _keys.Get();
  // A refresh is asked for when the room opens or slots are added. After a slot is opened, the row
  // gets just its new count.
  if (keys && shouldRefresh) keys->Refresh(n);
  _canSpendKeysSwitcher.SwitchActivity(n > 0);
  if (keys) keys->SetKeysCount(n, false);
}

// Turns on the has-reward elements and the no-thanks element together; SlotsAdded takes both back
// when the manager grants more slots.
void ChestRoomScreenBase::BaseSlotsOver() {
  _hasRewardContinueElementsSwitcher.SwitchActivity(true);
  if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->ShowElement();
}

void ChestRoomScreenBase::SlotsAdded() {
  if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->HideElement();
  _hasRewardContinueElementsSwitcher.SwitchActivity(false);
  RefreshKeys(true);
}

// Reached in two ways: the manager reports that the added slots are used up, or Show finds that
// the room did not open.
void ChestRoomScreenBase::AdditionalSlotsOver() { _noRewardContinueElementsSwitcher.SwitchActivity(true); }

void ChestRoomScreenBase::InvokeHideCallback() {
  // Read before the base call, which may clear the pending state; reading it afterwards could miss
  // the hide and leave the room unfinished.
  const bool pending = IsHidePending();
  PopupBase::InvokeHideCallback();
  // The hide right after creation ends no room: the room was never opened.
  if (pending && wasShowed) FinishChestRoom();
}

void ChestRoomScreenBase::FinishChestRoom() {
  // Cleared before the manager is told, so a key refresh set off by that call already counts 0
  // instead of reading the finished room's data.
  _isRoomOpened = false;
  ChestRoomManager::Instance()->FinishChestRoom();
}
