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
  // The material's look, per instance so that every material shares the mesh's one call:
  // the gradient's bottom colour (alpha: how much of it shows), then (gradient bottom and
  // top heights, rim, shading model), then (texture layer or -1, mapping, tiling u, v).
  Color gradient = Color::Clear();
  Vector4 shade{0.f, 1.f, 0.f, 1.f};
  Vector4 texture{-1.f, 0.f, 1.f, 1.f};
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  // Unlit and alpha blended after the lit geometry (sprites, particles, blob shadows);
  // neither casts nor takes map shadows.
  bool blended = false;
  std::vector<DrawInstance> instances;
  std::vector<Matrix4> bonePalettes;  // skinned meshes only

  int BonesPerInstance() const;
  long long Triangles() const;
};

}  // namespace engine
