#pragma once
// The game's meshes by name, built in code the first time they are asked for: "Cube",
// "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Runner" (the skinned runner body on the
// shared skeleton), "Coin", "Key", "Track" and "Ramp". Game code may add meshes of its own.
// Sizes follow the usual unit primitives: a 1 m cube, a 1 m sphere, a 2 m capsule and
// cylinder, a 10 m plane facing up, a 1 m quad facing -Z (towards a camera looking +Z).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/scene/Ref.h"

namespace engine {

class Transform;

class MeshLibrary {
 public:
  // Null (and one logged line per unknown name) when no mesh has the name.
  static const Mesh* Get(const std::string& name);
  static bool Has(const std::string& name);
  // Adds or replaces a mesh; a mesh that does not validate is refused (logged).
  static bool Register(std::unique_ptr<Mesh> mesh);
  static std::vector<std::string> BuiltInNames();
  // The runner skeleton's bones in the mesh's bone order, and their rest positions relative
  // to the runner's root (at the feet).
  static const std::vector<std::string>& RunnerBoneNames();
  static const std::vector<std::string>& RunnerBonePaths();
  static std::vector<Vector3> RunnerRestPositions();
  // Makes the runner skeleton's bone objects under root, at rest, and returns them in the
  // mesh's bone order (what a SkinnedMeshRenderer drawing "Runner" takes).
  static std::vector<Ref<Transform>> BuildRunnerSkeleton(Transform* root);
  // Forgets added meshes and rebuilds the built-in ones on demand.
  static void Reset();
};

}  // namespace engine
