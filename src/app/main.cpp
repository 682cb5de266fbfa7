/*
 * Turns the command line into launch options and hands them to one mode of the program, whose
 * result becomes the exit code. The modes are tested in a fixed order and the first match returns,
 * so a content check wins over a balance report, then come screenshot and headless, and the window
 * is what remains.
 */
#include <filesystem>
#include <iostream>
#include <system_error>
#include <string>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/ContentChecker.h"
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
  if (options.checkContent) return ContentChecker(options).Run(std::cout);
  if (options.balance) {
    // Every play is a run of this same program.
    std::error_code ec;
    // The error code overload does not throw; where the link can't be read, the name the program
    // was started with is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return BalanceReport(options, ec ? std::string(argv[0]) : self.string()).Run(std::cout);
  }
  if (options.screenshot) {
    // With autoplay the picture is taken where the frame budget ran out, mid-play.
    ScreenshotApp::Play play;
    // Without autoplay the callback stays empty. Capturing the options by reference holds because
    // Run returns before they go out of scope.
    if (options.autoplay)
      play = [&options](GameSession& session) {
        AutoplayPlayer::PlayIn(session, *options.autoplay, std::cout, options.frames.value_or(-1));
      };
    return ScreenshotApp(options).Run(std::cout, play);
  }
  if (options.headless) return HeadlessApp(options).Run(std::cout);
  return WindowApp(options).Run(std::cout);
}
