#pragma once
// Frame time as game code sees it: the readings of the running engine. Scaled time stops
// when the time scale is 0; unscaled and real time do not. The engine loop is the only
// writer of the readings; the settings (time scale, fixed step, maximum delta) belong to
// the engine too, so with no engine running they read as defaults and cannot be changed.
#include "platform/runtime/FrameTime.h"

namespace engine {

class Time {
 public:
  static float TimeSinceStart() { return static_cast<float>(_now->time); }
  static double TimeAsDouble() { return _now->time; }
  static float DeltaTime() { return _now->inFixedStep ? _now->fixedDeltaTime : _now->deltaTime; }
  static float UnscaledTime() { return static_cast<float>(_now->unscaledTime); }
  static float UnscaledDeltaTime() { return _now->unscaledDeltaTime; }
  static float RealtimeSinceStartup() { return static_cast<float>(_now->realtime); }
  static double RealtimeAsDouble() { return _now->realtime; }
  static float FixedDeltaTime() { return _now->fixedDeltaTime; }
  static void SetFixedDeltaTime(float step);
  static float FixedTime() { return static_cast<float>(_now->fixedTime); }
  static float TimeScale() { return _now->timeScale; }
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime() { return _now->maximumDeltaTime; }
  static void SetMaximumDeltaTime(float value);
  static int FrameCount() { return _now->frameCount; }
  static bool InFixedTimeStep() { return _now->inFixedStep; }

 private:
  friend class Engine;
  // The readings Time shows: the running engine's, or the defaults with none.
  static void Show(FrameTime* readings);
  static bool Writable(const char* setting);

  static const FrameTime Idle;
  static inline const FrameTime* _now = &Idle;
  static inline FrameTime* _writable = nullptr;
};

}  // namespace engine
