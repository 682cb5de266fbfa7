#pragma once
// Puts procedural meshes together from simple parts (boxes, spheres, capsules, cylinders,
// rings, flat quads). Each part is placed by a matrix and may be bound whole to one bone,
// which is how the runner's body follows its skeleton.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // A box of the given size centred on the part's origin.
  void AddBox(const Matrix4& place, const Vector3& size, int bone = -1);
  void AddSphere(const Matrix4& place, float radius, int slices, int stacks, int bone = -1);
  // Along the part's Y axis; height is end to end, caps included.
  void AddCapsule(const Matrix4& place, float radius, float height, int slices, int stacks, int bone = -1);
  // Along the part's Y axis, closed at both ends.
  void AddCylinder(const Matrix4& place, float radius, float height, int slices, int bone = -1);
  // A ring in the part's XY plane around its Z axis.
  void AddTorus(const Matrix4& place, float radius, float tube, int segments, int sides, int bone = -1);
  // A flat grid in the part's XZ plane facing +Y.
  void AddGrid(const Matrix4& place, float width, float depth, int divisions, int bone = -1);
  // One flat four-cornered face (corners in order around it); the normal follows the order.
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int bone = -1);
  // A flat disc in the part's XY plane facing -Z (like the quad): `color` at the centre
  // fading to `edge` at the rim, so a puff or a blob shadow has a soft border.
  void AddDisc(const Matrix4& place, float radius, int slices, const Color& edge, int bone = -1);

  // The vertex colour of the parts added from now on (white until set).
  void SetColor(const Color& color) { _color = color; }

  void SetSkeleton(std::vector<std::string> boneNames, std::vector<Matrix4> bindPoses);
  std::unique_ptr<Mesh> Build(std::string name);

 private:
  uint32_t AddVertex(const Matrix4& place, const glm::mat3& normalMatrix, const Vector3& p, const Vector3& n,
                     const Vector2& uv, int bone);

  Mesh _mesh;
  Color _color = Color::White();
};

}  // namespace engine
