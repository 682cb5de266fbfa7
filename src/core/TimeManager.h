#pragma once
// Owns the global time scale. Changing it also scales the physics step (the same number of
// steps per scaled second) and the frame-delta cap; a tweened change runs on real time, so
// the slow motion it produces does not slow the change itself.
#include <functional>

#include "core/Singleton.h"
#include "core/TimeChangeInfo.h"
#include "platform/tween/Tween.h"

class TimeManager : public Singleton<TimeManager> {
 public:
  static constexpr float DefaultTimeScale = 1.f;

  TimeManager();
  ~TimeManager() override;

  float CurrentValue() const;
  // True while a tweened change is running.
  bool IsSwitching() const { return _timeScaleTween.IsActive(); }

  // Stops a running change, then sets the scale at once.
  void SetTimeScale(float newValue);
  // Stops a running change, then tweens to changeInfo.TimeScale over SwitchDuration real
  // seconds; callback runs when it completes.
  void SetTimeScale(const TimeChangeInfo& changeInfo, std::function<void()> callback = {});
  void SetDefault(float switchDuration);
  void SetDefaultImmediate();
  // Sets the scale without stopping a running change.
  void SetTimeScaleImmediate(float timeScale);
  // Completes (jumps to its end value) and ends a running change.
  void StopAll();
  void Set(float scale);

 private:
  // The physics step and the frame-delta cap at scale 1, captured on creation.
  float _fixedDeltaTime;
  float _maximumDeltaTime;
  engine::Tween _timeScaleTween;
};
