#pragma once
// Which repeated effect a call belongs to (Key) and how long, in real seconds, a repeat of it
// is suppressed after one went through (LockTime). An empty key never locks.
#include <string>

#include "platform/scene/Reflection.h"

struct MulticallInfo {
  std::string Key;
  float LockTime = 0.05f;

  void Reflect(engine::Visitor& v) {
    v("Key", Key);
    v("LockTime", LockTime);
  }

  static MulticallInfo Default();
  static MulticallInfo CoinsFinishFlyIteraction();
};
