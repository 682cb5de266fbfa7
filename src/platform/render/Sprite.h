#pragma once
// A picture the interface draws on images, cut from the sprite atlas. Sprites are white
// shapes with soft edges (or grey shading) so an image's colour tints them. A border keeps
// the corners of a stretched sprite at their own size: the middle stretches, the edges
// stretch along themselves only, as buttons and panels of any size need.
#include <string>

#include "platform/math/Math.h"

namespace engine {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  // Left, bottom, right, top, in sprite pixels; zero stretches the whole sprite.
  Vector4 border{0.f};
  // The sprite's rectangle in the atlas: texture coordinates of its lower-left and
  // upper-right edges.
  Vector2 uvMin{0.f};
  Vector2 uvMax{0.f};

  Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  bool Sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
