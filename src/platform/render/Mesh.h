#pragma once
// Triangle geometry the renderer draws: positions, normals, texture coordinates and, for
// skinned meshes, up to four bone influences per vertex. Bones are named; the bind poses
// take a point from mesh space into the space of each bone at rest.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  // Optional, one per vertex: multiplies the material's colour (a coin's darker rim, a soft
  // puff's clear edge). Empty draws every vertex white.
  std::vector<Color> colors;
  std::vector<uint32_t> indices;  // three per triangle
  // Skinned meshes only: per vertex, the bone slots and their weights (summing to 1).
  std::vector<glm::ivec4> boneIndices;
  std::vector<Vector4> boneWeights;
  std::vector<std::string> boneNames;
  std::vector<Matrix4> bindPoses;  // mesh space -> bone space at rest, one per bone

  bool IsSkinned() const { return !boneNames.empty(); }
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  // -1 when the mesh has no bone of that name.
  int BoneIndex(const std::string& bone) const;

  // Grows each time the library writes new geometry into this same mesh, so a renderer that
  // keeps a copy of it knows to make a new one.
  int Revision() const { return _revision; }
  void BumpRevision() { ++_revision; }

  const Bounds& GetBounds() const { return _bounds; }
  void RecalculateBounds();
  // Empty when the arrays agree with each other, else what is wrong (first problem found).
  std::string Validate() const;

 private:
  std::string _name;
  Bounds _bounds;
  int _revision = 0;
};

}  // namespace engine
