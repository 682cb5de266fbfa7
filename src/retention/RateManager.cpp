/*
 * Decides when the rate prompt may appear and records what came of it. The number of showings, the
 * last date and the rated flag live in the save store, so the rules hold across runs. CanShow only
 * reads them; RatePopup writes the count and date when it is shown, and reports the mark back
 * here. A mark goes to analytics and to OnRateEvent.
 */
#include "retention/RateManager.h"

#include "core/SessionManager.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/ComponentLog.h"
#include "platform/storage/SaveStore.h"
#include "retention/RatePopup.h"
#include "ui/ScreensManager.h"
#include "services/AnalyticsManager.h"

void RateManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_rateSettings", _rateSettings);
  v("_hoursBetweenShows", _hoursBetweenShows);
  v("_minutesIngameBeforeFirstShow", _minutesIngameBeforeFirstShow);
}

RateManager::TimePoint RateManager::LastShowedRateDate() const {
  return engine::SaveStore::Instance().Load<TimePoint>(LastShowedRateDateKey, TimePoint::min());
}
void RateManager::SetLastShowedRateDate(TimePoint value) {
  engine::SaveStore::Instance().Save<TimePoint>(LastShowedRateDateKey, value);
}
int RateManager::ShowsCount() const { return engine::SaveStore::Instance().Load<int>(ShowsCountKey, 0); }
void RateManager::SetShowsCount(int value) { engine::SaveStore::Instance().Save<int>(ShowsCountKey, value); }
bool RateManager::IsGameRated() const { return engine::SaveStore::Instance().Load<bool>(IsGameRatedKey, false); }
void RateManager::SetIsGameRated(bool value) { engine::SaveStore::Instance().Save<bool>(IsGameRatedKey, value); }

bool RateManager::CanShow() {
  // The test setting skips each rule below, the rated flag included.
  if (_rateSettings && _rateSettings->TestShow) return true;
  if (ShowsCount() > 0) {
    if (IsGameRated()) return false;
    const TimePoint last = LastShowedRateDate();
    const TimePoint now = engine::DeviceClock::Now();
    // A last showing in the future (the clock was set back) waits for the clock.
    if (last > now) return false;
    // Hours keep their fraction: with a limit of 24, 23.5 hours is still too early and exactly 24
    // passes.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(now - last).count();
    return hours >= _hoursBetweenShows;
  }
  SessionManager* session = SessionManager::Instance();
  // Before the first showing only play time counts. Without a session it is taken as 0 minutes,
  // which fails the default limit of 5.
  const float minutes = session ? session->IngameTimeMinutes() : 0.f;
  return minutes >= static_cast<float>(_minutesIngameBeforeFirstShow);
}

// Returns null when the rules refuse or there is no screens manager. It does not count the showing
// itself, as RatePopup::Show does that.
RatePopup* RateManager::TryShowRatePopup() {
  if (!CanShow()) return nullptr;
  ScreensManager* screens = ScreensManager::Instance();
  return screens ? screens->ShowPopup<RatePopup>() : nullptr;
}

void RateManager::TryRateApp(bool force) {
  // With force the page opens even for a game already marked as rated, which can happen when
  // TestShow brings the popup back.
  if (IsGameRated() && !force) return;
  const std::string link = _rateSettings ? _rateSettings->AppLink() : std::string();
  if (link.empty()) engine::ComponentLog::Error(*this, "has no store link to open");
  else engine::UrlOpener::Open(link);
  SetIsGameRated(true);
}

// The mark is the number of stars from 1 up, or 0 when the popup was closed by its close button.
// An empty reason is sent as "idle_show".
void RateManager::InvokeRateEvent(int mark, const std::string& showReason) {
  const std::string reason = showReason.empty() ? "idle_show" : showReason;
  const std::string result = std::to_string(mark);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(RateEventName, {{"show_reason", reason}, {"rate_result", result}});
  // Raised whether or not there is an analytics manager, so listeners hear each mark.
  OnRateEvent.Invoke(reason, result);
}
