#pragma once
// A timer advanced by real time: slow motion and time scale 0 do not hold it.
#include "core/TimerBase.h"

namespace CustomUpdate {

class UnscaledTimer : public TimerBase {
 public:
  explicit UnscaledTimer(float time) : TimerBase(time) {}
  ~UnscaledTimer() override;

  void Start() override;
  void Stop() override;
};

}  // namespace CustomUpdate
