#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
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
  if (options.screenshot) return ScreenshotApp(options).Run(std::cout);
  if (options.headless) return HeadlessApp(options).Run(std::cout);
  return WindowApp(options).Run(std::cout);
}
