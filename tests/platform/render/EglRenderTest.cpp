#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../resources/TestContent.h"
#include "RenderTestFixture.h"
#include "TestFigure.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b, a;
};

class EglRenderTest : public RenderTestFixture {
 protected:
  void SetUp() override {
    RenderTestFixture::SetUp();
    Screen::SetResolution(64, 48, 160.f);
    std::string why;
    _context = EglOffscreenContext::Create(Screen::Width(), Screen::Height(), &why);
    if (!_context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << why;
    auto backend = GlRenderBackend::Create(_context->Framebuffer(), &why);
    ASSERT_NE(backend, nullptr) << why;
    _system = std::make_unique<RenderSystem>(std::move(backend));

    RenderSettings::SetSkyboxTopColor(Color(0.1f, 0.2f, 0.9f, 1));
    RenderSettings::SetSkyboxBottomColor(Color(0.9f, 0.9f, 0.8f, 1));
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    _camera = AddCamera("MainCamera", {0, 0, 0}, CameraClearFlags::Skybox);
    auto* sun = CreateWith<Light>("Sun");  // shining along +Z, straight at the faces we see
    sun->SetColor(Color::White());
    sun->SetIntensity(0.8f);
  }
  void TearDown() override {
    _system.reset();
    _context.reset();
    QualitySettings::Reset();
    RenderTestFixture::TearDown();
  }
  void SetQuality(ShadowMode shadows, int antiAliasing = 1, float blobSize = 1.f) {
    QualityLevel level;
    level.shadows = shadows;
    level.shadowMapSize = 512;
    level.shadowDistance = 20.f;
    level.antiAliasing = antiAliasing;
    level.blobSize = blobSize;
    QualitySettings::SetCurrent(level);
  }
  // Pixel of a world point in the last picture.
  Pixel PixelOf(const std::vector<uint8_t>& pixels, const Vector3& world) const {
    const Vector3 s = _camera->WorldToScreenPoint(world);
    return At(pixels, static_cast<int>(s.x), Screen::Height() - 1 - static_cast<int>(s.y));
  }

  // (x, y) from the top-left corner of the picture.
  Pixel At(const std::vector<uint8_t>& rgba, int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * Screen::Width() + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  static void ExpectColor(const Pixel& p, const Color& c, const char* what) {
    EXPECT_NEAR(p.r, c.r * 255.f, 3.f) << what;
    EXPECT_NEAR(p.g, c.g * 255.f, 3.f) << what;
    EXPECT_NEAR(p.b, c.b * 255.f, 3.f) << what;
  }
  // The sky the renderer should show through the pixel (x, y from the top-left).
  Color SkyAt(int x, int y) const {
    const Ray ray = _camera->ScreenPointToRay({x + 0.5f, Screen::Height() - y - 0.5f, 0});
    return FrameConstants::For(*_camera, nullptr).SkyColor(ray.direction);
  }

  std::unique_ptr<EglOffscreenContext> _context;
  std::unique_ptr<RenderSystem> _system;
  Camera* _camera = nullptr;
};

TEST_F(EglRenderTest, ALitCubeInFrontOfTheSkyAndAPngOfIt) {
  Material red("Red");
  red.SetColor(Color(1, 0, 0, 1));
  AddMesh("Cube", {0, 0, 3})->SetSharedMaterial(&red);

  const FrameStats stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.drawCalls, 2);  // sky, cube
  const std::vector<uint8_t> pixels = _context->ReadPixels();
  ASSERT_EQ(pixels.size(), 64u * 48u * 4u);
  // Facing the sun: ambient 0.2 plus 0.8 of direct light.
  ExpectColor(At(pixels, 32, 24), Color(1, 0, 0), "centre: the cube");
  ExpectColor(At(pixels, 0, 0), SkyAt(0, 0), "top-left corner: sky high up");
  ExpectColor(At(pixels, 63, 47), SkyAt(63, 47), "bottom-right corner: sky below the horizon");
  EXPECT_GT(At(pixels, 0, 0).b, At(pixels, 0, 47).b);  // bluer towards the top

  const std::string path = (SaveFolder() / "shot.png").string();
  ASSERT_TRUE(Screenshot::WritePng(path));
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_EQ(file.gcount(), 24);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, header));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 12), 4), "IHDR");
  const auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(be32(16), 64);
  EXPECT_EQ(be32(20), 48);
}

TEST_F(EglRenderTest, FogAndSolidClearReachThePixels) {
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->SetBackgroundColor(Color(0, 1, 0, 1));
  RenderSettings::SetFogEnabled(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Color(0, 0, 1, 1));
  RenderSettings::SetFogStartDistance(0.f);
  RenderSettings::SetFogEndDistance(5.f);
  Material white("White");
  AddMesh("Cube", {0, 0, 3})->SetSharedMaterial(&white);  // near face 2.5 m away: half fog

  _system->RenderScene(TestScene());
  const std::vector<uint8_t> pixels = _context->ReadPixels();
  // Mixed as light mixes, then written as sRGB: half of white's light is 0.735 of its value.
  ExpectColor(At(pixels, 32, 24), Color(0.735f, 0.735f, 1.f), "half white, half fog");
  ExpectColor(At(pixels, 0, 0), Color(0, 1, 0), "background colour");
}

TEST_F(EglRenderTest, SkinnedFiguresFollowTheirBonesInOneCall) {
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->SetBackgroundColor(Color(0, 0, 0, 1));
  _camera->transform()->SetPosition({0, 1.2f, -4});
  Material green("Green");
  green.SetColor(Color(0, 1, 0, 1));

  // One figure whose skeleton stands 1 m to the right of its renderer's object, and a crowd
  // far behind it that must not add draw calls.
  const Skeleton& skeleton = TestFigure::Register();
  auto* body = CreateWith<SkinnedMeshRenderer>("Figure");
  body->SetMeshName(TestFigure::MeshName);
  body->SetSharedMaterial(&green);
  GameObject* root = GameObject::Create("Skeleton");
  root->transform()->SetPosition({1, 0, 0});
  body->SetBones(skeleton.Build(root->transform()));
  for (int i = 0; i < 200; ++i) {
    auto* r = CreateWith<SkinnedMeshRenderer>("Crowd");
    r->SetMeshName(TestFigure::MeshName);
    r->transform()->SetPosition({static_cast<float>(i % 20) - 10.f, 0, 40.f + static_cast<float>(i / 20)});
  }

  const FrameStats stats = _system->RenderScene(TestScene());
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.instances, 201);
  const std::vector<uint8_t> pixels = _context->ReadPixels();
  const auto pixelOf = [&](const Vector3& world) {
    const Vector3 s = _camera->WorldToScreenPoint(world);
    return At(pixels, static_cast<int>(s.x), Screen::Height() - 1 - static_cast<int>(s.y));
  };
  const Pixel chest = pixelOf({1, 1.3f, 0});
  EXPECT_GT(chest.g, 100) << "the body is drawn where its bones are";
  EXPECT_EQ(chest.r, 0);
  const Pixel left = pixelOf({0, 1.3f, 0});
  EXPECT_EQ(left.g, 0) << "nothing stays at the renderer's own place";
}

// The sun straight overhead and the camera looking down on a grey floor: what stands between
// them darkens the floor under it, by the light's shadow strength, with either kind of shadow.
struct ShadowCase {
  const char* name;
  ShadowMode mode;
};

class EglShadowTest : public EglRenderTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(EglShadowTest, TheFloorUnderACasterIsDarker) {
  SetQuality(GetParam().mode, 1, 4.f);
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->transform()->SetPosition({0, 6, -4});
  _camera->transform()->LookAt({0, 0, 0});
  Light* sun = Light::Find(TestScene());
  sun->transform()->SetEulerAngles({90, 0, 0});
  sun->SetShadowStrength(0.5f);
  Material grey("Grey");
  grey.SetColor(Color(0.6f, 0.6f, 0.6f, 1));
  MeshRenderer* floor = AddMesh("Plane", {0, 0, 0});
  floor->SetSharedMaterial(&grey);
  // A box hovering over the floor casts into the map; a figure gets a blob.
  MeshRenderer* box = AddMesh("Cube", {0, 1.5f, 0.8f});
  box->SetSharedMaterial(&grey);
  TestFigure::Register();
  auto* figure = CreateWith<SkinnedMeshRenderer>("Figure");
  figure->SetMeshName(TestFigure::MeshName);
  figure->SetSharedMaterial(&grey);
  figure->transform()->SetPosition({-1.5f, 0, 0});
  figure->transform()->SetLocalScale(Vector3(0.3f));

  _system->RenderScene(TestScene());
  const std::vector<uint8_t> pixels = _context->ReadPixels();
  const Pixel open = PixelOf(pixels, {2.5f, 0, -1.5f});
  const Pixel underBox = PixelOf(pixels, {0, 0, 1.f});  // seen from the camera under the box
  const Pixel byFigure = PixelOf(pixels, {-1.5f, 0, -0.2f});
  // Grey 0.6 (0.318 as light) under ambient 0.2 and the sun's 0.8, half of which the shadow
  // takes: 0.6 in the open, 0.475 in the shade, as sRGB.
  EXPECT_NEAR(open.r, 153, 3);
  if (GetParam().mode == ShadowMode::Map) {
    EXPECT_NEAR(underBox.r, 121, 4) << "the box's shadow";
    EXPECT_NEAR(byFigure.r, open.r, 3) << "no blobs with a shadow map";
  } else {
    EXPECT_NEAR(underBox.r, open.r, 3) << "blobs only under characters";
    EXPECT_LT(byFigure.r, open.r - 20) << "the blob around the figure's feet";
  }
}

INSTANTIATE_TEST_SUITE_P(Shadows, EglShadowTest,
                         ::testing::Values(ShadowCase{"Map", ShadowMode::Map}, ShadowCase{"Blob", ShadowMode::Blob}),
                         [](const auto& info) { return std::string(info.param.name); });

// Toon light: the lit side one flat tone, the side away from the sun a lighter second tone
// instead of black; a rim brightens the outline.
TEST_F(EglRenderTest, ToonShadingHasTwoTonesAndARim) {
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->SetBackgroundColor(Color::Black());
  Light* sun = Light::Find(TestScene());
  sun->transform()->SetEulerAngles({0, -90, 0});  // shining along -X: lights the sphere's +X side
  RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1));
  Material toon("Toon");
  toon.SetColor(Color(0.8f, 0.8f, 0.8f, 1));
  toon.SetShading(ShadingModel::Toon);
  MeshRenderer* ball = AddMesh("Sphere", {0, 0, 3});
  ball->transform()->SetLocalScale(Vector3(2.f));
  ball->SetSharedMaterial(&toon);
  const auto picture = [&] {
    _system->RenderScene(TestScene());
    return _context->ReadPixels();
  };
  std::vector<uint8_t> pixels = picture();
  const Pixel facing = PixelOf(pixels, {0.95f, 0, 3 - 0.3f}), sideways = PixelOf(pixels, {0.5f, 0, 3 - 0.85f});
  const Pixel away = PixelOf(pixels, {-0.6f, 0, 3 - 0.75f});
  EXPECT_NEAR(facing.r, sideways.r, 4) << "one tone over the lit side";
  EXPECT_GT(away.r, facing.r * 0.55f) << "the shade side is a second tone, not black";
  EXPECT_LT(away.r, facing.r - 30);
  const Pixel edge = PixelOf(pixels, {0, 0.97f, 3 - 0.2f}), middle = PixelOf(pixels, {0, 0, 3 - 1.f});
  toon.SetRim(1.f);
  pixels = picture();
  EXPECT_GT(PixelOf(pixels, {0, 0.97f, 3 - 0.2f}).r, edge.r + 20) << "the rim lights the outline";
  EXPECT_NEAR(PixelOf(pixels, {0, 0, 3 - 1.f}).r, middle.r, 2) << "and leaves the face turned to the camera";
}

// A surface with a procedural texture shows it: its top view in metres puts the recipe's
// left half on the left half of a road as wide as the tiling.
TEST_F(EglRenderTest, ATexturedRoadShowsItsRecipe) {
  resources_test::TestContent content;
  content.Write("Textures/Halves.json", R"({ "color": [0, 0, 1], "layers": [ { "band": [0, 0.5], "color": [1, 0, 0] } ] })");
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->transform()->SetPosition({0, 5, 0});
  _camera->transform()->LookAt({0, 0, 0.01f});
  Light::Find(TestScene())->transform()->SetEulerAngles({90, 0, 0});
  Material road("Road");
  road.SetTextureName("Halves");
  road.SetTextureMapping(TextureMapping::Top);
  road.SetTextureTiling({4, 4});
  MeshRenderer* plane = AddMesh("Cube", {0, -0.5f, 0});
  plane->transform()->SetLocalScale({4, 1, 20});
  plane->SetSharedMaterial(&road);
  _system->RenderScene(TestScene());
  const std::vector<uint8_t> pixels = _context->ReadPixels();
  const Pixel left = PixelOf(pixels, {-1.f, 0, 0}), right = PixelOf(pixels, {1.f, 0, 0});
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 30);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 30);
}

// Anti-aliased edges blend with what is behind them; without it every pixel is one or the other.
TEST_F(EglRenderTest, AntiAliasingSoftensEdges) {
  _camera->SetClearFlags(CameraClearFlags::SolidColor);
  _camera->SetBackgroundColor(Color::Black());
  Material red("Red");
  red.SetColor(Color(1, 0, 0, 1));
  red.SetShading(ShadingModel::Unlit);
  MeshRenderer* cube = AddMesh("Cube", {0, 0, 4});
  cube->transform()->SetEulerAngles({0, 0, 17});
  cube->SetSharedMaterial(&red);
  const auto blended = [&](int samples) {
    SetQuality(ShadowMode::None, samples);
    _system->RenderScene(TestScene());
    const std::vector<uint8_t> pixels = _context->ReadPixels();
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) count += pixels[i] > 20 && pixels[i] < 235;
    return count;
  };
  EXPECT_EQ(blended(1), 0);
  EXPECT_GT(blended(4), 20);
}

TEST(ScreenshotTest, RefusesPicturesOfTheWrongSize) {
  LogCapture log;
  EXPECT_FALSE(Screenshot::WritePng("/tmp/never-written.png", 2, 2, std::vector<uint8_t>(15)));
  EXPECT_TRUE(log.Contains("do not make a 2x2"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

// A picture of its own size through another camera, clear where nothing is drawn; the frame
// after it is drawn to the frame's own target as before. The null renderer draws none.
TEST_F(EglRenderTest, APictureIsDrawnApartFromTheFrameAtItsOwnSize) {
  Material red("Red");
  red.SetColor(Color(1, 0, 0, 1));
  AddMesh("Cube", {0, 0, 3})->SetSharedMaterial(&red);
  Camera* studio = AddCamera("Studio", {0, 0, 0}, CameraClearFlags::SolidColor);
  studio->SetBackgroundColor(Color(0, 0, 0, 0));
  studio->SetEnabled(false);  // only pictures go through it

  ASSERT_TRUE(_system->CanDrawPictures());
  std::vector<uint8_t> picture;
  ASSERT_TRUE(_system->RenderPicture(TestScene(), *studio, 20, 20, picture));
  ASSERT_EQ(picture.size(), 20u * 20u * 4u);
  auto at = [&](int x, int y) { return &picture[(static_cast<size_t>(y) * 20 + x) * 4]; };
  EXPECT_GT(at(10, 10)[0], 200);
  EXPECT_EQ(at(10, 10)[3], 255) << "the cube is opaque";
  EXPECT_EQ(at(0, 0)[3], 0) << "around it the picture is clear";
  EXPECT_EQ(at(19, 19)[3], 0);
  // A square picture keeps the cube square: as wide as it is high.
  int wide = 0, high = 0;
  for (int i = 0; i < 20; ++i) {
    wide += at(i, 10)[3] > 128 ? 1 : 0;
    high += at(10, i)[3] > 128 ? 1 : 0;
  }
  EXPECT_EQ(wide, high);

  _system->RenderScene(TestScene());
  const std::vector<uint8_t> frame = _context->ReadPixels();
  ExpectColor(At(frame, 32, 24), Color(1, 0, 0), "the frame's cube");
  ExpectColor(At(frame, 0, 0), SkyAt(0, 0), "the frame's sky");

  RenderSystem headless(std::make_unique<NullRenderBackend>());
  EXPECT_FALSE(headless.CanDrawPictures());
  EXPECT_FALSE(headless.RenderPicture(TestScene(), *studio, 20, 20, picture));
}

}  // namespace
