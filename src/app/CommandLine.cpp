#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value, T minimum) {
  T parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || parsed < minimum) return false;
  value = parsed;
  return true;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      int frames = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, frames, 0)) {
        error = "--frames wants a whole number of frames (0 or more), not '" + text + "'";
        return false;
      }
      options.frames = frames;
    } else if (arg == "--autoplay") {
      int levels = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, levels, 1)) {
        error = "--autoplay wants a number of levels (1 or more), not '" + text + "'";
        return false;
      }
      options.autoplay = levels;
    } else if (arg == "--seed") {
      long long seed = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, seed, 0LL) || seed > std::numeric_limits<uint32_t>::max()) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
        return false;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--save-dir") {
      if (!value(text)) return false;
      options.saveDir = text;
    } else if (arg == "--content") {
      if (!value(text)) return false;
      options.contentDir = text;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage() {
  return "usage: crowdrun [--headless] [--frames N] [--autoplay N] [--seed S] [--save-dir DIR] [--content DIR] [--verbose]\n"
         "  --headless      run without a window, on the virtual clock (60 frames per second)\n"
         "  --frames N      quit after N frames\n"
         "  --autoplay N    play N levels with a scripted finger and print one JSON report per level\n"
         "  --seed S        seed of the game's random generator (default 1)\n"
         "  --save-dir DIR  keep saved progress and preferences in DIR\n"
         "  --content DIR   read the game's content from DIR\n"
         "  --verbose       print information lines of the log too\n";
}
