/*
 * Appends parts to one growing mesh until Build hands it over. The Add methods work out positions,
 * normals and texture coordinates in the part's own space. AddVertex then places them and grows
 * all the per-vertex arrays in step, and the triangles are indexed from the part's first vertex,
 * so parts never share vertices. The current colour is state that AddVertex reads, so it must be
 * set before a part is added. The skeleton must be set before Build, which drops the bone data
 * when there is none.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float PiFloat = 3.14159265358979f;

// The inverse transpose keeps normals perpendicular to the surface under uneven scaling: a scale
// of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0), and AddVertex restores the length. The placement
// must be invertible, so no axis may be scaled to zero.
glm::mat3 NormalMatrix(const Matrix4& m) { return glm::transpose(glm::inverse(glm::mat3(m))); }
}  // namespace

uint32_t MeshBuilder::AddVertex(const Matrix4& place, const glm::mat3& normalMatrix, const Vector3& p,
                                const Vector3& n, const Vector2& uv, int bone) {
  _mesh.vertices.push_back(Vector3(place * Vector4(p, 1.f)));
  _mesh.normals.push_back(math::Normalized(normalMatrix * n));
  _mesh.uv.push_back(uv);
  _mesh.colors.push_back(_color);
  // An unbound part (-1) is written as slot 0 with full weight. In a mesh that gets a skeleton it
  // therefore follows the first bone.
  _mesh.boneIndices.push_back(glm::ivec4(std::max(bone, 0), 0, 0, 0));
  _mesh.boneWeights.push_back(Vector4(1, 0, 0, 0));
  return static_cast<uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::AddBox(const Matrix4& place, const Vector3& size, int bone) {
  const glm::mat3 nm = NormalMatrix(place);
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it (u x v = normal).
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    // Multiplying by the half size per component picks the extent along each axis. For size (2, 4,
    // 6) the +Y face has c = (0, 2, 0), du = (1, 0, 0) and dv = (0, 0, -3).
    const Vector3 c = n * h;
    const Vector3 du = u * h, dv = v * h;
    const uint32_t base = AddVertex(place, nm, c - du - dv, n, {0, 0}, bone);
    AddVertex(place, nm, c + du - dv, n, {1, 0}, bone);
    AddVertex(place, nm, c + du + dv, n, {1, 1}, bone);
    AddVertex(place, nm, c - du + dv, n, {0, 1}, bone);
    // Since u x v is the normal, this order runs counter-clockwise seen from outside. Each face
    // has its own four corners, which keeps the edges sharp.
    _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void MeshBuilder::AddSphere(const Matrix4& place, float radius, int slices, int stacks, int bone) {
  // A capsule with no straight part is a sphere.
  AddCapsule(place, radius, 2.f * radius, slices, stacks, bone);
}

void MeshBuilder::AddCapsule(const Matrix4& place, float radius, float height, int slices, int stacks, int bone) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  if (stacks % 2) ++stacks;  // an even count puts a ring on each end of the straight part
  const glm::mat3 nm = NormalMatrix(place);
  // Half the straight part: radius 0.5 and height 2 give 0.5. A height below two radii gives 0, so
  // the result is a full sphere, taller than asked.
  const float half = std::max(0.f, height * 0.5f - radius);
  const uint32_t base = static_cast<uint32_t>(_mesh.vertices.size());
  const int rings = stacks + 2;  // the equator is doubled: one ring per hemisphere
  for (int r = 0; r < rings; ++r) {
    const bool top = r <= stacks / 2;
    // Both equator rings share one angle but take opposite offsets. With 4 stacks, rings 0 to 5
    // use steps 0, 1, 2, 2, 3, 4, and the quads between rings 2 and 3 form the straight side.
    const int step = top ? r : r - 1;
    const float phi = PiFloat * static_cast<float>(step) / static_cast<float>(stacks);  // 0 at the top pole
    const float y = std::cos(phi), ring = std::sin(phi);
    const float offset = top ? half : -half;
    // The last column lies on the first but has u = 1. Without it the final slice would run its
    // texture backwards from near 1 to 0.
    for (int s = 0; s <= slices; ++s) {
      const float theta = 2.f * PiFloat * static_cast<float>(s) / static_cast<float>(slices);
      const Vector3 n(ring * std::sin(theta), y, ring * std::cos(theta));
      const Vector3 p = n * radius + Vector3(0, offset, 0);
      const float v = height > 0 ? (p.y + height * 0.5f) / height : 0.5f;
      AddVertex(place, nm, p, n, {static_cast<float>(s) / slices, v}, bone);
    }
  }
  // A ring holds slices + 1 vertices because of the repeated column, so that is the step from a
  // vertex to the one below it.
  const uint32_t row = static_cast<uint32_t>(slices + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < slices; ++s) {
      const uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      _mesh.indices.insert(_mesh.indices.end(), {a, c, b, b, c, d});
    }
}

void MeshBuilder::AddCylinder(const Matrix4& place, float radius, float height, int slices, int bone) {
  slices = std::max(slices, 3);
  const glm::mat3 nm = NormalMatrix(place);
  const float h = height * 0.5f;
  // Side vertices come in pairs, top then bottom, so slice s starts at side + 2 * s and the next
  // pair is its far edge.
  const uint32_t side = static_cast<uint32_t>(_mesh.vertices.size());
  for (int s = 0; s <= slices; ++s) {
    const float theta = 2.f * PiFloat * static_cast<float>(s) / static_cast<float>(slices);
    const Vector3 n(std::sin(theta), 0, std::cos(theta));
    const float u = static_cast<float>(s) / slices;
    AddVertex(place, nm, n * radius + Vector3(0, h, 0), n, {u, 1}, bone);
    AddVertex(place, nm, n * radius - Vector3(0, h, 0), n, {u, 0}, bone);
  }
  for (int s = 0; s < slices; ++s) {
    const uint32_t a = side + 2 * s, b = a + 1, c = a + 2, d = a + 3;
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c, c, b, d});
  }
  // The caps need vertices of their own: at the same rim points the side's normals point outwards,
  // the caps' along the axis.
  for (float sign : {1.f, -1.f}) {
    const Vector3 n(0, sign, 0);
    const uint32_t centre = AddVertex(place, nm, n * h, n, {0.5f, 0.5f}, bone);
    for (int s = 0; s <= slices; ++s) {
      const float theta = 2.f * PiFloat * static_cast<float>(s) / static_cast<float>(slices);
      const Vector3 dir(std::sin(theta), 0, std::cos(theta));
      AddVertex(place, nm, dir * radius + n * h, n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f}, bone);
    }
    for (int s = 0; s < slices; ++s) {
      const uint32_t a = centre + 1 + s;
      _mesh.indices.insert(_mesh.indices.end(), {centre, a, a + 1});
    }
  }
}

void MeshBuilder::AddTorus(const Matrix4& place, float radius, float tube, int segments, int sides, int bone) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const glm::mat3 nm = NormalMatrix(place);
  const uint32_t base = static_cast<uint32_t>(_mesh.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.f * PiFloat * static_cast<float>(i) / segments;
    const Vector3 centre(std::cos(a) * radius, std::sin(a) * radius, 0);
    const Vector3 out(std::cos(a), std::sin(a), 0);
    for (int j = 0; j <= sides; ++j) {
      const float b = 2.f * PiFloat * static_cast<float>(j) / sides;
      // Angle b turns from straight out of the ring (0) towards +Z (a quarter turn), so n is
      // already unit length and also gives the offset from the tube's centre line.
      const Vector3 n = out * std::cos(b) + Vector3(0, 0, 1) * std::sin(b);
      AddVertex(place, nm, centre + n * tube, n, {static_cast<float>(i) / segments, static_cast<float>(j) / sides},
                bone);
    }
  }
  // Both directions repeat their first vertices at the end for the texture seam: 12 segments and 8
  // sides make 13 * 9 = 117 vertices.
  const uint32_t row = static_cast<uint32_t>(sides + 1);
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const uint32_t a = base + i * row + j, b = a + 1, c = a + row, d = c + 1;
      _mesh.indices.insert(_mesh.indices.end(), {a, c, b, b, c, d});
    }
}

void MeshBuilder::AddGrid(const Matrix4& place, float width, float depth, int divisions, int bone) {
  // At least one cell, which also keeps the divisions below from dividing by zero. 10 divisions
  // make 121 vertices and 200 triangles.
  divisions = std::max(divisions, 1);
  const glm::mat3 nm = NormalMatrix(place);
  const uint32_t base = static_cast<uint32_t>(_mesh.vertices.size());
  for (int z = 0; z <= divisions; ++z)
    for (int x = 0; x <= divisions; ++x) {
      const float u = static_cast<float>(x) / divisions, v = static_cast<float>(z) / divisions;
      AddVertex(place, nm, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}, bone);
    }
  const uint32_t row = static_cast<uint32_t>(divisions + 1);
  for (int z = 0; z < divisions; ++z)
    for (int x = 0; x < divisions; ++x) {
      const uint32_t a = base + z * row + x, b = a + 1, c = a + row, d = c + 1;
      // Going along +Z before +X makes the triangles face +Y, matching the normal.
      _mesh.indices.insert(_mesh.indices.end(), {a, c, b, b, c, d});
    }
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int bone) {
  const Matrix4 id(1.f);
  const glm::mat3 nm(1.f);
  // Only a, b and d decide the normal, so c should lie in their plane and those three must not be
  // in one line. With a at the origin, b on +X and d on +Y it is +Z.
  const Vector3 n = math::Normalized(glm::cross(b - a, d - a));
  const uint32_t base = AddVertex(id, nm, a, n, {0, 0}, bone);
  AddVertex(id, nm, b, n, {1, 0}, bone);
  AddVertex(id, nm, c, n, {1, 1}, bone);
  AddVertex(id, nm, d, n, {0, 1}, bone);
  _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::AddDisc(const Matrix4& place, float radius, int slices, const Color& edge, int bone) {
  slices = std::max(slices, 3);
  const glm::mat3 nm = NormalMatrix(place);
  const Vector3 n(0, 0, -1);
  const uint32_t centre = AddVertex(place, nm, Vector3(0), n, {0.5f, 0.5f}, bone);
  // AddVertex takes its colour from _color, so the rim borrows it for a moment. It is put back
  // afterwards, or later parts would come out in the edge colour.
  const Color inner = _color;
  _color = edge;
  for (int s = 0; s <= slices; ++s) {
    const float theta = 2.f * PiFloat * static_cast<float>(s) / static_cast<float>(slices);
    const Vector3 dir(std::cos(theta), std::sin(theta), 0);
    AddVertex(place, nm, dir * radius, n, {0.5f + dir.x * 0.5f, 0.5f + dir.y * 0.5f}, bone);
  }
  _color = inner;
  for (int s = 0; s < slices; ++s) {
    const uint32_t a = centre + 1 + s;
    // The rim runs from +X towards +Y, so the two rim vertices are swapped to make the face look
    // along -Z like its normal.
    _mesh.indices.insert(_mesh.indices.end(), {centre, a + 1, a});
  }
}

// The bone numbers given to the Add methods are positions in boneNames, and bindPoses must follow
// the same order.
void MeshBuilder::SetSkeleton(std::vector<std::string> boneNames, std::vector<Matrix4> bindPoses) {
  _mesh.boneNames = std::move(boneNames);
  _mesh.bindPoses = std::move(bindPoses);
}

std::unique_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = std::make_unique<Mesh>(std::move(_mesh));
  mesh->SetName(std::move(name));
  // Every vertex was given bone data as it was added, and Mesh::Validate refuses weights in a mesh
  // without bones.
  if (!mesh->IsSkinned()) {
    mesh->boneIndices.clear();
    mesh->boneWeights.clear();
  }
  mesh->RecalculateBounds();
  // Starts the builder on an empty mesh again; the current colour is kept.
  _mesh = Mesh();
  return mesh;
}

}  // namespace engine
