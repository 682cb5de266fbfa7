#include <gtest/gtest.h>

#include <string>

#include "AppRun.h"
#include "AppTestFixture.h"

namespace {

class WindowAppTest : public AppTestFixture {};

TEST_F(WindowAppTest, WithoutADisplayItSaysToRunHeadlessAndExitsWithTwo) {
  struct Case {
    const char* name;
    const char* environment;
  } cases[] = {
      {"no X server", "env -u WAYLAND_DISPLAY DISPLAY=:987 SDL_VIDEODRIVER=x11"},
      // SDL falls back to a driver that shows nothing; the game does not play in it.
      {"only SDL's invisible stand-in", "env -u WAYLAND_DISPLAY DISPLAY=:987 SDL_VIDEODRIVER=x11,offscreen"},
  };
  for (const Case& c : cases) {
    const AppRun run = AppRun::Of(c.environment, "--frames 3" + SaveDirArgument());
    EXPECT_EQ(run.exitCode, 2) << c.name << ":\n" << run.output;
    EXPECT_EQ(run.output.rfind("crowdrun: no display to open a window on", 0), 0u) << c.name << ":\n" << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << c.name;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.name << ": one line\n" << run.output;
  }
}

// SDL's offscreen video driver, asked for by name, gives a real GL context without a display:
// the whole window front end runs in it.
TEST_F(WindowAppTest, TheWindowedGameRunsItsFramesAndEndsWithTheSummary) {
  const AppRun run =
      AppRun::Of("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--frames 20 --size 300x500 --verbose" + SaveDirArgument());
  if (run.output.find("can't get an OpenGL 3.3 context") != std::string::npos ||
      run.output.find("can't open a window") != std::string::npos)
    GTEST_SKIP() << "SDL's offscreen driver has no OpenGL here:\n" << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("window: 300x500 pixels through SDL's 'offscreen' video driver, sound through 'sdl'"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("crowdrun: 20 frames, "), std::string::npos) << run.output;
}

}  // namespace
