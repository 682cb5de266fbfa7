#pragma once
// Draws a mesh deformed by a skeleton: each bone of the mesh follows one transform of the
// list, in the mesh's bone order. Swapping the list rebinds the mesh to another skeleton.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
  ENGINE_TYPE(SkinnedMeshRenderer)

 public:
  void Reflect(Visitor& v) override;

  const std::string& MeshName() const { return _mesh; }
  void SetMeshName(std::string name) { _mesh = std::move(name); }

  // Destroyed bones read as null.
  const std::vector<Ref<Transform>>& Bones() const { return _bones; }
  void SetBones(std::vector<Ref<Transform>> bones) { _bones = std::move(bones); }
  Transform* RootBone() const { return _rootBone.Get(); }
  void SetRootBone(Transform* bone) { _rootBone = bone; }

 private:
  std::string _mesh;
  std::vector<Ref<Transform>> _bones;
  Ref<Transform> _rootBone;
};

}  // namespace engine
