#pragma once
// A skinned figure of the renderer tests' own, from a mesh recipe of their own: a body, a head
// and four two-part limbs on an eleven-bone skeleton, 1.9 m tall with its feet at the origin.
// Register() puts it into the mesh library as "Figure" (again after a library reset) and
// gives its skeleton, which makes the bone objects a SkinnedMeshRenderer drawing it takes.
// Bone order: Hips, Spine, Head, ArmL, ForearmL, ArmR, ForearmR, LegL, ShinL, LegR, ShinR.
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRecipe.h"
#include "platform/render/Skeleton.h"

class TestFigure {
 public:
  static constexpr const char* MeshName = "Figure";

  static const engine::Skeleton& Register() {
    static engine::MeshRecipe::Result built = [] {
      std::string error;
      engine::MeshRecipe::Result r = engine::MeshRecipe::Build(nlohmann::json::parse(Recipe), MeshName, error);
      if (!r.mesh) throw std::runtime_error("the test figure's recipe: " + error);
      return r;
    }();
    if (built.mesh && !engine::MeshLibrary::Has(MeshName))
      engine::MeshLibrary::Register(std::make_unique<engine::Mesh>(*built.mesh));
    return built.skeleton;
  }

  static constexpr const char* Recipe = R"({
    "skeleton": [
      { "name": "Hips", "position": [0, 0.9, 0] },
      { "name": "Spine", "parent": "Hips", "position": [0, 0.2, 0] },
      { "name": "Head", "parent": "Spine", "position": [0, 0.5, 0] },
      { "name": "ArmL", "parent": "Spine", "position": [-0.25, 0.4, 0] },
      { "name": "ForearmL", "parent": "ArmL", "position": [0, -0.3, 0] },
      { "name": "ArmR", "parent": "Spine", "position": [0.25, 0.4, 0] },
      { "name": "ForearmR", "parent": "ArmR", "position": [0, -0.3, 0] },
      { "name": "LegL", "parent": "Hips", "position": [-0.1, 0, 0] },
      { "name": "ShinL", "parent": "LegL", "position": [0, -0.45, 0] },
      { "name": "LegR", "parent": "Hips", "position": [0.1, 0, 0] },
      { "name": "ShinR", "parent": "LegR", "position": [0, -0.45, 0] }
    ],
    "parts": [
      { "shape": "box", "size": [0.4, 0.3, 0.25], "at": "Hips", "position": [0, 0.05, 0], "bone": "Hips" },
      { "shape": "box", "size": [0.45, 0.5, 0.3], "at": "Spine", "position": [0, 0.22, 0], "bone": "Spine" },
      { "shape": "sphere", "radius": 0.2, "slices": 8, "stacks": 6, "at": "Head", "position": [0, 0.1, 0], "bone": "Head" },
      { "shape": "capsule", "radius": 0.06, "height": 0.36, "slices": 6, "stacks": 4, "at": ["ArmL", "ForearmL"], "bone": "ArmL" },
      { "shape": "capsule", "radius": 0.05, "height": 0.34, "slices": 6, "stacks": 4, "at": "ForearmL", "position": [0, -0.15, 0], "bone": "ForearmL" },
      { "shape": "capsule", "radius": 0.06, "height": 0.36, "slices": 6, "stacks": 4, "at": ["ArmR", "ForearmR"], "bone": "ArmR" },
      { "shape": "capsule", "radius": 0.05, "height": 0.34, "slices": 6, "stacks": 4, "at": "ForearmR", "position": [0, -0.15, 0], "bone": "ForearmR" },
      { "shape": "capsule", "radius": 0.08, "height": 0.5, "slices": 6, "stacks": 4, "at": ["LegL", "ShinL"], "bone": "LegL" },
      { "shape": "capsule", "radius": 0.07, "height": 0.47, "slices": 6, "stacks": 4, "at": "ShinL", "position": [0, -0.215, 0], "bone": "ShinL" },
      { "shape": "capsule", "radius": 0.08, "height": 0.5, "slices": 6, "stacks": 4, "at": ["LegR", "ShinR"], "bone": "LegR" },
      { "shape": "capsule", "radius": 0.07, "height": 0.47, "slices": 6, "stacks": 4, "at": "ShinR", "position": [0, -0.215, 0], "bone": "ShinR" }
    ]
  })";
};
