/*
 * Looks up bones, measures the box around the vertices and checks that the arrays fit together.
 * The arrays are public, so nothing here runs by itself when they change. Call RecalculateBounds
 * after moving vertices, and Validate before relying on the indices.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace engine {

int Mesh::BoneIndex(const std::string& bone) const {
  for (size_t i = 0; i < boneNames.size(); ++i)
    if (boneNames[i] == bone) return static_cast<int>(i);
  return -1;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Corners (-1, 0, 0) and (3, 2, 0) give centre (1, 1, 0) and full size (4, 2, 0).
  _bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

std::string Mesh::Validate() const {
  const size_t n = vertices.size();
  if (normals.size() != n) return "normals do not match the vertices";
  if (uv.size() != n) return "uvs do not match the vertices";
  if (!colors.empty() && colors.size() != n) return "colours do not match the vertices";
  if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : indices)
    if (i >= n) return "index " + std::to_string(i) + " is past the last vertex";
  if (!IsSkinned()) return boneIndices.empty() && boneWeights.empty() ? "" : "bone weights without bones";
  // The loop below reads both arrays at each vertex, so their sizes are settled first.
  if (boneIndices.size() != n || boneWeights.size() != n) return "bone weights do not match the vertices";
  if (bindPoses.size() != boneNames.size()) return "bind poses do not match the bones";
  for (size_t v = 0; v < n; ++v) {
    float sum = 0.f;
    for (int k = 0; k < 4; ++k) {
      if (boneIndices[v][k] < 0 || boneIndices[v][k] >= static_cast<int>(boneNames.size()))
        return "vertex " + std::to_string(v) + " names a bone that does not exist";
      sum += boneWeights[v][k];
    }
    // The tolerance forgives rounding: a sum of 1.0005 passes, 0.99 does not.
    if (std::fabs(sum - 1.f) > 1e-3f) return "weights of vertex " + std::to_string(v) + " do not sum to 1";
  }
  return "";
}

}  // namespace engine
