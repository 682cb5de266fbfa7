#pragma once
// One physics step of the held pointer for the generic input UI: where it is, where it pulls
// relative to the following anchor, and how far it is from where the press began.
#include "platform/math/Math.h"

struct NewInputInfo {
  // Pointer position in pixels.
  engine::Vector2 MousePosition{0.f, 0.f};
  // Pointer relative to the anchor, normalized.
  engine::Vector2 FrameDelta{0.f, 0.f};
  // Pointer relative to where the press began, normalized.
  engine::Vector2 Direction{0.f, 0.f};
  // Length in pixels of the offset from where the press began.
  float Magnitude = 0.f;
};
