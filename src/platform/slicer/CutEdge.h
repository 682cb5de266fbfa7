#pragma once
// One closed loop where a cut went through a mesh, as seen from one half: its vertices in the
// half's mesh space (bind space for a skinned mesh), the normal of the cap there (pointing
// out of the half) and, for a skinned mesh, the bone influences of each vertex.
#include <vector>

#include "platform/math/Math.h"

namespace engine {

struct CutEdge {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<glm::ivec4> boneIndices;
  std::vector<Vector4> boneWeights;

  int Count() const { return static_cast<int>(positions.size()); }
  // Mean of the vertices, and the normalized mean of the normals (up when they cancel out).
  Vector3 MeanPosition() const;
  Vector3 MeanNormal() const;
  // The bone with the largest summed weight over the loop (the first on ties), -1 for none.
  int DominantBone() const;
};

}  // namespace engine
