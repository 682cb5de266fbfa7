#include <iostream>
#include <string>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessApp.h"
#include "app/ScreenshotApp.h"
#include "app/WindowApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  LaunchOptions options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    std::cerr << "crowdrun: " << error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << CommandLine::VersionLine();
    return 0;
  }
  if (options.screenshot) {
    // With autoplay the picture is taken where the frame budget ran out, mid-play.
    ScreenshotApp::Play play;
    if (options.autoplay)
      play = [&options](GameSession& session) {
        AutoplayPlayer::PlayIn(session, *options.autoplay, std::cout, options.frames.value_or(-1));
      };
    return ScreenshotApp(options).Run(std::cout, play);
  }
  if (options.headless) return HeadlessApp(options).Run(std::cout);
  return WindowApp(options).Run(std::cout);
}
