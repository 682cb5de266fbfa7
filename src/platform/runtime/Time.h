#pragma once
// Frame time as game code sees it. Scaled time stops when the time scale is 0; unscaled
// and real time do not. The engine loop is the only writer.
namespace engine {

class Time {
 public:
  static float TimeSinceStart() { return static_cast<float>(_time); }
  static double TimeAsDouble() { return _time; }
  static float DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
  static float RealtimeSinceStartup() { return static_cast<float>(_realtime); }
  static double RealtimeAsDouble() { return _realtime; }
  static float FixedDeltaTime() { return _fixedDeltaTime; }
  static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
  static float FixedTime() { return static_cast<float>(_fixedTime); }
  static float TimeScale() { return _timeScale; }
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  static float MaximumDeltaTime() { return _maximumDeltaTime; }
  static void SetMaximumDeltaTime(float value) { _maximumDeltaTime = value; }
  static int FrameCount() { return _frameCount; }
  static bool InFixedTimeStep() { return _inFixedStep; }

  // Back to the state of a fresh start (used when an engine is created).
  static void Reset();

 private:
  friend class Engine;
  static inline double _time = 0, _unscaledTime = 0, _realtime = 0, _fixedTime = 0;
  static inline float _deltaTime = 0, _unscaledDeltaTime = 0;
  static inline float _fixedDeltaTime = 0.02f, _timeScale = 1.f, _maximumDeltaTime = 0.3333333f;
  static inline int _frameCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace engine
