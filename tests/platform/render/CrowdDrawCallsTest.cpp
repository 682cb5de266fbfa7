/*
 * Checks that a frame's draw calls stay the same as a crowd of runners on a track grows, in each
 * shadow mode, on the null renderer and, where a context can be made, on the GPU. DrawCrowd builds
 * a scene, renders one frame and returns its stats; the tests compare crowds of 10 and 100. Screen
 * size and quality level are process-wide and must be set before DrawCrowd runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RunnerTrackScene.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// One frame of a crowd of `runners` on the track, through a fresh backend.
FrameStats DrawCrowd(int runners, const std::function<std::unique_ptr<IRenderBackend>()>& backend) {
  Scene scene("Crowd", true);
  Engine loop(std::make_unique<VirtualClock>(1.0 / 60.0), &scene);
  RunnerTrackScene level(runners);
  level.Pose(0.5f);
  RenderSystem system(backend());
  const FrameStats stats = system.RenderScene(scene);
  // Cleared while the level, engine and render system are still alive. Resetting the global render
  // settings keeps this crowd's values from reaching the next one.
  scene.Clear();
  RenderSettings::Reset();
  return stats;
}

void ExpectCallsDoNotFollowTheCrowd(const std::function<std::unique_ptr<IRenderBackend>()>& backend) {
  const FrameStats few = DrawCrowd(10, backend);
  const FrameStats many = DrawCrowd(100, backend);
  EXPECT_EQ(few.instances, 11) << "ten runners and the track";
  EXPECT_EQ(many.instances, 101);
  // The sky costs a call but is not an instance, hence 3 calls against 11 instances.
  EXPECT_EQ(few.drawCalls, 3) << "the sky, the track, every runner at once";
  EXPECT_EQ(many.drawCalls, few.drawCalls);
  // With R triangles per runner and C for the rest, C + 100R > 5(C + 10R) holds while C is below
  // 12.5R.
  EXPECT_GT(many.triangles, few.triangles * 5);
}

TEST(CrowdDrawCallsTest, TheNullRendererCountsTheSameCallsForTenAndAHundredRunners) {
  Screen::SetResolution(270, 480, 160.f);
  ExpectCallsDoNotFollowTheCrowd([] { return std::make_unique<NullRenderBackend>(); });
  Screen::Reset();
}

TEST(CrowdDrawCallsTest, TheGpuDrawsTenOrAHundredRunnersWithTheSameCalls) {
  Screen::SetResolution(270, 480, 160.f);
  std::string why;
  auto context = EglOffscreenContext::Create(Screen::Width(), Screen::Height(), &why);
  if (!context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << why;
  ExpectCallsDoNotFollowTheCrowd([&]() -> std::unique_ptr<IRenderBackend> {
    auto gl = GlRenderBackend::Create(context->Framebuffer(), &why);
    // ASSERT macros need a function returning void, so a lambda that returns the backend uses
    // EXPECT.
    EXPECT_NE(gl, nullptr) << why;
    return gl;
  });
  Screen::Reset();
}

// Shadows of either kind cost a fixed number of calls, however big the crowd: the map draws
// each lit batch once more, blobs are one more blended batch with one disc per runner. The
// GPU and the null renderer count alike.
struct ShadowCase {
  const char* name;
  ShadowMode mode;
  int calls;          // sky, track, crowd, then what the shadows add
  // A blob disc counts as an instance, so 100 runners give 101 + 100 = 201; drawing into the
  // shadow map does not, so Map stays at 101.
  int extraInstances;  // per runner
};

class CrowdShadowCallsTest : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(CrowdShadowCallsTest, ShadowsAddCallsThatDoNotFollowTheCrowd) {
  Screen::SetResolution(270, 480, 160.f);
  QualityLevel level;
  level.shadows = GetParam().mode;
  level.shadowMapSize = 256;
  QualitySettings::SetCurrent(level);
  std::string why;
  auto context = EglOffscreenContext::Create(Screen::Width(), Screen::Height(), &why);
  // The GPU backend joins the list only when a context could be created, so without one the null
  // renderer is still tested.
  std::vector<std::function<std::unique_ptr<IRenderBackend>()>> backends{
      [] { return std::make_unique<NullRenderBackend>(); }};
  if (context)
    backends.push_back([&]() -> std::unique_ptr<IRenderBackend> { return GlRenderBackend::Create(context->Framebuffer(), &why); });
  for (const auto& backend : backends) {
    const FrameStats few = DrawCrowd(10, backend);
    const FrameStats many = DrawCrowd(100, backend);
    EXPECT_EQ(few.drawCalls, GetParam().calls);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // These are part of drawCalls: 3 + 2 = 5 for Map.
    EXPECT_EQ(few.shadowCalls, GetParam().mode == ShadowMode::Map ? 2 : 0) << "the track and the crowd";
    EXPECT_EQ(many.instances, 101 + 100 * GetParam().extraInstances);
  }
  QualitySettings::Reset();
  Screen::Reset();
}

INSTANTIATE_TEST_SUITE_P(Shadows, CrowdShadowCallsTest,
                         ::testing::Values(ShadowCase{"None", ShadowMode::None, 3, 0},
                                           ShadowCase{"Blob", ShadowMode::Blob, 4, 1},
                                           ShadowCase{"Map", ShadowMode::Map, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
