/*
 * Runs a chest room visit from key check to closing. OpenChestRoom draws the rewards for every
 * attempt up front, spends the keys and stores the result as the current data. TryOpenSlot then
 * uses up slots and reports each reward by event, and TryAddSlots offers a rewarded video for the
 * next attempt's slots. FinishChestRoom closes the visit and brings the banner back if the
 * settings control it.
 */
#include "finish/ChestRoomManager.h"

#include "platform/scene/OwnedCallback.h"
#include "utils/RandomUtils.h"
#include "platform/scene/ComponentLog.h"
#include "resources/KeysCurrencyHandler.h"
#include "services/AdvertisementManager.h"
#include "services/BannerController.h"

using Ardmoss::ResourcesFramework::KeysCurrencyHandler;

void ChestRoomManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_chestRoomSettings", _chestRoomSettings);
}

bool ChestRoomManager::CanShowScreen() const {
  const ChestRoomSettings* settings = _chestRoomSettings.Get();
  if (!settings) return false;
  if (KeysCurrencyHandler::Instance()->Balance() < settings->CurrencyForOpenRoom) return false;
  // Keys spent on a room with nothing in it would be lost: keep them for a room that pays.
  if (settings->BaseRewards.empty()) return false;
  return true;
}

void ChestRoomManager::OpenChestRoom() {
  ChestRoomSettings* settings = _chestRoomSettings.Get();
  if (!settings) {
    engine::ComponentLog::Error(*this, "has no chest room settings (Prefabs/ChestRoomManager); the room stays shut");
    // Dropping the previous visit's data leaves no slots, so TryOpenSlot does nothing after a
    // failed opening.
    _currentChestData = {};
    _bestReward = nullptr;
    return;
  }
  // Through the banner's controller, so it knows whether the banner is up.
  if (settings->ShouldControlBanner) BannerController::Instance()->HideBanner();
  // The first attempt is free of the unlock count: 2 unlocks make 3 reward lists.
  const int attempts = settings->UnlockAttempts + 1;
  std::vector<std::vector<RewardRef>> lists(static_cast<size_t>(attempts));
  _bestReward = nullptr;
  // Counts the attempts that may still hold the best reward. With 3 attempts and a minimum index
  // of 1 it starts at 2: attempt 1 decides at random, and if it misses, attempt 2 is forced.
  int remaining = attempts - settings->BestRewardAttemptIndexMin;
  for (int i = 0; i < attempts; ++i) {
    const int count = i == 0 ? settings->StartOpenSlotsCount : settings->OpenSlotsCountPerAttempt;
    bool shouldGetBest = false;
    // The search goes on until a best reward was really returned, so an attempt that was asked for
    // one and gave none does not end it.
    if (i >= settings->BestRewardAttemptIndexMin && !_bestReward) {
      shouldGetBest = remaining <= 1 || RandomUtils::RandomBool();
      --remaining;
    }
    ChestRoomRewardsReturnData data;
    settings->GetRewards(data, shouldGetBest, count);
    if (shouldGetBest) _bestReward = data.bestReward;
    lists[static_cast<size_t>(i)] = std::move(data.rewards);
  }
  SpendChestRoomCurrency();
  // The counts given here must match the lists built above: the unlock count without the first
  // attempt makes the data start at list 0.
  _currentChestData = ChestRoomChestData(settings->StartOpenSlotsCount, settings->OpenSlotsCountPerAttempt,
                                         settings->UnlockAttempts, std::move(lists));
  _isOpened = true;
}

void ChestRoomManager::SpendChestRoomCurrency() {
  const ChestRoomSettings* settings = _chestRoomSettings.Get();
  KeysCurrencyHandler* keys = KeysCurrencyHandler::Instance();
  if (settings && !settings->ShouldSpendAllCurrency) keys->TrySpend(settings->CurrencyForOpenRoom);
  else keys->TrySpend(keys->Balance());
}

void ChestRoomManager::TryOpenSlot() {
  if (_currentChestData.CanOpenSlotsCount <= 0) return;
  RewardRef reward = _currentChestData.GetReward();
  // The slot is used up even when no reward was found, so the visit can still reach its end.
  --_currentChestData.CanOpenSlotsCount;
  if (!reward) engine::ComponentLog::Error(*this, "an opened slot held no reward (an attempt with fewer rewards than slots)");
  OnOpenSlotEvent.Invoke(reward.Get());
  if (_currentChestData.CanOpenSlotsCount <= 0) {
    // Which event fires depends on the attempts left, not on which attempt just ended. With no
    // unlocks at all, the first attempt already ends with OnAdditionalSlotsIsOver; with 2 unlocks,
    // OnBaseSlotsIsOver comes after the first and the second.
    if (_currentChestData.AttemptsLeft <= 0) OnAdditionalSlotsIsOver.Invoke();
    else OnBaseSlotsIsOver.Invoke();
  }
}

void ChestRoomManager::TryAddSlots() {
  // Slots bought while some are still closed would draw from the next attempt's list and
  // strand the rest of this one, so more come only once these are used.
  if (_currentChestData.CanOpenSlotsCount > 0 || _currentChestData.AttemptsLeft <= 0) return;
  // Nothing is granted until the video reports that it was watched; any other result leaves slots
  // and attempts as they were.
  ShowVideo(AddSlotsPlacement, engine::OwnedCallback(this, [this](bool watched) {
              if (watched) AddSlots();
            }));
}

void ChestRoomManager::ShowVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}

void ChestRoomManager::AddSlots() {
  // The attempt is checked again at the moment of granting, because the state may have changed
  // while the video played. Listeners hear of new slots only if they were added.
  if (!_currentChestData.AddSlots()) return;
  OnAddSlotsEvent.Invoke();
}

void ChestRoomManager::FinishChestRoom() {
  if (const ChestRoomSettings* settings = _chestRoomSettings.Get(); settings && settings->ShouldControlBanner)
    BannerController::Instance()->ShowBanner();
  _isOpened = false;
}

// Overwrites the caller's reference with a draw from the current attempt, or with none when that
// list is empty. The slot count is not touched and no event is raised.
void ChestRoomManager::AddRewardToPlayer(RewardRef& reward) { reward = _currentChestData.GetReward(); }
