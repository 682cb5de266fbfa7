#pragma once
// The game's command line.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct LaunchOptions {
  // What runs without a window play when --frames is not given.
  static constexpr int DefaultFrames = 600;
  // The smallest and largest --size accepted, each way.
  static constexpr int MinimumSide = 16;
  static constexpr int MaximumSide = 8192;

  bool headless = false;
  // Frames to run before quitting; empty means until the player quits (headless runs
  // take DefaultFrames).
  std::optional<int> frames;
  // Levels for the scripted player to play; empty when a person plays.
  std::optional<int> autoplay;
  std::optional<std::string> saveDir;
  std::optional<std::string> contentDir;
  // Render offscreen and save the last frame as a PNG file here.
  std::optional<std::string> screenshot;
  // The picture's size (screenshots) or the window's first size.
  std::optional<PixelSize> size;
  uint32_t seed = 1;
  // Two-letter code of the interface language; empty: the system's.
  std::optional<std::string> language;
  // A marketing link's value (--deeplink VALUE, or a crowdrun://VALUE argument), handed to
  // the game after start-up. It is checked there, not here.
  std::optional<std::string> deepLink;
  // Shows the tools menu for promotional videos and testing.
  bool marketing = false;
  // Headless and screenshot runs: the device clock's time at the start (it then moves with
  // the game's own clock); empty reads the system clock.
  std::optional<std::chrono::system_clock::time_point> now;
  // The rendering quality level by name (content's QualitySettings); empty: its default.
  std::optional<std::string> quality;
  bool verbose = false;
  bool help = false;
  // Check the content folder and print its problems instead of playing.
  bool checkContent = false;
  // Headless: play every level of the catalogue from fresh saves and print the balance table.
  bool balance = false;
  // Plays of each level in the balance report, seeds 1 to balanceSeeds.
  int balanceSeeds = 5;
  // The balance table also as CSV in this file.
  std::optional<std::string> balanceCsv;
  // Plays of the balance report running at once; empty: one per core.
  std::optional<int> jobs;
  // Print the version and quit.
  bool version = false;
  // The window: the most frames a second it draws (empty: as many as vertical sync gives),
  // and whether it fills the screen.
  std::optional<int> fps;
  bool fullscreen = false;
  // The fewest and most frames a second --fps accepts.
  static constexpr int MinimumFps = 1;
  static constexpr int MaximumFps = 1000;
};

class CommandLine {
 public:
  // False with a message when an option is unknown or its value is missing or wrong.
  static bool Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);
  static std::string Usage();
  // "crowdrun <version>", with a line break.
  static std::string VersionLine();
};
