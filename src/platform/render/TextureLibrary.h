#pragma once
// The surfaces' textures, painted at start-up from their recipes (Textures/<name>.json under
// the content root, see TextureRecipe; the game ships no image files). Each texture is one
// layer of a single texture array, so surfaces with different textures still draw in one
// instanced call. A recipe that cannot be read is reported in one line naming the file and
// the surface draws untextured. Another content root paints them again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class TextureLibrary {
 public:
  // The texture's layer in the array, painting it on first use; -1 for "" or a texture
  // without a usable recipe.
  static int Layer(const std::string& name);
  static int LayerCount();
  // Every layer's pixels, one after the other (TextureRecipe::Size squared RGBA each).
  static const std::vector<uint8_t>& Pixels();
  // Changes whenever a layer is added or the textures are painted again, so a renderer
  // knows to upload the array anew.
  static int Version();
  // Textures/ under the content root.
  static std::filesystem::path RecipeFolder();
};

}  // namespace engine
