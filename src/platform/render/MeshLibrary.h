#pragma once
// Meshes by name. The primitives are built in code the first time they are asked for:
// "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "ShadowBlob". Sizes follow the
// usual unit primitives: a 1 m cube, a 1 m sphere, a 2 m capsule and cylinder, a 10 m plane
// facing up, a 1 m quad facing -Z (towards a camera looking +Z), a 1 m soft disc facing up. Any other name is the game's: its
// recipe Meshes/<name>.json under the content root (see MeshRecipe), built on first use.
// A recipe that cannot be built is reported in one line naming the file and drawn as a cube.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Skeleton.h"

namespace engine {

class MeshLibrary {
 public:
  // Null (and one logged line per unknown name) when no mesh has the name.
  static const Mesh* Get(const std::string& name);
  static bool Has(const std::string& name);
  // The skeleton a skinned recipe mesh is made on; null for a mesh without one.
  static const Skeleton* SkeletonOf(const std::string& name);
  // Adds or replaces a mesh; a mesh that does not validate is refused (logged).
  static bool Register(std::unique_ptr<Mesh> mesh);
  // Writes the geometry into the mesh already registered under its name, keeping that mesh
  // object (and its address), so meshes made again and again at run time (cut pieces) reuse
  // a fixed set of slots instead of piling up. Registers it when the name is new.
  static bool Overwrite(std::unique_ptr<Mesh> mesh);
  static std::vector<std::string> BuiltInNames();
  // Meshes/ under the content root.
  static std::filesystem::path RecipeFolder();
  // Forgets added meshes and rebuilds the built-in ones on demand.
  static void Reset();
};

}  // namespace engine
