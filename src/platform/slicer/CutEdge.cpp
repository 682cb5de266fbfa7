/*
 * Reduces a cut loop to single values that stand for the whole of it: a centre, a direction and a
 * bone.
 */
#include "platform/slicer/CutEdge.h"

#include <map>

namespace engine {

Vector3 CutEdge::MeanPosition() const {
  Vector3 sum(0.f);
  for (const Vector3& p : positions) sum += p;
  return positions.empty() ? sum : sum / static_cast<float>(positions.size());
}

Vector3 CutEdge::MeanNormal() const {
  Vector3 sum(0.f);
  for (const Vector3& n : normals) sum += n;
  const float len = glm::length(sum);
  return len > 1e-6f ? sum / len : Vector3(0.f, 1.f, 0.f);
}

int CutEdge::DominantBone() const {
  std::map<int, float> sums;
  std::vector<int> order;  // bones in the order they are first met, for the tie rule
  // Stops at the shorter array, so a loop without bone data leaves the order empty and gives -1.
  for (size_t v = 0; v < boneIndices.size() && v < boneWeights.size(); ++v)
    for (int k = 0; k < 4; ++k) {
      const int bone = boneIndices[v][k];
      if (!sums.count(bone)) order.push_back(bone);
      sums[bone] += boneWeights[v][k];
    }
  int best = -1;
  float bestSum = 0.f;
  for (int bone : order)
    if (best < 0 || sums[bone] > bestSum) {
      best = bone;
      bestSum = sums[bone];
    }
  return best;
}

}  // namespace engine
