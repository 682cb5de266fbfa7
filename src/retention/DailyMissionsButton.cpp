/*
 * Opens the missions popup from the menu and redraws the button as the manager's missions change,
 * subscribed only between Show and Hide.
 */
#include "retention/DailyMissionsButton.h"

#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionsScreen.h"
#include "ui/ScreensManager.h"

void DailyMissionsButton::Show() {
  if (DailyMissionManager* missions = DailyMissionManager::Instance()) {
    _completed = missions->OnAnyMissionCompleted.SubscribeScoped(this, [this] { Refresh(); });
    // Needed beside completion: a skip or a claim changes what is waiting without raising
    // OnAnyMissionCompleted.
    _changed = missions->OnMissionsChanged.SubscribeScoped(this, [this] { Refresh(); });
  }
  RetentionMenuButton::Show();
}

void DailyMissionsButton::Hide() {
  RetentionMenuButton::Hide();
  _completed.Reset();
  _changed.Reset();
}

void DailyMissionsButton::OnClicked() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowPopup<DailyMissionsScreen>();
}

bool DailyMissionsButton::IsSomethingWaiting() {
  DailyMissionManager* missions = DailyMissionManager::Instance();
  return missions && missions->AnyMissionToClaim();
}
