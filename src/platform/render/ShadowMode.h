#pragma once
// What the sun's shadows cost: none, a soft blob under each character (slow machines), or a
// shadow map every lit object casts into and receives from.
#include "platform/scene/Reflection.h"

namespace engine {

enum class ShadowMode : int {
  None = 0,
  Blob = 1,
  Map = 2,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowMode, {"None", engine::ShadowMode::None}, {"Blob", engine::ShadowMode::Blob},
                  {"Map", engine::ShadowMode::Map})
