// The game's own meshes and icons, built from their recipes under content/, come out as they
// always have: the same vertex counts and extents (so pictures and colliders sized from them
// stay put), the runner on the skeleton its prefab carries, and the icons pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/MeshLibrary.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace engine;

// Mesh library and resources are shared static state, so each test starts from a reset library and
// clears up what it loaded. The parameterised suites below inherit this.
class GameShapesTest : public ::testing::Test {
 protected:
  GameShapesTest() {
    Resources::SetContentRoot({});
    MeshLibrary::Reset();
  }
  ~GameShapesTest() override {
    MeshLibrary::Reset();
    Resources::Clear();
  }
};

struct MeshCase {
  const char* name;
  int vertices, triangles;
  Vector3 min, max;
};

class GameMeshTest : public GameShapesTest, public ::testing::WithParamInterface<MeshCase> {};

// The capture must exist before the Get call, so that whatever the build logs reaches the
// empty-log check.
TEST_P(GameMeshTest, ComesOutAsItAlwaysHas) {
  LogCapture log;
  const Mesh* mesh = MeshLibrary::Get(GetParam().name);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(log.Text(), "") << "the recipe builds cleanly";
  EXPECT_EQ(mesh->Validate(), "");
  EXPECT_EQ(mesh->VertexCount(), GetParam().vertices);
  EXPECT_EQ(mesh->TriangleCount(), GetParam().triangles);
  for (int i = 0; i < 3; ++i) {
    // EXPECT_FLOAT_EQ accepts a difference of up to four float steps, so the coin's 0.49999997f
    // would also match 0.5f, which is one step away. A real change of size still fails.
    EXPECT_FLOAT_EQ(mesh->GetBounds().Min()[i], GetParam().min[i]) << "axis " << i;
    EXPECT_FLOAT_EQ(mesh->GetBounds().Max()[i], GetParam().max[i]) << "axis " << i;
  }
}

// The lambda names each instance after its mesh, so names in the table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, GameMeshTest,
    ::testing::Values(MeshCase{"Runner", 1314, 2076, {-0.31181866f, 0, -0.17f}, {0.31181866f, 1.89f, 0.17f}},
                      MeshCase{"Coin", 907, 1376, {-0.49999997f, -0.5f, -0.050000023f}, {0.49999997f, 0.5f, 0.050000023f}},
                      MeshCase{"Key", 551, 760, {-0.215f, -0.51f, -0.065f}, {0.215f, 0.48f, 0.065f}},
                      MeshCase{"Track", 72, 36, {-0.51f, -0.1f, 0}, {0.51f, 0.04f, 1}},
                      MeshCase{"Ramp", 20, 10, {-0.5f, 0, 0}, {0.5f, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The runner prefab's renderer lists the mesh's bones in the mesh's order, and its bone
// objects stand where the recipe's skeleton puts them at rest.
TEST_F(GameShapesTest, TheRunnerPrefabCarriesTheRunnerMeshsSkeleton) {
  const Skeleton* skeleton = MeshLibrary::SkeletonOf("Runner");
  ASSERT_NE(skeleton, nullptr);
  // Vector equality also compares order: the same bones listed in another sequence must fail.
  EXPECT_EQ(MeshLibrary::Get("Runner")->boneNames, skeleton->Names());
  auto* prefab = Resources::Load<GameObject>("Characters/RunnerBase");
  ASSERT_NE(prefab, nullptr);
  auto* body = prefab->GetComponentInChildren<SkinnedMeshRenderer>(true);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->MeshName(), "Runner");
  // Fatal on a mismatch, because the loop below indexes the renderer's bones by the skeleton's
  // count.
  ASSERT_EQ(body->Bones().size(), static_cast<size_t>(skeleton->Count()));
  const std::vector<std::string> paths = skeleton->Paths();
  for (int i = 0; i < skeleton->Count(); ++i) {
    const Transform* bone = body->Bones()[i].Get();
    ASSERT_NE(bone, nullptr) << paths[i];
    // Compares pointers, so the listed bone must be the very object found at that path below the
    // renderer, not merely one with the same name.
    EXPECT_EQ(body->transform()->Find(paths[i]), bone) << paths[i];
    EXPECT_NEAR(glm::distance(bone->LocalPosition(), skeleton->Bones()[i].local), 0.f, 1e-5f) << paths[i];
  }
}

struct IconCase {
  const char* name;
  uint64_t pixels;  // FNV-1a of the sprite's RGBA rows, bottom row first
};

class GameIconTest : public GameShapesTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(GameIconTest, IsPaintedPixelForPixelAsItAlwaysWas) {
  LogCapture log;
  const Sprite* icon = SpriteLibrary::Find(GetParam().name);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(log.Text(), "") << "the recipe builds cleanly";
  // Fixes how much is hashed: 128 rows of 128 * 4 = 512 bytes. A sprite of another size stops here
  // instead of giving a meaningless hash.
  ASSERT_EQ(icon->Size(), Vector2(128, 128));
  // uvMin is a fraction of the atlas, so the product is a pixel column. Rounding absorbs float
  // error: 129.99999 becomes 130, where a plain cast would start at column 129.
  const int x0 = static_cast<int>(std::lround(icon->uvMin.x * SpriteLibrary::AtlasWidth()));
  const int y0 = static_cast<int>(std::lround(icon->uvMin.y * SpriteLibrary::AtlasHeight()));
  uint64_t hash = 0xcbf29ce484222325ull;
  for (int y = 0; y < icon->height; ++y)
    for (int x = 0; x < icon->width * 4; ++x) {
      // The row and column are counted in pixels and scaled by 4 to bytes, while x already counts
      // bytes. The row stride is the atlas width, not the icon's, which skips the neighbouring
      // sprites. FNV-1a needs the xor before the multiply.
      hash ^= SpriteLibrary::AtlasPixels()[(static_cast<size_t>(y0 + y) * SpriteLibrary::AtlasWidth() + x0) * 4 + x];
      hash *= 0x100000001b3ull;
    }
  EXPECT_EQ(hash, GetParam().pixels) << std::hex << hash;
}

INSTANTIATE_TEST_SUITE_P(Content, GameIconTest,
                         ::testing::Values(IconCase{"coin", 0x6e428b03123e1075ull}, IconCase{"key", 0xc82ca3feb65a06a8ull},
                                           IconCase{"gem", 0x686051c7f94f5685ull}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
