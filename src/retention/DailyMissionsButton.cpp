#include "retention/DailyMissionsButton.h"

#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionsScreen.h"
#include "ui/ScreensManager.h"

void DailyMissionsButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_claimSwitcher", _claimSwitcher);
}

void DailyMissionsButton::Show() {
  engine::Ref<DailyMissionsButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) self->OnClicked();
  });
  if (DailyMissionManager* missions = DailyMissionManager::Instance()) {
    _completed = missions->OnAnyMissionCompleted.SubscribeScoped(this, [this] { Refresh(); });
    _changed = missions->OnMissionsChanged.SubscribeScoped(this, [this] { Refresh(); });
  }
  Refresh();
}

void DailyMissionsButton::Hide() {
  _click.Remove();
  _completed.Reset();
  _changed.Reset();
}

void DailyMissionsButton::OnClicked() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowPopup<DailyMissionsScreen>();
}

void DailyMissionsButton::Refresh() {
  DailyMissionManager* missions = DailyMissionManager::Instance();
  _claimSwitcher.SwitchActivity(missions && missions->AnyMissionToClaim(), true);
}
