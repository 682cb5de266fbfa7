#pragma once
// The interface's sprites, drawn in code (the game ships no image files) and packed into one
// atlas the first time any is asked for. Built in:
//   panels and buttons (sliced): "rounded", "pill", "outline", "button", "panel", "shadow";
//   shapes: "white", "circle", "ring", "glow", "gradient" (light top to shaded bottom),
//   "fade" (opaque bottom to clear top);
//   icons: "star", "check", "cross", "arrow" (pointing right), "play", "heart", "lock".
// Then the game's own icons, one recipe each in Sprites/<name>.json under the content root
// (see SpriteRecipe); one that cannot be read is reported in one line naming the file and
// shows a plain disc. Another content root paints the atlas again.
// Pictures the game draws while it runs (a skin on a runner, say) join the atlas under names
// of their own; they live as long as the renderer that drew them.
// Images name them in their sprite field; sizes are in sprite pixels, which are canvas units.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

// A picture made at run time: RGBA, 8 bits each, bottom row first, straight alpha.
struct SpritePicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

class SpriteLibrary {
 public:
  // Puts these pictures in the atlas in place of the ones set before (none: no pictures);
  // the atlas is painted again once. A picture with a built-in's name, or whose pixels do
  // not fit its size, is left out with a line naming it.
  static void SetPictures(std::vector<SpritePicture> pictures);

  // Null when no sprite has the name.
  static const Sprite* Find(const std::string& name);
  // (0, 0) for an unknown name; what Image's size lookup answers.
  static Vector2 Size(const std::string& name);
  static std::vector<std::string> Names();

  // The atlas: RGBA, 8 bits each, row after row with the first row at v = 0 (the bottom of
  // every sprite comes first). Between sprites the edge pixels are repeated, so filtering and
  // smaller mip levels do not bleed one sprite into the next.
  static int AtlasWidth();
  static int AtlasHeight();
  static const std::vector<uint8_t>& AtlasPixels();
  // Changes whenever the atlas is painted again, so a renderer knows to upload it anew.
  static int AtlasVersion();
  // Sprites/ under the content root.
  static std::filesystem::path RecipeFolder();
};

}  // namespace engine
