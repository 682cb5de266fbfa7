#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../PlatformTestFixture.h"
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
  for (const Vector3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
  for (const Vector2& uv : mesh->uv) {
    ASSERT_GE(uv.x, -1e-5f);
    ASSERT_LE(uv.y, 1.f + 1e-5f);
  }
  EXPECT_EQ(MeshLibrary::Get(GetParam()), mesh);  // built once
}

INSTANTIATE_TEST_SUITE_P(Library, BuiltInMeshTest,
                         ::testing::Values("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Runner", "Coin",
                                           "Key", "Track", "Ramp"));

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

INSTANTIATE_TEST_SUITE_P(Library, MeshSizeTest,
                         ::testing::Values(SizeCase{"Cube", {1, 1, 1}, {0, 0, 0}},
                                           SizeCase{"Sphere", {1, 1, 1}, {0, 0, 0}},
                                           SizeCase{"Capsule", {1, 2, 1}, {0, 0, 0}},
                                           SizeCase{"Cylinder", {1, 2, 1}, {0, 0, 0}},
                                           SizeCase{"Plane", {10, 0, 10}, {0, 0, 0}},
                                           SizeCase{"Quad", {1, 1, 0}, {0, 0, 0}},
                                           SizeCase{"Coin", {1, 1, 0.1f}, {0, 0, 0}},
                                           SizeCase{"Ramp", {1, 1, 1}, {0, 0.5f, 0.5f}}));

TEST(MeshLibraryTest, TheRunnerIsSkinnedOnTheSharedSkeleton) {
  const Mesh* runner = MeshLibrary::Get("Runner");
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(runner->IsSkinned());
  const std::vector<std::string> expected{"Hips", "Spine", "Head", "ArmL", "ForearmL", "ArmR",
                                          "ForearmR", "LegL", "ShinL", "LegR", "ShinR"};
  EXPECT_EQ(runner->boneNames, expected);
  EXPECT_EQ(MeshLibrary::RunnerBoneNames(), expected);
  EXPECT_EQ(MeshLibrary::RunnerBonePaths()[4], "Hips/Spine/ArmL/ForearmL");
  const std::vector<Vector3> rest = MeshLibrary::RunnerRestPositions();
  EXPECT_NEAR(glm::distance(rest[2], Vector3(0, 1.6f, 0)), 0.f, 1e-6f);       // head: 0.9 + 0.15 + 0.55
  EXPECT_NEAR(glm::distance(rest[8], Vector3(-0.1f, 0.45f, 0)), 0.f, 1e-6f);  // left knee on the -X side
  // Bind poses undo the rest positions: a bone at rest leaves the mesh where it is.
  for (size_t i = 0; i < rest.size(); ++i) {
    const Vector3 p = Vector3(runner->bindPoses[i] * Vector4(rest[i], 1));
    EXPECT_NEAR(glm::length(p), 0.f, 1e-5f) << runner->boneNames[i];
  }
  // Stands on the ground, about 1.9 m tall, each part following its own bone.
  EXPECT_NEAR(runner->GetBounds().Min().y, 0.f, 1e-3f);
  EXPECT_GT(runner->GetBounds().Max().y, 1.8f);
  EXPECT_LT(runner->GetBounds().Max().y, 2.f);
  std::vector<int> perBone(expected.size(), 0);
  for (size_t v = 0; v < runner->vertices.size(); ++v) {
    const int bone = runner->boneIndices[v].x;
    ++perBone[bone];
    if (bone == 2) {
      EXPECT_GT(runner->vertices[v].y, 1.5f);  // the head's vertices
    } else if (bone == 3) {
      EXPECT_LT(runner->vertices[v].x, 0.f);  // the left arm's
    } else if (bone == 10) {
      EXPECT_LT(runner->vertices[v].y, 0.5f);  // the right shin's
    }
  }
  for (size_t b = 0; b < perBone.size(); ++b) EXPECT_GT(perBone[b], 0) << expected[b];
}

TEST(MeshLibraryTest, UnknownNamesAreNullAndReportedOnce) {
  LogCapture log;
  EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
  EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
  EXPECT_EQ(log.Count("Teapot"), 1);
  EXPECT_FALSE(MeshLibrary::Has("Teapot"));
  EXPECT_TRUE(MeshLibrary::Has("Cube"));
}

TEST(MeshLibraryTest, RegisteredMeshesMustValidate) {
  LogCapture log;
  auto broken = std::make_unique<Mesh>("Broken");
  broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->normals = broken->vertices;
  broken->uv.assign(3, Vector2(0));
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
  EXPECT_EQ(MeshLibrary::Get("Triangle")->GetBounds().Size(), Vector3(1, 1, 0));
}

class RunnerSkeletonTest : public PlatformTestFixture {};

TEST_F(RunnerSkeletonTest, TheSkeletonStandsAtRestUnderItsRootInBoneOrder) {
  GameObject* root = GameObject::Create("Runner");
  root->transform()->SetPosition({3, 0, 5});
  const std::vector<Ref<Transform>> bones = MeshLibrary::BuildRunnerSkeleton(root->transform());
  ASSERT_EQ(bones.size(), MeshLibrary::RunnerBoneNames().size());
  const std::vector<Vector3> rest = MeshLibrary::RunnerRestPositions();
  for (size_t i = 0; i < bones.size(); ++i) {
    ASSERT_TRUE(bones[i]);
    EXPECT_EQ(bones[i]->gameObject()->Name(), MeshLibrary::RunnerBoneNames()[i]);
    EXPECT_EQ(root->transform()->Find(MeshLibrary::RunnerBonePaths()[i]), bones[i].Get());
    EXPECT_NEAR(glm::distance(bones[i]->Position(), Vector3(3, 0, 5) + rest[i]), 0.f, 1e-5f);
  }
  EXPECT_TRUE(MeshLibrary::BuildRunnerSkeleton(nullptr).empty());
}

}  // namespace
