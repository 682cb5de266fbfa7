#pragma once
// Paints a sprite from its recipe, a JSON file of content (Sprites/<name>.json): its size and
// slicing border, a shape made of circles, boxes, polygons, segments and rings, joined, cut
// and intersected, and grey levels for regions inside it (the image's colour tints them).
// The format is described in docs/content-format.md.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace engine {

class SpriteRecipe {
 public:
  int width = 0, height = 0;
  Vector4 border{0.f};  // left, bottom, right, top
  // The colour at a point of the sprite, in sprite pixels.
  std::function<Color(Vector2)> shade;

  // False with "<field>: <problem>" in error when the recipe is wrong.
  static bool Build(const nlohmann::json& recipe, SpriteRecipe& out, std::string& error);
  // Reads and builds a recipe file; errors read "<file>: <field>: <problem>".
  static bool Load(const std::filesystem::path& file, SpriteRecipe& out, std::string& error);
};

}  // namespace engine
