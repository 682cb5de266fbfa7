/*
 * Hands the inherited fields, then the mesh name and bone references, to a visitor.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/scene/Transform.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v("mesh", _mesh);
  v("bones", _bones);
  v("rootBone", _rootBone);
}

}  // namespace engine
