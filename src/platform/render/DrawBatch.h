#pragma once
// Everything drawn with one mesh in one way: a list of instances the GPU draws in one
// instanced call. Skinned meshes carry one bone palette per instance (bone count matrices
// each, in the mesh's bone order, taking the mesh's rest pose to the world).
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class Mesh;

struct DrawInstance {
  Matrix4 model{1.f};
  Color color = Color::White();
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  // Unlit and alpha blended after the lit geometry (sprites and particles).
  bool blended = false;
  std::vector<DrawInstance> instances;
  std::vector<Matrix4> bonePalettes;  // skinned meshes only

  int BonesPerInstance() const;
  long long Triangles() const;
};

}  // namespace engine
