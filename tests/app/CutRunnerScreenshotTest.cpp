// A runner cut by a blade, drawn the way the game draws it: two pieces falling apart with
// blood spraying from the cut faces. The picture is kept in the build folder
// (screenshots/cut-runner.png) for anyone who wants to look at it.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <sstream>

#include "AppTestFixture.h"
#include "app/GameSession.h"
#include "app/ScreenshotApp.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Screen.h"

namespace {

class CutRunnerScreenshotTest : public AppTestFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!engine::EglOffscreenContext::Create(16, 16, &why)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << why;
    AppTestFixture::SetUp();
    _options.size = PixelSize{540, 960};
  }
  void TearDown() override {
    if (_folder.empty()) return;
    engine::Screen::Reset();
    engine::RenderSettings::Reset();
    AppTestFixture::TearDown();
  }
};

// Blood is a deep red no other thing on the start of a level has.
int BloodPixels(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) return -1;
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* p = data + static_cast<size_t>(i) * 4;
    if (p[0] > 140 && p[1] < 60 && p[2] < 70) ++count;
  }
  stbi_image_free(data);
  return count;
}

TEST_F(CutRunnerScreenshotTest, ACutRunnerFallsInTwoBleedingPieces) {
  _options.screenshot = (_folder / "cut.png").string();
  std::ostringstream out;
  int cuts = 0;
  const int code = ScreenshotApp(_options).Run(out, [&](GameSession& session) {
    session.RunFrames(2);
    LevelBase* level = LevelsManager::Instance()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    // The runners nearest the camera at the start of the level.
    for (const auto& character : level->Characters()) {
      if (!character || character->transform()->Position().z > 6.f || cuts == 3) continue;
      character->KillCharacter(CharacterKillType::Cutting);
      ++cuts;
    }
    session.RunFrames(34);
  });
  ASSERT_EQ(code, 0) << out.str();
  ASSERT_GT(cuts, 0);
  EXPECT_GT(BloodPixels(*_options.screenshot), 20) << "no blood to be seen";
  const std::filesystem::path kept = std::filesystem::path(CROWDRUN_BINARY).parent_path() / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(kept, ignored);
  std::filesystem::copy_file(*_options.screenshot, kept / "cut-runner.png", std::filesystem::copy_options::overwrite_existing,
                             ignored);
}

}  // namespace
