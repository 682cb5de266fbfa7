#pragma once
// Where the engine reads real time: the system clock in the window, a virtual clock that
// moves one fixed step per frame when headless, so a run is exactly repeatable.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of every frame.
  virtual void BeginFrame() {}
  // Seconds since the clock started.
  virtual double Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock() : _start(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : _step(frameSeconds) {}
  void BeginFrame() override { _now += _step; }
  double Now() const override { return _now; }
  void SetFrameSeconds(double seconds) { _step = seconds; }
  double FrameSeconds() const { return _step; }
  // Moves time without a frame (for example, the device slept).
  void Advance(double seconds) { _now += seconds; }

 private:
  double _step;
  double _now = 0;
};

}  // namespace engine
