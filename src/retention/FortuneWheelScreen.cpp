/*
 * Runs a spin from the click to the claimed prize. A click starts a free spin or first asks for a
 * video; when the wheel stops, the slice index is saved as the pending prize and offered in a
 * reward popup. Collecting the prize clears that key. The saved key, not a field, carries the
 * debt, so Show can offer it again and OnSpinClicked can refuse a new spin while it stands.
 */
#include "retention/FortuneWheelScreen.h"

#include <memory>

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainMoneyHandler.h"
#include "retention/RewardPopupBase.h"
#include "retention/RewardPopupShowInfo.h"
#include "ui/ScreensManager.h"
#include "services/AdvertisementManager.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void FortuneWheelScreen::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_wheel", _wheel);
  v("_spinButton", _spinButton);
  v("_freeSpinSwitcher", _freeSpinSwitcher);
  v("_prizeHeader", _prizeHeader);
}

void FortuneWheelScreen::Create() {
  PopupBase::Create();
  if (FortuneWheel* wheel = _wheel.Get()) wheel->Initialize(0);
}

bool FortuneWheelScreen::IsFreeSpinAvailable() {
  engine::SaveStore& saves = engine::SaveStore::Instance();
  if (!saves.KeyExists(LastFreeSpinKey)) return true;
  const TimePoint last = saves.Load<TimePoint>(LastFreeSpinKey, TimePoint::min());
  const TimePoint now = engine::DeviceClock::Now();
  // A last spin in the future (the clock was set back) counts as today's.
  if (last > now) return false;
  const engine::LocalCalendar::Date a = engine::LocalCalendar::DateOf(last);
  const engine::LocalCalendar::Date b = engine::LocalCalendar::DateOf(now);
  // The year is needed as well as the day of the year: day 40 of two different years is not the
  // same day.
  return a.year != b.year || a.dayOfYear != b.dayOfYear;
}

void FortuneWheelScreen::Show() {
  PopupBase::Show();
  _spinClick.Add(this, _spinButton.Get(), [this] {
    OnSpinClicked();
  });
  if (FortuneWheel* wheel = _wheel.Get())
    _stopped = wheel->OnStopped.SubscribeScoped(this, [this](int index) { OnWheelStopped(index); });
  Refresh();
  // A prize won but not claimed (the game was closed on it) is offered again.
  const int pending = engine::SaveStore::Instance().Load<int>(PendingPrizeKey, -1);
  if (pending >= 0) OfferPrize(pending);
}

// The prize subscription is not dropped here, so a claim made after this popup hides can still
// clear the debt.
void FortuneWheelScreen::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _spinClick.Remove();
  _stopped.Reset();
}

void FortuneWheelScreen::Refresh() {
  _freeSpinSwitcher.SwitchActivity(IsFreeSpinAvailable(), true);
  FortuneWheel* wheel = _wheel.Get();
  if (engine::Button* spin = _spinButton.Get()) spin->SetInteractable(!wheel || !wheel->IsSpinning());
}

void FortuneWheelScreen::OnSpinClicked() {
  FortuneWheel* wheel = _wheel.Get();
  if (!wheel || wheel->IsSpinning()) return;
  // There is room for one pending prize only; another spin would overwrite the unclaimed one.
  // Slice 0 is a valid prize, so -1 stands for none.
  if (engine::SaveStore::Instance().Load<int>(PendingPrizeKey, -1) >= 0) return;
  if (IsFreeSpinAvailable()) {
    Spin(true);
    return;
  }
  ShowRewardedVideo(SpinPlacement, engine::OwnedCallback(this, [this](bool watched) {
                      if (watched) Spin(false);
                    }));
}

void FortuneWheelScreen::Spin(bool isFree) {
  FortuneWheel* wheel = _wheel.Get();
  if (!wheel) return;
  // Remembered until the wheel stops, since only then is the free spin marked as used. A spin paid
  // for with a video leaves the date of the last free spin alone.
  _spinIsFree = isFree;
  if (engine::Button* spin = _spinButton.Get()) spin->SetInteractable(false);
  wheel->StartSpin();
}

void FortuneWheelScreen::OnWheelStopped(int index) {
  engine::SaveStore& saves = engine::SaveStore::Instance();
  {
    // The spin is used up and its prize owed in one write.
    engine::SaveStore::Batch batch(saves);
    if (_spinIsFree) saves.Save<TimePoint>(LastFreeSpinKey, engine::DeviceClock::Now());
    saves.Save<int>(PendingPrizeKey, index);
  }
  // Runs after the batch has closed, so the switcher reads the new free-spin date and the debt is
  // recorded before the prize is shown.
  Refresh();
  OfferPrize(index);
}

void FortuneWheelScreen::OfferPrize(int index) {
  FortuneWheel* wheel = _wheel.Get();
  Ardmoss::ResourcesFramework::RewardSO* reward = wheel ? wheel->RewardOf(index) : nullptr;
  if (!reward) {
    engine::ComponentLog::Error(*this, "slice " + std::to_string(index) + " has no prize; nothing is owed");
    // A debt that cannot be paid must go, or OnSpinClicked would refuse every later spin.
    engine::SaveStore::Instance().DeleteKey(PendingPrizeKey);
    return;
  }
  auto info = std::make_shared<RewardPopupShowInfo>();
  info->mainReward = reward;
  info->headerText = _prizeHeader;
  ScreensManager* screens = ScreensManager::Instance();
  RewardPopupBase* popup = screens ? screens->ShowPopup<RewardPopupBase>(info) : nullptr;
  // Without a popup the key stays, and the next Show offers the prize again.
  if (!popup) return;
  _prizeCollected = popup->OnRewardCollected.SubscribeScoped(this, [this](Ardmoss::ResourcesFramework::RewardSO*) {
    {
      // The prize is in the wallet: the wallet and the cleared debt reach the disk together.
      engine::SaveStore::Batch batch(engine::SaveStore::Instance());
      engine::SaveStore::Instance().DeleteKey(PendingPrizeKey);
      if (MainMoneyHandler::HasInstance()) MainMoneyHandler::Instance()->SaveData();
    }
    // One claim settles the debt, so the subscription ends with it.
    _prizeCollected.Reset();
    Refresh();
  });
}

void FortuneWheelScreen::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}
