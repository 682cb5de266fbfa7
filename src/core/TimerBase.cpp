/*
 * Keeps the elapsed count and the running flag, and raises the tick and completion events as time
 * arrives through CustomUpdate.
 */
#include "core/TimerBase.h"

namespace CustomUpdate {

void TimerBase::Start() {
  currentValue = 0.f;
  isRunning = true;
}

void TimerBase::Stop() {
  currentValue = 0.f;
  isRunning = false;
}

void TimerBase::Reset(bool shouldRun) {
  currentValue = 0.f;
  isRunning = shouldRun;
}

void TimerBase::CustomUpdate(float deltaTime) {
  if (isRunning) Tick(deltaTime);
}

void TimerBase::Tick(float delta) {
  currentValue += delta;
  _onTick.Invoke(delta);
  if (currentValue >= endValue) {
    // Stop is virtual, so a derived timer also leaves its updater here, before completion handlers
    // run.
    Stop();
    _onComplete.Invoke();
    _onComplete.Clear();
  }
}

}  // namespace CustomUpdate
