#pragma once
// Builds a mesh from its recipe, a JSON file of content (Meshes/<name>.json): a list of parts
// (boxes, spheres, capsules, cylinders, rings, grids, flat quads), each placed by a position,
// rotation and scale, and for a skinned mesh a skeleton the parts are bound to. The format is
// described in docs/content-format.md. A recipe may instead name another mesh ("from") and
// cuts that each keep one side of it: a pre-cut fragment of a breakable, closed where it was
// cut. The same recipe always gives the same vertices.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Skeleton.h"

namespace engine {

class MeshRecipe {
 public:
  struct Result {
    std::unique_ptr<Mesh> mesh;
    Skeleton skeleton;  // empty for a mesh without bones
  };

  // Null mesh with "<field>: <problem>" in error when the recipe is wrong.
  static Result Build(const nlohmann::json& recipe, const std::string& name, std::string& error);
  // Reads and builds a recipe file; errors read "<file>: <field>: <problem>".
  static Result Load(const std::filesystem::path& file, const std::string& name, std::string& error);
};

}  // namespace engine
