#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  // What runs without a window play when --frames is not given.
  static constexpr int DefaultFrames = 600;

  bool headless = false;
  // Frames to run before quitting; empty means until the player quits (headless runs
  // take DefaultFrames).
  std::optional<int> frames;
  // Levels for the scripted player to play; empty when a person plays.
  std::optional<int> autoplay;
  std::optional<std::string> saveDir;
  std::optional<std::string> contentDir;
  uint32_t seed = 1;
  bool verbose = false;
  bool help = false;
};

class CommandLine {
 public:
  // False with a message when an option is unknown or its value is missing or wrong.
  static bool Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
  static std::string Usage();
};
