#pragma once
// Where content sits inside a rectangle: text in its box, children in a layout group.
#include "platform/scene/Reflection.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// How far along the free space the content goes: axis 0 from the left (0, 0.5, 1), axis 1
// from the top.
inline float AlignmentFraction(TextAnchor anchor, int axis) {
  int i = static_cast<int>(anchor);
  if (i < 0 || i > 8) return 0.f;
  return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
                  {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
                  {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                  {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
                  {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})
