/*
 * Derives a batch's bone and triangle counts from its mesh; both are 0 while no mesh is set.
 */
#include "platform/render/DrawBatch.h"

#include "platform/render/Mesh.h"

namespace engine {

int DrawBatch::BonesPerInstance() const {
  return mesh && mesh->IsSkinned() ? static_cast<int>(mesh->boneNames.size()) : 0;
}

long long DrawBatch::Triangles() const {
  return mesh ? static_cast<long long>(mesh->TriangleCount()) * static_cast<long long>(instances.size()) : 0;
}

}  // namespace engine
