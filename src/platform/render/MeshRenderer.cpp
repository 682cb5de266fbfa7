#include "platform/render/MeshRenderer.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

void MeshRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v("mesh", _mesh);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer)

}  // namespace engine
