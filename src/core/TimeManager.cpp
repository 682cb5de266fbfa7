/*
 * Scale changes end in Set, which writes the engine's time scale, physics step and frame-delta cap
 * together. The immediate paths call it once, while a tweened change calls it with each value the
 * tween produces. The tween handle is the shared state: apart from SetTimeScaleImmediate and Set
 * itself, the setters go through StopAll first, so two tweens do not compete for the scale.
 */
#include "core/TimeManager.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

// These are the baselines for scale 1, so the manager has to be created before anything else
// scales them.
TimeManager::TimeManager()
    : _fixedDeltaTime(engine::Time::FixedDeltaTime()), _maximumDeltaTime(engine::Time::MaximumDeltaTime()) {}

TimeManager::~TimeManager() {
  // The tween writes through this manager.
  _timeScaleTween.Kill(false);
}

float TimeManager::CurrentValue() const { return engine::Time::TimeScale(); }

void TimeManager::Set(float scale) {
  // NaN and infinity are caught along with negatives, so bad input stops the clock.
  if (!std::isfinite(scale) || scale < 0.f) {
    engine::Log::Warning("TimeManager: time scale " + std::to_string(scale) + " is not valid, using 0");
    scale = 0.f;
  }
  const float old = engine::Time::TimeScale();
  engine::Time::SetTimeScale(scale);
  // Working from the captured step keeps repeated changes from adding up: a 0.02 step at scale
  // 0.05 becomes 0.001, and returning to 1 gives exactly 0.02 again.
  engine::Time::SetFixedDeltaTime(_fixedDeltaTime * scale);
  if (old > 0.f) {
    // The ratio applies to the cap in force now, so one set elsewhere is kept in proportion: going
    // from 1 to 0.5 turns 0.3 into 0.15.
    engine::Time::SetMaximumDeltaTime(engine::Time::MaximumDeltaTime() * scale / old);
  } else {
    // From a stopped clock the ratio to the old scale is undefined (the cap would become
    // inf or NaN); scale the cap captured before any change instead.
    engine::Time::SetMaximumDeltaTime(_maximumDeltaTime * scale);
  }
}

void TimeManager::StopAll() {
  // The old tween lands on its target before the caller writes its own value, so the newer value
  // wins.
  if (_timeScaleTween.IsActive()) _timeScaleTween.Kill(true);
  _timeScaleTween = engine::Tween();
}

void TimeManager::SetTimeScale(float newValue) {
  StopAll();
  Set(newValue);
}

void TimeManager::SetTimeScaleImmediate(float timeScale) { Set(timeScale); }

void TimeManager::SetDefaultImmediate() {
  StopAll();
  Set(DefaultTimeScale);
}

void TimeManager::SetTimeScale(const TimeChangeInfo& changeInfo, std::function<void()> callback) {
  StopAll();
  _timeScaleTween = engine::Tween::To([] { return engine::Time::TimeScale(); }, [this](float value) { Set(value); },
                                      changeInfo.TimeScale, changeInfo.SwitchDuration)
                        .SetUpdate(true);
  if (callback) _timeScaleTween.OnComplete(std::move(callback));
}

void TimeManager::SetDefault(float switchDuration) { SetTimeScale(TimeChangeInfo{DefaultTimeScale, switchDuration}); }
