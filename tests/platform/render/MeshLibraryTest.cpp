/*
 * Checks the shared store of meshes that the rest of the engine looks up by name. Built-in shapes
 * are tested for valid data, unit normals and exact sizes, and repeated lookups must return the
 * same object. Meshes made in code enter through Register or Overwrite, which take ownership and
 * refuse geometry that does not validate. The store is static and these tests do not clear it, so
 * names added here stay registered for later tests in the same run.
 */
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Log.h"

using namespace engine;

namespace {

class BuiltInMeshTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInMeshTest, IsWellFormedWithUnitNormals) {
  const Mesh* mesh = MeshLibrary::Get(GetParam());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), GetParam());
  EXPECT_EQ(mesh->Validate(), "");
  EXPECT_GT(mesh->TriangleCount(), 0);
  // Asserting inside the loop stops at the first bad vertex instead of printing a failure for each
  // one.
  for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
  for (const Vector2& uv : mesh->uv) {
    ASSERT_GE(uv.x, -1e-5f);
    ASSERT_LE(uv.y, 1.f + 1e-5f);
  }
  EXPECT_EQ(MeshLibrary::Get(GetParam()), mesh);  // built once
}

INSTANTIATE_TEST_SUITE_P(Library, BuiltInMeshTest,
                         ::testing::Values("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "ShadowBlob"));

struct SizeCase {
  const char* mesh;
  Vector3 size;
  Vector3 center;
};

class MeshSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MeshSizeTest, HasTheUnitSizeLevelsBuildOn) {
  const Mesh* mesh = MeshLibrary::Get(GetParam().mesh);
  ASSERT_NE(mesh, nullptr);
  const Bounds& b = mesh->GetBounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.Size()[i], GetParam().size[i], 1e-3f) << GetParam().mesh << " axis " << i;
    EXPECT_NEAR(b.center[i], GetParam().center[i], 1e-3f) << GetParam().mesh << " axis " << i;
  }
}

// Changing one of these sizes would resize every object scaled against it. Capsule and cylinder
// are 2 high, the plane is 10 by 10, and the flat shapes have zero extent on one axis.
INSTANTIATE_TEST_SUITE_P(Library, MeshSizeTest,
                         ::testing::Values(SizeCase{"Cube", {1, 1, 1}, {0, 0, 0}},
                                           SizeCase{"Sphere", {1, 1, 1}, {0, 0, 0}},
                                           SizeCase{"Capsule", {1, 2, 1}, {0, 0, 0}},
                                           SizeCase{"Cylinder", {1, 2, 1}, {0, 0, 0}},
                                           SizeCase{"Plane", {10, 0, 10}, {0, 0, 0}},
                                           SizeCase{"Quad", {1, 1, 0}, {0, 0, 0}},
                                           SizeCase{"ShadowBlob", {1, 0, 1}, {0, 0, 0}}));

// A blob shadow lies flat facing the sun, dark in its middle and clear at its edge, so it
// fades into the ground instead of ending in a hard rim.
TEST(MeshLibraryTest, TheShadowBlobFadesFromItsMiddleToItsEdge) {
  const Mesh* blob = MeshLibrary::Get("ShadowBlob");
  ASSERT_NE(blob, nullptr);
  ASSERT_EQ(blob->colors.size(), blob->vertices.size());
  for (size_t i = 0; i < blob->vertices.size(); ++i) {
    EXPECT_NEAR(blob->normals[i].y, 1.f, 1e-5f);
    const float fromMiddle = glm::length(blob->vertices[i]);
    // Vertices exist only at the middle, with alpha 1, and on the rim, with alpha 0. The fade
    // between them comes from interpolation across the triangles.
    EXPECT_NEAR(blob->colors[i].a, fromMiddle < 1e-4f ? 1.f : 0.f, 1e-6f) << "vertex " << i;
  }
}

TEST(MeshLibraryTest, UnknownNamesAreNullAndReportedOnce) {
  LogCapture log;
  EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
  // The second lookup fails again but adds no log line, so a missing mesh asked for each frame
  // does not flood the log.
  EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
  EXPECT_EQ(log.Count("Teapot"), 1);
  EXPECT_FALSE(MeshLibrary::Has("Teapot"));
  EXPECT_TRUE(MeshLibrary::Has("Cube"));
  EXPECT_TRUE(log.Contains(MeshLibrary::RecipeFolder().string())) << "says where it looked";
}

TEST(MeshLibraryTest, RegisteredMeshesMustValidate) {
  LogCapture log;
  auto broken = std::make_unique<Mesh>("Broken");
  broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->normals = broken->vertices;
  broken->uv.assign(3, Vector2(0));
  // Three vertices allow indices 0 to 2, so 7 points outside the array. The arrays have matching
  // lengths, which leaves the index as the problem reported.
  broken->indices = {0, 1, 7};
  EXPECT_FALSE(MeshLibrary::Register(std::move(broken)));
  EXPECT_TRUE(log.Contains("past the last vertex"));
  EXPECT_FALSE(MeshLibrary::Register(nullptr));

  auto triangle = std::make_unique<Mesh>("Triangle");
  triangle->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle->normals.assign(3, Vector3(0, 0, -1));
  triangle->uv.assign(3, Vector2(0));
  triangle->indices = {0, 1, 2};
  EXPECT_TRUE(MeshLibrary::Register(std::move(triangle)));
  ASSERT_NE(MeshLibrary::Get("Triangle"), nullptr);
  EXPECT_EQ(MeshLibrary::Get("Triangle")->TriangleCount(), 1);
  // Bounds come from the vertices: 1 along x and y, and 0 along z because the triangle is flat.
  EXPECT_EQ(MeshLibrary::Get("Triangle")->GetBounds().Size(), Vector3(1, 1, 0));
}

// Pieces made again and again reuse one slot: the same mesh object gets the new geometry and
// a new revision, so a renderer's copy of it is made again and nothing piles up.
TEST(MeshLibraryTest, OverwriteKeepsTheSlotAndMarksTheChange) {
  // Each call gives the same name and the same shape, differing only in size, so the bounds tell
  // which geometry the slot holds.
  auto make = [](float size) {
    auto m = std::make_unique<Mesh>("Slot/piece0");
    m->vertices = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
    m->normals.assign(3, Vector3(0, 0, -1));
    m->uv.assign(3, Vector2(0));
    m->indices = {0, 1, 2};
    return m;
  };
  ASSERT_TRUE(MeshLibrary::Overwrite(make(1.f)));
  const Mesh* slot = MeshLibrary::Get("Slot/piece0");
  ASSERT_NE(slot, nullptr);
  // The number has to be copied out before the next Overwrite, because slot points at the very
  // object that is about to change.
  const int revision = slot->Revision();
  ASSERT_TRUE(MeshLibrary::Overwrite(make(3.f)));
  EXPECT_EQ(MeshLibrary::Get("Slot/piece0"), slot);
  EXPECT_GT(slot->Revision(), revision);
  EXPECT_EQ(slot->GetBounds().Size(), Vector3(3, 3, 0));
  // Geometry that does not validate leaves the slot as it was.
  LogCapture log;
  auto broken = make(5.f);
  // Index 9 is past the three vertices. The size of 5 would show in the bounds if any of this mesh
  // had reached the slot, which must still measure 3.
  broken->indices = {0, 1, 9};
  EXPECT_FALSE(MeshLibrary::Overwrite(std::move(broken)));
  EXPECT_TRUE(log.Contains("Slot/piece0"));
  EXPECT_EQ(slot->GetBounds().Size(), Vector3(3, 3, 0));
}

}  // namespace
