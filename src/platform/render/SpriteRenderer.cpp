#include "platform/render/SpriteRenderer.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

void SpriteRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v("color", _color);
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace engine
