#pragma once
// How a material takes the light: flat colour, smooth diffuse light, or the toon look of two
// tones with a soft edge between them (the characters').
#include "platform/scene/Reflection.h"

namespace engine {

enum class ShadingModel : int {
  Unlit = 0,
  Lit = 1,
  Toon = 2,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadingModel, {"Unlit", engine::ShadingModel::Unlit}, {"Lit", engine::ShadingModel::Lit},
                  {"Toon", engine::ShadingModel::Toon})
