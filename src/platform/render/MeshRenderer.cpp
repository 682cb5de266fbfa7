/*
 * Adds the mesh name to the fields the base renderer reflects.
 */
#include "platform/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v("mesh", _mesh);
}

}  // namespace engine
