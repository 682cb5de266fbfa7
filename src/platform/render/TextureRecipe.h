#pragma once
// Paints a surface texture from its recipe, a JSON file of content (Textures/<name>.json): a
// base colour, then layers painted over it in order: tiling noise (grain, patches), bands
// across u or v (lane markings, kerbs, planks), optionally dashed along the other axis,
// checkers and speckles. Every layer tiles, so a road repeats without a seam. The format is
// described in docs/content-format.md. The same recipe always gives the same pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class TextureRecipe {
 public:
  // Square textures of this many pixels a side: they share one texture array on the GPU.
  static constexpr int Size = 256;

  // Size x Size RGBA pixels (sRGB, 8 bits each), the row at v = 0 first; empty with
  // "<field>: <problem>" in error when the recipe is wrong.
  static std::vector<uint8_t> Paint(const nlohmann::json& recipe, std::string& error);
  // Reads and paints a recipe file; errors read "<file>: <field>: <problem>".
  static std::vector<uint8_t> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
