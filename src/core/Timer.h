#pragma once
// A timer advanced by scaled frame time: slow motion slows it, time scale 0 holds it.
#include "core/TimerBase.h"

namespace CustomUpdate {

class Timer : public TimerBase {
 public:
  explicit Timer(float time) : TimerBase(time) {}
  ~Timer() override;

  void Start() override;
  void Stop() override;
};

}  // namespace CustomUpdate
