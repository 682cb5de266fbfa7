/*
 * Checks the cutting of meshes by a plane, on one box and on two boxes bound to separate bones.
 * Volume and IsClosed judge the halves by their geometry, so the tests do not depend on how the
 * slicer orders or splits triangles. The other tests cover refused input, cutting a posed mesh,
 * cutting through a job, and keeping a single side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/slicer/MeshSliceJob.h"
#include "platform/slicer/MeshSlicer.h"

namespace engine {
namespace {

// Side 1 and centred on the origin, so each axis runs from -0.5 to 0.5 and the volume is 1. The
// expected volumes below follow from this.
std::unique_ptr<Mesh> UnitCube() {
  MeshBuilder b;
  b.AddBox(Matrix4(1.f), {1, 1, 1});
  return b.Build("TestCube");
}

// Two boxes, one per bone: "Low" at y 0, "High" at y 2.
std::unique_ptr<Mesh> TwoBoneMesh() {
  MeshBuilder b;
  b.AddBox(Matrix4(1.f), {1, 1, 1}, 0);
  b.AddBox(glm::translate(Matrix4(1.f), Vector3(0, 2, 0)), {1, 1, 1}, 1);
  b.SetSkeleton({"Low", "High"}, {Matrix4(1.f), glm::translate(Matrix4(1.f), Vector3(0, -2, 0))});
  return b.Build("TwoBones");
}

// Adds the signed volumes of the tetrahedra between the origin and each triangle. Parts outside
// the surface cancel, so the sum is right wherever the mesh lies, provided that it is closed and
// wound one way. A hole or a flipped cap shifts the result.
float Volume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vector3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every edge, with vertices welded by position, is used by exactly two triangles in
// opposite directions: the surface is closed and consistently wound.
bool IsClosed(const Mesh& m) {
  // Faces have their own copies of shared corners, so vertices are matched by position, not index.
  // Rounding to 1/10000 of a unit also joins points that differ by a little float error.
  auto key = [&](uint32_t i) {
    const Vector3& p = m.vertices[i];
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> directed;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      auto a = key(m.indices[t + k]), b = key(m.indices[t + (k + 1) % 3]);
      // An edge whose ends fall on the same rounded position has no length left and is passed
      // over, so sliver triangles do not break the check.
      if (a != b) ++directed[{a, b}];
    }
  // Neighbouring triangles run along their common edge in opposite directions, so every direction
  // needs its reverse equally often. A missing cap leaves edges without a reverse.
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (back == directed.end() || back->second != count) return false;
  }
  return true;
}

TEST(MeshSlicerTest, CutCubeGivesTwoClosedHalvesWithCapsFacingTheOtherHalf) {
  auto cube = UnitCube();
  // The normal has length 2 on purpose: the plane must come out the same as with a unit normal.
  // The cube ends at 0.5, so the upper part is 0.5 - 0.1 = 0.4 high.
  const MeshSliceResult r = MeshSlicer::Slice(*cube, SlicePlane(Vector3(0, 0.1f, 0), Vector3(0, 2, 0)));
  ASSERT_TRUE(r.IsCut()) << r.message;
  EXPECT_NEAR(Volume(*r.upper), 0.4f, 1e-4f);
  EXPECT_NEAR(Volume(*r.lower), 0.6f, 1e-4f);
  EXPECT_TRUE(IsClosed(*r.upper));
  EXPECT_TRUE(IsClosed(*r.lower));
  for (const Vector3& p : r.upper->vertices) EXPECT_GE(p.y, 0.1f - 1e-5f);
  for (const Vector3& p : r.lower->vertices) EXPECT_LE(p.y, 0.1f + 1e-5f);
  ASSERT_EQ(r.upperEdges.size(), 1u);
  ASSERT_EQ(r.lowerEdges.size(), 1u);
  // The square around the cube, seen from each half: its corners and the points where the
  // cut crosses each side face's diagonal; centred, its normal out of the half.
  EXPECT_EQ(r.upperEdges[0].Count(), 8);
  EXPECT_NEAR(glm::length(r.upperEdges[0].MeanPosition() - Vector3(0, 0.1f, 0)), 0.f, 1e-5f);
  EXPECT_NEAR(r.upperEdges[0].MeanNormal().y, -1.f, 1e-5f);
  EXPECT_NEAR(r.lowerEdges[0].MeanNormal().y, 1.f, 1e-5f);
  EXPECT_TRUE(r.upper->Validate().empty());
  EXPECT_TRUE(r.lower->Validate().empty());
}

TEST(MeshSlicerTest, SlantedCutThroughACornerKeepsTheVolume) {
  auto cube = UnitCube();
  // The plane is x + y + z = 0.6. The corner (0.5, 0.5, 0.5) has the sum 1.5, while its neighbours
  // have 0.5 and lie below, so the upper half is a small tetrahedron with three edges of 0.9 and a
  // volume of about 0.12.
  const SlicePlane plane(Vector3(0.3f, 0.2f, 0.1f), Vector3(1, 1, 1));
  const MeshSliceResult r = MeshSlicer::Slice(*cube, plane);
  ASSERT_TRUE(r.IsCut()) << r.message;
  EXPECT_NEAR(Volume(*r.upper) + Volume(*r.lower), 1.f, 1e-4f);
  EXPECT_GT(Volume(*r.upper), 0.f);
  EXPECT_TRUE(IsClosed(*r.upper));
  EXPECT_TRUE(IsClosed(*r.lower));
}

TEST(MeshSlicerTest, BadInputIsRefusedWithAReason) {
  auto cube = UnitCube();
  Mesh empty("Empty");
  auto twoBones = TwoBoneMesh();
  // One matrix for a mesh with two bones, so the pose cannot be applied and the mesh is refused.
  const std::vector<Matrix4> shortPose{Matrix4(1.f)};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    const Mesh* mesh;
    SlicePlane plane;
    const std::vector<Matrix4>* pose;
    MeshSliceStatus status;
    const char* says;
  } cases[] = {
      {"zero normal", cube.get(), SlicePlane(Vector3(0), Vector3(0)), nullptr, MeshSliceStatus::DegeneratePlane,
       "no direction"},
      {"nan normal", cube.get(), SlicePlane(Vector3(0), Vector3(nan, 1, 0)), nullptr, MeshSliceStatus::DegeneratePlane,
       "no direction"},
      {"everything below", cube.get(), SlicePlane(Vector3(0, 5, 0), Vector3(0, 1, 0)), nullptr,
       MeshSliceStatus::OneSided, "below"},
      {"everything above", cube.get(), SlicePlane(Vector3(0, -5, 0), Vector3(0, 1, 0)), nullptr,
       MeshSliceStatus::OneSided, "above"},
      {"no triangles", &empty, SlicePlane(), nullptr, MeshSliceStatus::EmptyMesh, "no triangles"},
      {"pose of the wrong size", twoBones.get(), SlicePlane(Vector3(0, 2, 0), Vector3(0, 1, 0)), &shortPose,
       MeshSliceStatus::InvalidMesh, "2 bones"},
  };
  for (const Case& c : cases) {
    const MeshSliceResult r = MeshSlicer::Slice(*c.mesh, c.plane, c.pose);
    EXPECT_EQ(r.status, c.status) << c.name;
    // A part of the message is compared, so the wording around it may change. Both halves must be
    // null after a refusal, including when the mesh lies wholly on one side.
    EXPECT_NE(r.message.find(c.says), std::string::npos) << c.name << ": " << r.message;
    EXPECT_FALSE(r.upper) << c.name;
    EXPECT_FALSE(r.lower) << c.name;
  }
}

TEST(MeshSlicerTest, SkinnedMeshIsCutWhereItIsDrawnAndStaysInMeshSpace) {
  auto mesh = TwoBoneMesh();
  // The "High" box is drawn lifted by 10 and the cut goes through it there.
  const std::vector<Matrix4> pose{Matrix4(1.f), glm::translate(Matrix4(1.f), Vector3(0, 10, 0))};
  // The pose matrices apply directly to mesh positions, with the bind pose already included: the
  // box spans 1.5 to 2.5 in the mesh and 11.5 to 12.5 as drawn. The cut at 12.25 is therefore 2.25
  // in mesh space.
  const MeshSliceResult r = MeshSlicer::Slice(*mesh, SlicePlane(Vector3(0, 12.25f, 0), Vector3(0, 1, 0)), &pose);
  ASSERT_TRUE(r.IsCut()) << r.message;
  EXPECT_TRUE(r.upper->Validate().empty()) << r.upper->Validate();
  EXPECT_EQ(r.upper->boneNames, mesh->boneNames);
  // The upper half is the top quarter of the "High" box, in mesh space (y 2.25 .. 2.5).
  for (const Vector3& p : r.upper->vertices) EXPECT_GE(p.y, 2.25f - 1e-4f);
  EXPECT_NEAR(Volume(*r.upper), 0.25f, 1e-4f);
  // The two boxes have a volume of 2 together. The untouched "Low" box falls wholly to the lower
  // half, which gives 2 - 0.25 = 1.75.
  EXPECT_NEAR(Volume(*r.lower), 1.75f, 1e-4f);
  ASSERT_EQ(r.upperEdges.size(), 1u);
  EXPECT_EQ(r.upperEdges[0].DominantBone(), 1);
  EXPECT_NEAR(r.upperEdges[0].MeanPosition().y, 2.25f, 1e-4f);
}

TEST(MeshSlicerTest, CutOnAWorkerGivesTheSameHalvesAsOnThisThread) {
  auto mesh = TwoBoneMesh();
  // The "Low" bone is turned and the plane slanted, so that the pose has a real effect on the
  // vertices being compared.
  const std::vector<Matrix4> pose{glm::rotate(Matrix4(1.f), 0.4f, Vector3(0, 0, 1)), Matrix4(1.f)};
  const SlicePlane plane(Vector3(0.1f, 0.2f, 0), Vector3(0.3f, 1, 0.2f));
  const MeshSliceResult here = MeshSlicer::Slice(*mesh, plane, &pose);
  MeshSliceJob job = MeshSliceJob::Start(*mesh, plane, pose);
  mesh.reset();  // the job has its own copy
  const MeshSliceResult there = job.Take();
  ASSERT_TRUE(here.IsCut());
  ASSERT_TRUE(there.IsCut());
  // Compared exactly, without a tolerance: the job must do the same calculation on its copy, not a
  // similar one.
  EXPECT_EQ(here.upper->vertices, there.upper->vertices);
  EXPECT_EQ(here.lower->indices, there.lower->indices);
  EXPECT_EQ(here.lowerEdges.size(), there.lowerEdges.size());
}

TEST(MeshSlicerTest, KeepReturnsOneSideOrSaysNothingIsLeft) {
  auto cube = UnitCube();
  std::string message;
  // The flag picks the side, true being the one the normal points to. The plane goes through the
  // centre, leaving half the cube.
  auto top = MeshSlicer::Keep(*cube, SlicePlane(Vector3(0), Vector3(0, 1, 0)), true, message);
  ASSERT_TRUE(top);
  EXPECT_NEAR(Volume(*top), 0.5f, 1e-4f);
  // A plane that misses the mesh is no failure here if the wanted side holds everything: the cube
  // comes back whole. Asking for the empty side gives null and a message.
  auto whole = MeshSlicer::Keep(*cube, SlicePlane(Vector3(0, -3, 0), Vector3(0, 1, 0)), true, message);
  ASSERT_TRUE(whole);
  EXPECT_NEAR(Volume(*whole), 1.f, 1e-4f);
  EXPECT_FALSE(MeshSlicer::Keep(*cube, SlicePlane(Vector3(0, -3, 0), Vector3(0, 1, 0)), false, message));
  EXPECT_NE(message.find("nothing is left below"), std::string::npos) << message;
}

}  // namespace
}  // namespace engine
