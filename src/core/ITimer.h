#pragma once
// A count-up timer with tick and completion events.
#include "core/Event.h"

namespace CustomUpdate {

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual Event<>& OnComplete() = 0;
  // The argument is the increment of the tick, not the total.
  virtual Event<float>& OnTick() = 0;
  virtual void Start() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
};

}  // namespace CustomUpdate
