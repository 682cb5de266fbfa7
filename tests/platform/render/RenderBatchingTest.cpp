/*
 * Runs the render system on a backend that keeps what it is handed, so draw calls, instances and
 * batches can be counted without looking at pixels. Frames are drawn either by RunFrame, through
 * the system registered with the engine, or by calling RenderScene, which returns the frame's
 * counts. Where the contents of a batch matter, a test builds a RenderQueue itself for the main
 * camera. Together the tests fix what costs a call: a mesh shared by renderers, the particles as a
 * whole, a sky, the debug lines, and each camera's repeat of the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestFixture.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The parameter is the crowd size. The TEST_F tests reach this fixture through an alias and must
// not call GetParam, which is valid only inside TEST_P.
class RenderBatchingTest : public RenderTestFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RenderTestFixture::SetUp();
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move, since the render system then owns the backend; the pointer is good
    // only while _system lives.
    _null = backend.get();
    _system = std::make_unique<RenderSystem>(std::move(backend));
    TestEngine().AddSystem(_system.get());
  }
  void TearDown() override {
    // The engine was given a raw pointer, so the system leaves it before being destroyed.
    TestEngine().RemoveSystem(_system.get());
    _system.reset();
    RenderTestFixture::TearDown();
  }
  std::unique_ptr<RenderSystem> _system;
  NullRenderBackend* _null = nullptr;
};

TEST_P(RenderBatchingTest, RenderersSharingAMeshAreOneInstancedCall) {
  const int n = GetParam();
  AddCamera("MainCamera", {0, 0, -10});
  std::vector<std::unique_ptr<Material>> materials;
  for (int i = 0; i < n; ++i) {
    auto* r = AddMesh("Cube", {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    // Every third runner gets a colour of its own: colours are per instance, not per call.
    if (i % 3 == 0) r->GetMaterial();
  }
  RunFrame();
  const FrameStats& stats = _system->LastFrameStats();
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.instances, n);
  // A cube has six faces of two triangles, so 500 of them make 6000.
  EXPECT_EQ(stats.triangles, 12LL * n);
  ASSERT_EQ(_null->LastBatches().size(), 1u);
  EXPECT_EQ(_null->LastBatches()[0].mesh, "Cube");
}

TEST_P(RenderBatchingTest, SkinnedRunnersStayOneCallWithAPalettePerRunner) {
  const int n = GetParam();
  AddCamera("MainCamera", {0, 1, -10});
  for (int i = 0; i < n; ++i) {
    auto* r = CreateWith<SkinnedMeshRenderer>("Runner");
    r->SetMeshName("Runner");
    r->transform()->SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
  }
  EXPECT_EQ(_system->RenderScene(TestScene()).drawCalls, 1);

  const Mesh* runner = MeshLibrary::Get("Runner");
  ASSERT_NE(runner, nullptr);
  // The frame's counts say nothing of bone palettes, so the queue is built once more to look
  // inside the batch.
  RenderQueue queue;
  queue.Build(TestScene(), FrameConstants::For(*Camera::Main(), nullptr));
  ASSERT_EQ(queue.Batches().size(), 1u);
  EXPECT_EQ(queue.Batches()[0].instances.size(), static_cast<size_t>(n));
  // One list serves the whole batch, holding an entry per bone for each runner.
  EXPECT_EQ(queue.Batches()[0].bonePalettes.size(), static_cast<size_t>(n) * runner->boneNames.size());
}

INSTANTIATE_TEST_SUITE_P(CrowdSizes, RenderBatchingTest, ::testing::Values(1, 2, 37, 500));

using RenderSystemTest = RenderBatchingTest;

TEST_F(RenderSystemTest, OneCallPerMeshAndNothingForHiddenRenderers) {
  AddCamera("MainCamera", {0, 0, -10});
  // Three cubes, one sphere and two coins: three calls for six instances, with batches in the
  // order each mesh first appears.
  for (const char* mesh : {"Cube", "Sphere", "Coin", "Cube", "Coin", "Cube"}) AddMesh(mesh, {0, 0, 0});
  AddMesh("Sphere", {1, 0, 0})->SetEnabled(false);
  AddMesh("Track", {2, 0, 0})->gameObject()->SetActive(false);
  AddMesh("Ramp", {3, 0, 0})->SetSharedMaterials({nullptr});  // an empty slot draws nothing
  {
    LogCapture log;
    // An unknown mesh adds neither a call nor an instance to the counts below.
    AddMesh("NoSuchMesh", {4, 0, 0});
    RunFrames(3);
    EXPECT_EQ(log.Count("NoSuchMesh"), 1);  // reported once, not every frame
  }
  EXPECT_EQ(_system->LastFrameStats().drawCalls, 3);
  EXPECT_EQ(_system->LastFrameStats().instances, 6);
  ASSERT_EQ(_null->LastBatches().size(), 3u);
  EXPECT_EQ(_null->LastBatches()[0].mesh, "Cube");
  EXPECT_EQ(_null->LastBatches()[0].instances, 3);
  EXPECT_EQ(_null->LastBatches()[1].mesh, "Sphere");
  EXPECT_EQ(_null->LastBatches()[1].instances, 1);
  EXPECT_EQ(_null->LastBatches()[2].mesh, "Coin");
  EXPECT_EQ(_null->LastBatches()[2].instances, 2);
}

TEST_F(RenderSystemTest, MaterialAndTintColoursTravelPerInstance) {
  AddCamera("MainCamera", {0, 0, -10});
  Material red("Red");
  red.SetColor(Color(1, 0, 0, 1));
  AddMesh("Cube", {0, 0, 0})->SetSharedMaterial(&red);
  AddMesh("Cube", {1, 0, 0});
  auto* sprite = CreateWith<SpriteRenderer>("Shadow");
  sprite->SetSharedMaterial(&red);
  sprite->SetColor(Color(0.5f, 1, 1, 0.25f));

  RenderQueue queue;
  queue.Build(TestScene(), FrameConstants::For(*Camera::Main(), nullptr));
  ASSERT_EQ(queue.Batches().size(), 2u);
  const DrawBatch& cubes = queue.Batches()[0];
  ASSERT_EQ(cubes.instances.size(), 2u);
  EXPECT_EQ(cubes.instances[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(cubes.instances[1].color, Color::White());
  // glm matrices are indexed by column first, so [3][0] is the x of the translation.
  EXPECT_FLOAT_EQ(cubes.instances[1].model[3][0], 1.f);
  const DrawBatch& sprites = queue.Batches()[1];
  EXPECT_TRUE(sprites.blended);
  EXPECT_EQ(sprites.mesh->Name(), "Quad");
  // Material colour times tint, channel by channel: (1, 0, 0, 1) * (0.5, 1, 1, 0.25).
  EXPECT_EQ(sprites.instances[0].color, Color(0.5f, 0, 0, 0.25f));
}

TEST_F(RenderSystemTest, ParticlesOfEverySystemShareOneBlendedCall) {
  AddCamera("MainCamera", {0, 0, -10});
  AddMesh("Cube", {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    auto* ps = CreateWith<ParticleSystem>("Sparks");
    ps->emissionRate = 0;
    ps->bursts = {{0.f, 4}};
  }
  // Bursts due at time 0 fire before this same frame is drawn, so one frame shows all 3 * 4
  // particles. The opaque cube must come first, for blending needs what lies behind already drawn.
  RunFrame();
  EXPECT_EQ(_system->LastFrameStats().drawCalls, 2);
  EXPECT_EQ(_system->LastFrameStats().instances, 1 + 12);
  ASSERT_EQ(_null->LastBatches().size(), 2u);
  EXPECT_FALSE(_null->LastBatches()[0].blended);
  EXPECT_TRUE(_null->LastBatches()[1].blended);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndTheSkyIsACall) {
  AddMesh("Cube", {0, 0, 0});
  auto* overlay = AddCamera("Overlay", {0, 0, -5});
  overlay->SetDepth(5);
  overlay->SetClearFlags(CameraClearFlags::Depth);
  // Added after the overlay but with a lower depth, so it must be drawn first.
  AddCamera("MainCamera", {0, 0, -10}, CameraClearFlags::Skybox)->SetDepth(-1);
  AddCamera("Off", {0, 0, -20})->SetEnabled(false);

  const FrameStats stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.cameras, 2);
  EXPECT_EQ(stats.drawCalls, 1 + 1 + 1);  // sky, cube, cube again for the overlay
  // The sky counts as a call but not as an instance.
  EXPECT_EQ(stats.instances, 2);
  ASSERT_EQ(_null->Cameras().size(), 2u);
  EXPECT_FLOAT_EQ(_null->Cameras()[0].cameraPosition.z, -10.f);
  EXPECT_FLOAT_EQ(_null->Cameras()[1].cameraPosition.z, -5.f);
  EXPECT_EQ(_null->Cameras()[1].clearFlags, CameraClearFlags::Depth);
}

TEST_F(RenderSystemTest, DebugLinesAreOneMoreCall) {
  AddCamera("MainCamera", {0, 0, -10});
  // The line list is static, so anything left by earlier code is dropped before counting.
  DebugDraw::Clear();
  DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1), 1.f);
  DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, Color(0, 1, 0, 1), 1.f);
  EXPECT_EQ(_system->RenderScene(TestScene()).drawCalls, 1);
  DebugDraw::Clear();
  EXPECT_EQ(_system->RenderScene(TestScene()).drawCalls, 0);
}

TEST_F(RenderSystemTest, ASceneWithoutCameraDrawsNothingAndSaysSoOnce) {
  AddMesh("Cube", {0, 0, 0});
  LogCapture log;
  RunFrames(3);
  EXPECT_EQ(_system->LastFrameStats().drawCalls, 0);
  EXPECT_EQ(_system->LastFrameStats().cameras, 0);
  EXPECT_EQ(log.Count("no enabled camera"), 1);
  // The backend still gets its frame each time, even with no camera to draw from.
  EXPECT_EQ(_null->FramesBegun(), 3);
}

TEST(RenderSystemBackendTest, AMissingBackendFallsBackToTheNullRenderer) {
  LogCapture log;
  // Needs neither scene nor engine, hence a plain TEST.
  RenderSystem system(nullptr);
  EXPECT_STREQ(system.Backend().Name(), "null");
  EXPECT_TRUE(log.Contains("no backend"));
}

}  // namespace
