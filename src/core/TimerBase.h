#pragma once
// Counts seconds up to endValue while running. Reaching the end stops the timer, raises
// OnComplete once and forgets the completion subscribers, so a restarted timer needs new ones.
#include "core/Event.h"
#include "core/ICustomUpdate.h"
#include "core/ITimer.h"

namespace CustomUpdate {

class TimerBase : public ITimer, public ICustomUpdate {
 public:
  explicit TimerBase(float time) : endValue(time) {}

  Event<>& OnComplete() override { return _onComplete; }
  Event<float>& OnTick() override { return _onTick; }

  bool IsRunning() const { return isRunning; }
  float CurrentValue() const { return currentValue; }
  float EndValue() const { return endValue; }

  void Start() override;
  void Stop() override;
  void Pause() override { isRunning = false; }
  void Resume() override { isRunning = true; }
  void Reset(bool shouldRun);
  void SwitchRunningState(bool isActive) { isRunning = isActive; }
  // Jumps to the end: one tick of the whole length.
  void Complete() { Tick(endValue); }

  void CustomUpdate(float deltaTime) override;

 protected:
  void Tick(float delta);

  float endValue;
  float currentValue = 0.f;
  bool isRunning = false;

 private:
  Event<> _onComplete;
  Event<float> _onTick;
};

}  // namespace CustomUpdate
