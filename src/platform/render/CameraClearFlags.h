#pragma once
// What a camera paints before it draws the scene.
#include "platform/scene/Reflection.h"

namespace engine {

enum class CameraClearFlags : int {
  Skybox = 1,      // the sky gradient of RenderSettings
  SolidColor = 2,  // the camera's background colour
  Depth = 3,       // keeps the colour of cameras drawn before, clears depth only
  Nothing = 4,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
                  {"SolidColor", engine::CameraClearFlags::SolidColor}, {"Depth", engine::CameraClearFlags::Depth},
                  {"Nothing", engine::CameraClearFlags::Nothing})
