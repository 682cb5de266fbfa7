#pragma once
// The free colour switches of the current period: when the period began and how many free
// switches are left. A new one has never been used (the minimum date, no switches).
#include <chrono>

#include "platform/runtime/DeviceClock.h"

struct SwitchColorSaveInfo {
  engine::DeviceClock::TimePoint LockSwitchColorDate = engine::DeviceClock::TimePoint::min();
  int AvailableSwitches = 0;

  bool IsNeverUsed() const { return LockSwitchColorDate == engine::DeviceClock::TimePoint::min(); }
  void Reset(int freeSwitches) {
    LockSwitchColorDate = engine::DeviceClock::Now();
    AvailableSwitches = freeSwitches;
  }
};
