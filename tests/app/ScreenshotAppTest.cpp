/*
 * Runs the screenshot mode and checks the picture it leaves, its output lines and its exit code.
 * Some tests call ScreenshotApp in this process, where a hook can add scene objects and step the
 * session; the others start the program through a shell, so that limits and environment variables
 * can be set for it. Saved pictures are decoded again and checked for size, and in one test for
 * colours. The fixture skips every test where no offscreen context can be made.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "../platform/render/RunnerTrackScene.h"
#include "AppRun.h"
#include "AppTestFixture.h"
#include "app/GameSession.h"
#include "app/ScreenshotApp.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace engine;

// Rows run from the top, four bytes a pixel in the order red, green, blue, alpha. In a picture 360
// wide, (180, 2) starts at byte (2 * 360 + 180) * 4 = 3600. At does no range check, so callers
// stay inside width and height.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // (x, y) from the top-left corner.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture Load(const std::filesystem::path& path) {
  Picture p;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, which is what the size sum
  // below and At count on. A file that can't be read gives a picture of 0x0, so the size checks in
  // the tests fail.
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return {};
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

class ScreenshotAppTest : public AppTestFixture {
 protected:
  void SetUp() override {
    std::string why;
    // Decided once: this machine either gives an offscreen OpenGL 3.3 context or not.
    if (!EglOffscreenContext::Create(16, 16, &why)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << why;
    AppTestFixture::SetUp();
    _options.size = PixelSize{360, 640};
  }
  void TearDown() override {
    // googletest calls TearDown even after SetUp has skipped. The skip comes before the base
    // SetUp, so the folder is still empty then and there is nothing to undo.
    if (_folder.empty()) return;
    Screen::Reset();
    RenderSettings::Reset();
    AppTestFixture::TearDown();
  }
};

// The game's start-up with a level's worth of things put in by the player hook: the
// picture is what the renderer made of them.
TEST_F(ScreenshotAppTest, TheLastFrameOfARunIsSavedAtTheAskedSize) {
  _options.screenshot = (_folder / "shot.png").string();
  // Declared outside the hook so that the scene is still there when Run carries on after the hook
  // returns.
  std::unique_ptr<RunnerTrackScene> level;
  std::ostringstream out;
  const int code = ScreenshotApp(_options).Run(out, [&](GameSession& session) {
    level = std::make_unique<RunnerTrackScene>(40);
    GameObject* root = GameObject::Create("Hud");
    RectTransform::Ensure(root);
    // Above the game's own screens, whose menu has cards at the bottom.
    root->AddComponent<Canvas>()->SetSortingOrder(100);
    // 360x640 is a third of this reference both ways, so the 600x200 button comes out about 200x67
    // pixels.
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    GameObject* button = GameObject::Create("Play");
    button->transform()->SetParent(root->transform(), false);
    auto* rt = RectTransform::Ensure(button);
    rt->SetAnchors({0.5f, 0.15f}, {0.5f, 0.15f});
    rt->SetSizeDelta({600, 200});
    auto* image = button->AddComponent<Image>();
    image->SetSprite("button");
    image->SetColor(Color(1, 0.55f, 0.1f, 1));
    for (int frame = 0; frame < 5; ++frame) {
      // The pose is set before the step, so each frame is played with its own pose. These five
      // steps are the "5 frames" looked for in the output.
      level->Pose(frame / 60.f);
      session.Step();
    }
  });
  ASSERT_EQ(code, 0) << out.str();
  EXPECT_NE(out.str().find("crowdrun: 5 frames, "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("crowdrun: wrote " + *_options.screenshot + " (360x640)\n"), std::string::npos);

  const Picture shot = Load(*_options.screenshot);
  ASSERT_EQ(shot.width, 360);
  ASSERT_EQ(shot.height, 640);
  std::set<uint32_t> colours;
  // Every fourth pixel each way gives 90 * 160 = 14400 samples, plenty for counting colours.
  for (int y = 0; y < shot.height; y += 4)
    for (int x = 0; x < shot.width; x += 4) {
      const uint8_t* p = shot.At(x, y);
      EXPECT_EQ(p[3], 255) << "opaque at " << x << "," << y;
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 50u) << "sky, road, runners and a button: far from one flat colour";
  const uint8_t* sky = shot.At(180, 2);
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
  // The anchor is 0.15 up from the bottom while the picture counts from the top, so the button's
  // centre is at 1 - 0.15 = 0.85 of the height, row 544.
  const uint8_t* face = shot.At(180, static_cast<int>(640 * 0.85f));
  EXPECT_GT(face[0], 200);
  // The tint is about 255, 140, 26 in bytes, with gaps of some 115 between channels; asking for
  // only 40 leaves room for the sprite's own shading.
  EXPECT_GT(face[0], face[1] + 40);
  EXPECT_GT(face[1], face[2] + 40) << "the orange button over the track";
}

TEST_F(ScreenshotAppTest, NoFramesShowsTheGameAsItStarts) {
  _options.screenshot = (_folder / "start.png").string();
  _options.frames = 0;
  std::ostringstream out;
  ASSERT_EQ(ScreenshotApp(_options).Run(out), 0);
  const Picture shot = Load(*_options.screenshot);
  EXPECT_EQ(shot.width, 360);
  EXPECT_EQ(shot.height, 640);
}

TEST_F(ScreenshotAppTest, AFileThatCannotBeWrittenIsOneLineAndExitCodeOne) {
  const AppRun run = AppRun::Of("", "--screenshot '" + (_folder / "missing" / "shot.png").string() +
                                        "' --frames 2 --size 64x96" + SaveDirArgument());
  EXPECT_EQ(run.exitCode, 1);
  // The whole output is compared, so any extra line fails the test too.
  EXPECT_EQ(run.output, "crowdrun: can't write the screenshot to '" + (_folder / "missing" / "shot.png").string() +
                            "' (No such file or directory)\n");
}

// The picture goes in whole or not at all: a full disk once left a cut-off file and "wrote".
TEST_F(ScreenshotAppTest, AWriteThatFailsHalfWayIsAnErrorAndLeavesNoFile) {
  struct Case {
    const char* what;
    std::string prefix;  // shell words before the program
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      // A file size limit makes the write fail part way, as a full disk does.
      {"full disk", "trap '' XFSZ; ulimit -f 1;", (_folder / "shots" / "big.png").string(), "File too large"},
      {"device that is always full", "", "/dev/full", "Invalid argument"},
  };
  std::filesystem::create_directories(_folder / "shots");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Looked up before the run, so that afterwards the test can tell that the failed write did not
    // delete the device or put a file in its place.
    const bool device = std::filesystem::is_character_file(c.path);
    const AppRun run =
        AppRun::Of(c.prefix, "--screenshot '" + c.path + "' --frames 2 --size 256x384" + SaveDirArgument());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("crowdrun: can't write the screenshot to '" + c.path + "' (" + c.reason + ")"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("wrote"), std::string::npos) << run.output;
    if (device) {
      EXPECT_TRUE(std::filesystem::is_character_file(c.path));
    }
  }
  // Covers any file left in the folder, whatever its name, not just big.png.
  EXPECT_TRUE(std::filesystem::is_empty(_folder / "shots"));
}

TEST_F(ScreenshotAppTest, TheProgramWritesThePictureAndSaysSo) {
  const std::string path = (_folder / "cli.png").string();
  const AppRun run =
      AppRun::Of("", "--screenshot '" + path + "' --frames 3 --size 64x96" + SaveDirArgument());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("crowdrun: 3 frames, "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("crowdrun: wrote " + path + " (64x96)"), std::string::npos) << run.output;
  const Picture shot = Load(path);
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 96);
}

TEST_F(ScreenshotAppTest, WithoutOffscreenOpenGlItSaysWhyAndExitsWithOne) {
  // The GL dispatch library finds no driver at all.
  const AppRun run = AppRun::Of("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json",
                                "--screenshot '" + (_folder / "never.png").string() + "' --frames 2" + SaveDirArgument());
  // A run that still succeeds found a driver some other way, so there is no failure to look at.
  if (run.exitCode == 0) GTEST_SKIP() << "this machine's EGL cannot be taken away through the environment";
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.rfind("crowdrun: can't render offscreen: ", 0), 0u) << run.output;
  // The first line break is also the last character, so the message is exactly one line.
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
  EXPECT_FALSE(std::filesystem::exists(_folder / "never.png"));
}

}  // namespace
