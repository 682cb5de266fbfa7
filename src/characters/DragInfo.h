#pragma once
// One physics step of a held finger: which way it pulls from the slowly following anchor
// and by how many screen pixels.
#include "platform/math/Math.h"

struct DragInfo {
  // The offset normalized (zero when there is no offset).
  engine::Vector2 Direction{0.f, 0.f};
  engine::Vector2 Offset{0.f, 0.f};
};
