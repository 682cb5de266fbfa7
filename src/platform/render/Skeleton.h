#pragma once
// The bones a skinned mesh is made on: names in the mesh's bone order, each with its parent
// (an earlier bone, or none for a root) and its rest offset from the parent. Rest rotations
// are zero. A skinned mesh recipe brings its skeleton; SkinnedMeshRenderers take the bone
// objects Build makes.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace engine {

class Transform;

class Skeleton {
 public:
  struct Bone {
    std::string name;
    int parent = -1;  // an earlier bone's index, or -1 for a root
    Vector3 local{0.f};
  };

  Skeleton() = default;
  explicit Skeleton(std::vector<Bone> bones);

  const std::vector<Bone>& Bones() const { return _bones; }
  int Count() const { return static_cast<int>(_bones.size()); }
  std::vector<std::string> Names() const;
  // Each bone's path under the skeleton's root object ("Hips/Spine/ArmL").
  std::vector<std::string> Paths() const;
  // Rest positions relative to the root object.
  std::vector<Vector3> RestPositions() const;
  // Makes the bone objects under root, at rest, and returns them in bone order.
  std::vector<Ref<Transform>> Build(Transform* root) const;

 private:
  std::vector<Bone> _bones;
};

}  // namespace engine
