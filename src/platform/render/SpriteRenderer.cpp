/*
 * Adds the tint to what the base renderer already reflects.
 */
#include "platform/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v("color", _color);
}

}  // namespace engine
