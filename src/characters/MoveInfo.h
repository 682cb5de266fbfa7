#pragma once
// One movement order for a character: the velocity its body gets, the way it wants to face,
// and whether it must be held still.
#include "platform/math/Math.h"

struct MoveInfo {
  engine::Vector3 Velocity{0.f, 0.f, 0.f};
  engine::Vector3 Forward{0.f, 0.f, 1.f};
  // True keeps the character stopped on every physics step until the next order.
  bool IsSlowDowning = false;

  static MoveInfo Stop() { return MoveInfo{engine::Vector3(0.f), engine::Vector3(0.f, 0.f, 1.f), true}; }
};
