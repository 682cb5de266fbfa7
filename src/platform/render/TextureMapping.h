#pragma once
// Where a surface reads its texture: the mesh's own coordinates, its top view in metres with
// the texture's middle on the object's centre line (a stretched road keeps its markings the
// same size, and a road as wide as the tiling spans the texture from u 0 to 1), or the
// world's ground plane (one ground texture runs on under every tile).
#include "platform/scene/Reflection.h"

namespace engine {

enum class TextureMapping : int {
  Mesh = 0,
  Top = 1,
  World = 2,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextureMapping, {"Mesh", engine::TextureMapping::Mesh}, {"Top", engine::TextureMapping::Top},
                  {"World", engine::TextureMapping::World})
