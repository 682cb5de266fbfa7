/*
 * Runs canvases through RenderSystem and checks what reaches the screen, in two ways. UiRenderTest
 * attaches the system to the engine loop with a backend that records draw lists and counters, so
 * its tests advance whole frames and inspect the records. GlUiRenderTest leaves the loop out,
 * renders the scene directly through OpenGL into an offscreen buffer and reads the pixels back.
 * Both build on the UI fixture's scene and must let go of the render system before that fixture is
 * torn down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ui/UiTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

namespace {

using namespace uitest;

// The interface as the render system hands it over, headless.
class UiRenderTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetResolution(200, 120, 160.f);
    // Ownership moves into the render system, so the raw pointer is taken before the move. It
    // stays valid only as long as that system lives.
    auto backend = std::make_unique<NullRenderBackend>();
    null = backend.get();
    system = std::make_unique<RenderSystem>(std::move(backend));
    engineLoop->AddSystem(system.get());
  }
  // The loop was given a bare pointer, so the system is taken out of it before being destroyed,
  // and the base fixture goes last.
  void TearDown() override {
    engineLoop->RemoveSystem(system.get());
    system.reset();
    UiFixture::TearDown();
  }

  NullRenderBackend* null = nullptr;
  std::unique_ptr<RenderSystem> system;
};

// The canvases are created out of order on purpose: 5, -1, 0, 2. Creation order would give a
// different list from sorting order.
TEST_F(UiRenderTest, EnabledCanvasesOfTheSceneArePaintedLowestOrderFirstOneCallEach) {
  Canvas* top = MakeCanvas("Top", 5);
  MakeImage("A", top, {0, 0}, {10, 10});
  MakeImage("B", top, {5, 5}, {10, 10})->SetSprite("rounded");
  Canvas* bottom = MakeCanvas("Bottom", -1);
  MakeImage("C", bottom, {0, 0}, {10, 10});
  MakeCanvas("Empty", 0);
  Canvas* off = MakeCanvas("Off", 2);
  MakeImage("D", off, {0, 0}, {10, 10});
  off->SetEnabled(false);
  // A canvas of a scene that is not drawn.
  Scene other("Other", true);
  GameObject* elsewhere = other.CreateGameObject("Elsewhere");
  RectTransform::Ensure(elsewhere);
  elsewhere->AddComponent<Canvas>();
  // Names the fixture's scene as the active one after the second scene exists, so the canvas in
  // `other` has to stay out of the list.
  Scene::SetActive(scene.get());

  Frame();
  std::vector<std::string> painted;
  for (const UiDrawList& list : null->LastUi()) painted.push_back(list.canvasName);
  EXPECT_EQ(painted, (std::vector<std::string>{"Bottom", "Empty", "Top"}));
  const FrameStats& stats = system->LastFrameStats();
  // Bottom and Top cost one call each. Empty still counts as a canvas, giving three, while the
  // quads are A, B and C; the disabled canvas adds to neither count.
  EXPECT_EQ(stats.drawCalls, 2) << "no camera; the empty canvas costs no call";
  EXPECT_EQ(stats.canvases, 3);
  EXPECT_EQ(stats.uiQuads, 3);
  // List 2 is Top, the last painted, and its quad 1 is B, added after A.
  EXPECT_EQ(null->LastUi()[2].quads[1].texture, "rounded");
  EXPECT_EQ(null->ScreenClears(), 1) << "without a camera the frame starts from black";

  Frames(2);
  // The backend's total runs across frames: three quads in each of 1 + 2 frames.
  EXPECT_EQ(null->UiQuadsDrawn(), 9);
}

TEST_F(UiRenderTest, ImagesLayOutWithTheirSpritesSizesWhileARendererLives) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* icon = MakeImage("Icon", canvas, {0, 0}, {100, 40});
  icon->SetSprite("button");
  icon->SetPreserveAspect(true);
  // Axis 0 is the width and axis 1 the height. The sizes are there before the first frame, as soon
  // as the render system exists.
  EXPECT_EQ(icon->PreferredSize(0), 128.f);
  EXPECT_EQ(icon->PreferredSize(1), 144.f);
  Frame();
  // 128x144 kept in proportion inside 100x40: 40 high, centred.
  const Rect drawn = null->LastUi()[0].quads[0].Bounds();
  // The limiting scale is 40 / 144, smaller than 100 / 128, so the height fills the rectangle and
  // the width becomes about 35.56.
  EXPECT_NEAR(drawn.height, 40.f, 1e-3f);
  EXPECT_NEAR(drawn.width, 40.f * 128.f / 144.f, 1e-3f);

  // TearDown repeats both steps afterwards, with a null system by then.
  engineLoop->RemoveSystem(system.get());
  system.reset();
  EXPECT_EQ(icon->PreferredSize(0), -1.f) << "no renderer, no sprite sizes";
}

// A headless game run asks for no frames: nothing is built to draw, but the interface is
// still laid out each frame, since touches and game code read its rectangles.
TEST_F(UiRenderTest, ABackendWantingNoFramesGetsNoListsButTheInterfaceIsStillLaidOut) {
  // Swaps the fixture's recording backend for one that skips frames. The old backend dies with its
  // system, so `null` must not be used below; the test reads through `quiet`.
  engineLoop->RemoveSystem(system.get());
  auto skipping = std::make_unique<NullRenderBackend>(NullRenderBackend::Frames::Skip);
  NullRenderBackend* quiet = skipping.get();
  system = std::make_unique<RenderSystem>(std::move(skipping));
  engineLoop->AddSystem(system.get());
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* camera = scene->CreateGameObject("Camera");
  camera->AddComponent<Camera>();
  RectTransform* row = MakeRect("Row", canvas, Vector2(0), Vector2(0), Vector2(200, 40), Vector2(0));
  row->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
  MakeImage("A", row, {0, 0}, {30, 20});
  RectTransform* b = MakeImage("B", row, {0, 0}, {30, 20})->rectTransform();

  Frames(2);
  EXPECT_FALSE(quiet->WantsFrames());
  // Frames are still begun and counted when the backend wants none; only the cameras and draw
  // lists are left out.
  EXPECT_EQ(quiet->FramesBegun(), 2);
  EXPECT_TRUE(quiet->Cameras().empty());
  EXPECT_TRUE(quiet->LastUi().empty());
  EXPECT_EQ(quiet->UiQuadsDrawn(), 0);
  EXPECT_EQ(system->LastFrameStats().drawCalls, 0);
  // The first child is 30 wide and the spacing is 10, so the second starts at 0 + 30 + 10 = 40.
  EXPECT_EQ(b->ScreenRect().x, 40.f) << "the row placed its second child after the first and the spacing";
}

struct Pixel {
  int r, g, b, a;
};

// The same interface through OpenGL, read back from the offscreen picture.
class GlUiRenderTest : public UiFixture {
 protected:
  // A skip here still leads to TearDown, with `system` and `context` empty; resetting empty
  // pointers does nothing. The blue background set at the end tells a camera's clear apart from
  // the black of a frame without one.
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetResolution(420, 220, 160.f);
    std::string why;
    context = EglOffscreenContext::Create(Screen::Width(), Screen::Height(), &why);
    if (!context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << why;
    auto backend = GlRenderBackend::Create(context->Framebuffer(), &why);
    ASSERT_NE(backend, nullptr) << why;
    system = std::make_unique<RenderSystem>(std::move(backend));
    GameObject* go = scene->CreateGameObject("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
  }
  // The backend has to go while its OpenGL context still exists, since its objects belong to that
  // context.
  void TearDown() override {
    system.reset();
    context.reset();
    UiFixture::TearDown();
  }

  // Takes a fresh copy of the picture. At reads this copy, so a change to the scene shows only
  // after another Draw.
  void Draw() {
    system->RenderScene(*scene);
    pixels = context->ReadPixels();
  }
  // (x, y) from the bottom-left corner, like the interface's own coordinates.
  Pixel At(int x, int y) const {
    // The rows read back start at the top, so y is flipped: with a height of 220, y = 0 is row
    // 219.
    const size_t i = (static_cast<size_t>(Screen::Height() - 1 - y) * Screen::Width() + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Colours may differ by 3 to allow for rounding in blending and filtering; alpha must be exact.
  static void Expect(const Pixel& p, int r, int g, int b, const char* what) {
    EXPECT_NEAR(p.r, r, 3) << what;
    EXPECT_NEAR(p.g, g, 3) << what;
    EXPECT_NEAR(p.b, b, 3) << what;
    EXPECT_EQ(p.a, 255) << what << ": the picture stays opaque";
  }

  std::unique_ptr<EglOffscreenContext> context;
  std::unique_ptr<RenderSystem> system;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(GlUiRenderTest, PlainImagesBlendOverTheSceneInCanvasOrder) {
  Canvas* lower = MakeCanvas("Lower", 0);
  MakeImage("Red", lower, {10, 10}, {100, 100})->SetColor(Color(1, 0, 0, 1));
  Canvas* upper = MakeCanvas("Upper", 1);
  MakeImage("Veil", upper, {60, 60}, {100, 100})->SetColor(Color(1, 1, 1, 0.5f));

  Draw();
  Expect(At(5, 5), 0, 0, 255, "the camera's background");
  Expect(At(30, 30), 255, 0, 0, "the red image");
  // The veil covers 60 to 160 and the red image 10 to 110, so (80, 80) lies in both. Red stays
  // 255, and green and blue become 0.5 * 255, about 128.
  Expect(At(80, 80), 255, 128, 128, "half white over red");
  Expect(At(140, 140), 128, 128, 255, "half white over the background");
}

TEST_F(GlUiRenderTest, StretchedSpritesKeepTheirCornersAtTheirOwnSize) {
  Canvas* canvas = MakeCanvas("Canvas");
  // "rounded": 128 pixels with corners of radius 40 inside borders of 44.
  MakeImage("Panel", canvas, {10, 10}, {400, 200})->SetSprite("rounded");
  Draw();
  Expect(At(200, 110), 255, 255, 255, "middle");
  // The corner's circle is centred 40 pixels in on both axes. This point is 8 in, so it lies about
  // 45 pixels from the centre, beyond the radius of 40, and the background shows.
  Expect(At(10 + 8, 10 + 8), 0, 0, 255, "the corner is cut round");
  // A plain stretch of the sprite would round this corner over 125 by 62 pixels.
  Expect(At(10 + 45, 10 + 3), 255, 255, 255, "the straight bottom edge starts 40 pixels in");
  Expect(At(10 + 3, 10 + 45), 255, 255, 255, "the straight left edge starts 40 pixels up");
  Expect(At(409 - 8, 209 - 8), 0, 0, 255, "the opposite corner is round too");
}

TEST_F(GlUiRenderTest, TextIsCutFromTheFontAtlasAndAloneOnBlackWithoutACamera) {
  if (!Font::Default().Loaded()) GTEST_SKIP() << "the interface font is not installed";
  // With its only camera inactive the scene has nothing to clear to blue, so the text must stand
  // on black.
  camera->gameObject()->SetActive(false);
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Label", canvas, {0, 0}, {10, 10}, {400, 120}, {0, 0});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("IIII");
  text->SetFontSize(100);
  text->SetColor(Color(1, 1, 0, 1));

  Draw();
  int lit = 0, dark = 0;
  for (int y = 10; y < 130; ++y)
    for (int x = 10; x < 410; ++x) {
      const Pixel p = At(x, y);
      // Smoothed edge pixels fall between the two limits and count as neither, so the totals do
      // not depend on the exact glyph outlines.
      if (p.r > 240 && p.g > 240 && p.b < 10) ++lit;
      if (p.r < 10 && p.g < 10 && p.b < 10) ++dark;
    }
  EXPECT_GT(lit, 400) << "the strokes are solid yellow";
  EXPECT_GT(dark, 400) << "between the strokes the black frame shows";
  Expect(At(415, 215), 0, 0, 0, "outside the text");
}

}  // namespace
