/*
 * Builds one element per day of the reward page and wires the claim button while the popup is up.
 * Initialize fills the elements, Show adds the click listener, and Hide or a claim removes it. A
 * claim goes first to the daily reward manager and then asks the screens manager to hide this
 * popup, which is passed the default hide info.
 */
#include "retention/BaseDailyRewardScreen.h"

#include <memory>

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "retention/DailyRewardManager.h"
#include "retention/DailyRewardScreenInfo.h"
#include "ui/ScreenBaseHideInfo.h"
#include "ui/ScreensManager.h"
#include "utils/TemplateCopies.h"

void BaseDailyRewardScreen::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("rewardElementTemplate", rewardElementTemplate);
  v("rewardElementsRoot", rewardElementsRoot);
  v("claimButton", claimButton);
}

void BaseDailyRewardScreen::ClearElements() { TemplateCopies::Drop(_elements); }

void BaseDailyRewardScreen::Initialize(const ScreenShowInfoPtr& info) {
  PopupBase::Initialize(info);
  const auto* daily = dynamic_cast<const DailyRewardScreenInfo*>(info.get());
  if (!daily) return;
  ClearElements();
  DailyRewardScreenElement* prototype = rewardElementTemplate.Get();
  if (!prototype || !rewardElementsRoot) {
    engine::ComponentLog::Error(*this, "has no reward element template or root: the days are not shown");
    return;
  }
  const DailyRewardsStack& page = daily->dailyRewardsStack;
  for (int i = 0; i < static_cast<int>(page.stack.size()); ++i) {
    DailyRewardScreenElement* element = TemplateCopies::Make(prototype, rewardElementsRoot.Get());
    if (!element) continue;
    // With current index 2 on a page of 5, days 0 and 1 are received, day 2 is the current one and
    // days 3 and 4 are not received.
    const DailyRewardStates state = i < page.currentRewardIndexInStack    ? DailyRewardStates::Received
                                    : i == page.currentRewardIndexInStack ? DailyRewardStates::CurrentReceive
                                                                          : DailyRewardStates::NotReceived;
    element->Initialize(page.stack[i], state);
    _elements.emplace_back(element);
  }
}

void BaseDailyRewardScreen::Show() {
  PopupBase::Show();
  _claimClick.Add(this, claimButton.Get(), [this] {
    OnClaimButtonDown();
  });
}

void BaseDailyRewardScreen::Hide(const ScreenHideInfoPtr& data) {
  // Works on a copy, or on a fresh info when none is given, so forcing the animation does not
  // change the caller's object.
  auto info = data ? std::make_shared<ScreenBaseHideInfo>(*data) : std::make_shared<ScreenBaseHideInfo>();
  info->ShouldHideWithAnimation = true;
  PopupBase::Hide(info);
  _claimClick.Remove();
}

void BaseDailyRewardScreen::OnClaimButtonDown() {
  // One claim per showing: the button is let go before anything is paid.
  _claimClick.Remove();
  if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->RewardClaimed();
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HidePopup(this, ScreensManager::GetDefaultHideInfo());
}
