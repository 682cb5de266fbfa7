/*
 * Opens the wheel popup and looks about once a second whether the free spin is back. Unscaled time
 * keeps this going when game time is slowed or paused.
 */
#include "retention/FortuneWheelButton.h"

#include "platform/runtime/Time.h"
#include "retention/FortuneWheelScreen.h"
#include "ui/ScreensManager.h"

namespace {
// Real seconds between looks at the day.
constexpr float RefreshInterval = 1.f;
}  // namespace

void FortuneWheelButton::OnClicked() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowPopup<FortuneWheelScreen>();
}

bool FortuneWheelButton::IsSomethingWaiting() {
  // Restarting the wait here means a refresh from elsewhere also delays the next timed one.
  _sinceRefresh = 0.f;
  return FortuneWheelScreen::IsFreeSpinAvailable();
}

void FortuneWheelButton::Update() {
  _sinceRefresh += engine::Time::UnscaledDeltaTime();
  if (_sinceRefresh >= RefreshInterval) Refresh();
}
