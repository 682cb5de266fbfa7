#include "retention/FortuneWheelButton.h"

#include "platform/runtime/Time.h"
#include "retention/FortuneWheelScreen.h"
#include "ui/ScreensManager.h"

namespace {
// Real seconds between looks at the day.
constexpr float RefreshInterval = 1.f;
}  // namespace

void FortuneWheelButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_freeSpinSwitcher", _freeSpinSwitcher);
}

void FortuneWheelButton::Show() {
  engine::Ref<FortuneWheelButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) self->OnClicked();
  });
  Refresh();
}

void FortuneWheelButton::Hide() { _click.Remove(); }

void FortuneWheelButton::OnClicked() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowPopup<FortuneWheelScreen>();
}

void FortuneWheelButton::Refresh() {
  _sinceRefresh = 0.f;
  _freeSpinSwitcher.SwitchActivity(FortuneWheelScreen::IsFreeSpinAvailable());
}

void FortuneWheelButton::Update() {
  _sinceRefresh += engine::Time::UnscaledDeltaTime();
  if (_sinceRefresh >= RefreshInterval) Refresh();
}
